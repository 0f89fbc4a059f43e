#ifndef VQ_LIBRARYHOSTDIALOG_H
#define VQ_LIBRARYHOSTDIALOG_H

#include <QDialog>

namespace vq {

// The common frame of the dialogs that host a title library: the close
// button and Escape close the dialog only when its library lets it go.
class LibraryHostDialog : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    // True when the library lets the dialog close (or is gone).
    virtual bool mayClose() = 0;
};

} // namespace vq

#endif
