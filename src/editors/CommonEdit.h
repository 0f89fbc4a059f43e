#ifndef VQ_COMMONEDIT_H
#define VQ_COMMONEDIT_H

#include <QDialog>

namespace vq {

// Base of the text editors: every one opens where, and as large as, the last
// one was when it was closed, also across program runs (the preference
// "textEditGeom").
class CommonEdit : public QDialog
{
    Q_OBJECT

public:
    explicit CommonEdit(QWidget *parent = nullptr);
    ~CommonEdit() override;

protected:
    // Derived editors call these before their own handling.
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Hands the dialog's position (frame included) and its own size to the
    // preferences, once per showing.
    void storeGeometry();

private:
    bool shownSinceStored = false;
};

} // namespace vq

#endif
