#ifndef VQ_JUMPDIALOG_H
#define VQ_JUMPDIALOG_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QList>

namespace Ui {
class JumpDialog;
}

namespace vq {

// "Folvex - Skok": where a jump goes. Back along the page history (-999),
// to the previous page (-1), or to a page of the open title chosen in the
// list (its sheet ord).
class JumpDialog : public QDialog
{
    Q_OBJECT

public:
    explicit JumpDialog(QWidget *parent);
    ~JumpDialog() override;

    // The chosen target: -999 history, -1 previous page (also when no page
    // of the list can be resolved), otherwise the sheet ord of the page.
    int jumpTarget() const;
    // The page id of every entry of the page list, in entry order.
    const QList<int> &listedPageIds() const { return pageIds; }

public slots:
    void on_rbJmpPgOrd_toggled(bool checked);

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    Ui::JumpDialog *ui = nullptr;
    HelpContext help{QStringLiteral("pages/insjump.html")};
    QList<int> pageIds;
};

} // namespace vq

#endif
