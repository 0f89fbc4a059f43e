#ifndef VQ_CONTENTMANAGERADD_H
#define VQ_CONTENTMANAGERADD_H

#include "mainwindow/HelpContext.h"

#include <QDialog>

namespace Ui {
class ContentManagerAdd;
}

namespace vq {

// "Nová kapitola": asks for the name of a new chapter. An accepted dialog
// writes the typed text into the caller's string before exec() returns; a
// rejected one leaves it as it was. The caller owns the string and the dialog.
class ContentManagerAdd : public QDialog
{
    Q_OBJECT

public:
    ContentManagerAdd(QString *name, QWidget *parent = nullptr);
    ~ContentManagerAdd() override;

    Ui::ContentManagerAdd *ui = nullptr;

public slots:
    void slot_textChanged(const QString &text);
    void slot_ok();

protected:
    bool event(QEvent *event) override;

private:
    HelpContext help;
    QString *name = nullptr;
};

} // namespace vq

#endif
