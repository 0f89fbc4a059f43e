#ifndef VQ_USERMENUDIALOG_H
#define VQ_USERMENUDIALOG_H

#include <QDialog>
#include <QList>

class QPushButton;

namespace vq {

// A column of large buttons for the user's own commands: logging in, the
// account details, the password change and the preferences. A button runs
// the main window's action of the same command and closes the panel.
class UserMenuDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UserMenuDialog(QWidget *parent = nullptr);

    // Shows the buttons whose action exists and is enabled.
    void updateButtons();
    QList<QPushButton *> buttons() const { return commandButtons; }

private:
    QList<QPushButton *> commandButtons;
};

} // namespace vq

#endif
