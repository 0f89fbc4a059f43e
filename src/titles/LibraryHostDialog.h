#ifndef VQ_LIBRARYHOSTDIALOG_H
#define VQ_LIBRARYHOSTDIALOG_H

#include <QDialog>

#include <functional>

namespace vq {

// The common frame of the dialogs that host a title library: the close
// button and Escape close the dialog only when its library lets it go.
// A call of the library that is still awaited is given up first, as the
// wait's own "Zrušit" does; the close then goes on as usual.
class LibraryHostDialog : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

    // Escape, wherever in the dialog it was pressed.
    void closeByEscape();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    // True when the library lets the dialog close (or is gone).
    virtual bool mayClose() = 0;

private:
    // Gives up the calls the dialog awaits; true when there were any. The
    // close is then asked for again (again) once their waits have returned,
    // so that the close guard does not ask over a wait still on the stack.
    bool giveUpWaitsFirst(const std::function<void()> &again);
};

} // namespace vq

#endif
