#ifndef VQ_SEARCHGUIDEPOST_H
#define VQ_SEARCHGUIDEPOST_H

#include "mainwindow/HelpContext.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace vq {

// Asks whether a search covers only the printed text or all objects of the
// title; with "remember" ticked the choice is stored and not asked again.
class SearchGuidepost : public QDialog
{
    Q_OBJECT

public:
    explicit SearchGuidepost(QWidget *parent = nullptr);

    // 0 for the printed text only, 1 for all objects.
    int choice() const;

    QRadioButton *rbSearchLetterCoords = nullptr;
    QRadioButton *rbShowMediaList = nullptr;
    QCheckBox *cbRemember = nullptr;

public slots:
    void on_butOK_clicked();
    void on_butCancel_clicked();

protected:
    bool event(QEvent *event) override;

private:
    HelpContext help{QStringLiteral("pages/search.html#vq")};
};

} // namespace vq

#endif
