/*
 * Leads Escape and the window's close request through the same steps: pending waits are given up
 * first, then mayClose decides.
 */
#include "titles/LibraryHostDialog.h"

#include "net/ServiceWait.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

namespace vq {

void LibraryHostDialog::closeByEscape()
{
    if (giveUpWaitsFirst([this] { closeByEscape(); }))
        return;
    if (mayClose())
        reject();
}

void LibraryHostDialog::closeEvent(QCloseEvent *e)
{
    if (giveUpWaitsFirst([this] { close(); })) {
        e->ignore();
        return;
    }
    if (mayClose())
        QDialog::closeEvent(e);
    else
        e->ignore();
}

void LibraryHostDialog::keyPressEvent(QKeyEvent *e)
{
    // Handled here because QDialog would answer Escape with reject() and bypass mayClose.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        closeByEscape();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool LibraryHostDialog::giveUpWaitsFirst(const std::function<void()> &again)
{
    if (ServiceWait::giveUpWithin(this) == 0)
        return false;
    // The dialog is the timer's context, so the repeated close is dropped if the dialog is
    // destroyed first.
    QTimer::singleShot(0, this, again);
    return true;
}

} // namespace vq

#include "moc_LibraryHostDialog.cpp"
