#ifndef VQ_SHOWEXCLISTSELTYPE_H
#define VQ_SHOWEXCLISTSELTYPE_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QMultiMap>

namespace Ui {
class ShowExcListSelType;
}

namespace vq {

// "Typ stránkového cvičení": the exercise type of a page as free text, with
// the types the title's exercise pages already use offered in a combo box.
// Checks and changes nothing in the title; the caller reads pageTypeText()
// after the dialog was accepted.
class ShowExcListSelType : public QDialog
{
    Q_OBJECT

public:
    ShowExcListSelType(const QString &currentType, const QMultiMap<QString, int> &existingTypes,
                       QWidget *parent = nullptr);
    ~ShowExcListSelType() override;

    QString pageTypeText() const;

    Ui::ShowExcListSelType *ui = nullptr;

public slots:
    void on_cbPageType_currentIndexChanged(int index);
    void on_butOK_clicked();
    void on_butCancel_clicked();

protected:
    bool event(QEvent *event) override;

private:
    HelpContext help;
};

} // namespace vq

#endif
