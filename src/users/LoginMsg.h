#ifndef VQ_LOGINMSG_H
#define VQ_LOGINMSG_H

#include <QDialog>

class QLabel;
class QPushButton;

namespace Ui {
class LoginMsg;
}

namespace vq {

// Whether the current user may run an operation that needs a role or a login
// at the web service, with the prompt that offers the login when not.
class LoginMsg : public QDialog
{
    Q_OBJECT

public:
    // Role bits of a requirement.
    enum Role { NoRole = 0, Admin = 1, Teacher = 2 };

    LoginMsg(int roles, bool serverRequired);
    ~LoginMsg() override;

    // True when the current user meets the requirement; otherwise the prompt
    // text goes to text.
    static bool evaluate(QString &text, int roles, bool serverRequired);
    // True at once when met; otherwise runs the prompt titled with the title
    // and returns whether the requirement was met by the time it closed.
    static bool require(const QString &title, int roles, bool serverRequired, bool further = false);

    void updateButtons();

    QLabel *iconLabel = nullptr;
    QLabel *label = nullptr;
    QPushButton *butLogout = nullptr;
    QPushButton *butLogin = nullptr;
    QPushButton *butCancel = nullptr;

public slots:
    void slot_eval();
    void on_butLogout_clicked();
    void on_butLogin_clicked();

private:
    int roles = 0;
    bool serverRequired = false;
    Ui::LoginMsg *ui = nullptr;
};

} // namespace vq

#endif
