#ifndef VQ_TEACHERLOGINOTHERWIDGET_H
#define VQ_TEACHERLOGINOTHERWIDGET_H

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace vq {

// The login and password of an account that is not listed, with the link to
// the page for a forgotten password.
class TeacherLoginOtherWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherLoginOtherWidget(QWidget *parent = nullptr);

    void setLogin(const QString &login);
    void setPassword(const QString &password);
    QString login() const;
    QString password() const;
    void focusLogin();
    void focusPassword();

    // The page for a forgotten password; an e-mail typed as the login goes
    // with it.
    static QUrl lostPasswordUrl(const QString &typedLogin);

    QLineEdit *lineEditLogin = nullptr;
    QLineEdit *lineEditPasswd = nullptr;
    QLabel *labelLostPasswd = nullptr;
    QToolButton *keybButton = nullptr;

public slots:
    void on_lineEditLogin_textChanged(const QString &text);
};

} // namespace vq

#endif
