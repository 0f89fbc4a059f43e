#include "titles/NetErrorInfo.h"

#include "mainwindow/MainWindow.h"
#include "net/Browser.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace vq {

namespace {

// Runs a modal window with the stays-on-top hints lifted and the window on
// the dialog stack meanwhile.
int netErrorExec(QDialog &dialog)
{
    const quint64 token = MainWindow::cancelStaysOnTopHints();
    MainWindow::dialogStack.append(&dialog);
    const int result = dialog.exec();
    MainWindow::dialogStack.removeAll(&dialog);
    MainWindow::restoreStaysOnTopHints(token);
    return result;
}

} // namespace

void showNetErrorMessage(const NetErrorInfo &error, QWidget *parent, const QString &title)
{
    if (error.message.isEmpty())
        return;
    if (error.page.isEmpty()) {
        MainWindow::critical(parent, title, error.message, QMessageBox::Ok);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, error.message, QMessageBox::Ok, parent);
    QPushButton *show =
        box.addButton(QCoreApplication::translate("NetErrorInfo", "Zobrazit"), QMessageBox::ActionRole);
    netErrorExec(box);
    if (box.clickedButton() != show)
        return;
    Browser browser(nullptr, QUrl(), QString::fromUtf8(error.page), Browser::ForeignPage);
    netErrorExec(browser);
}

} // namespace vq
