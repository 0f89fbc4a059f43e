#ifndef VQ_CHANGEPASSWD_H
#define VQ_CHANGEPASSWD_H

#include "mainwindow/HelpContext.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vq {

// Changes the password of the logged-in user's server account. After the
// service confirmed it, the new digest goes to the current user, the open
// title's users row (and the title is saved), the local user registry and,
// for an administrator, the web-service credentials and, when it is the one
// configured for the installation, its record in vq.ini.
class ChangePasswd : public QDialog
{
    Q_OBJECT

public:
    explicit ChangePasswd(QWidget *parent = nullptr);

    QLineEdit *oldPasswd = nullptr;
    QLineEdit *newPasswd = nullptr;
    QLineEdit *newPasswd2 = nullptr;
    QLabel *labelNewPasswd = nullptr;
    QLabel *labelNewPasswd2 = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
    QToolButton *keybButton = nullptr;

public slots:
    void on_butOK_clicked();

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    static QString refusalText(int code);

    HelpContext help{QStringLiteral("pages/usermenu.html#net")};
};

} // namespace vq

#endif
