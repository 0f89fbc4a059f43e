#ifndef VQ_TEACHERLOGINLGNDLG_H
#define VQ_TEACHERLOGINLGNDLG_H

#include <QDialog>
#include <QString>

class QCheckBox;
class QPushButton;
class QShowEvent;

namespace vq {

class TeacherLoginOtherWidget;

// The password of a listed account, with the choice to remember it.
class TeacherLoginLgnDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TeacherLoginLgnDlg(QWidget *parent = nullptr);

    void setLogin(const QString &login);
    // A remembered password: shown masked, and "Zapamatovat" ticked.
    void setRememberedPassword(const QString &password);
    QString login() const;
    QString password() const;
    bool remember() const;

    TeacherLoginOtherWidget *form = nullptr;
    QCheckBox *cbRemember = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butLogin = nullptr;

public slots:
    void on_butLogin_clicked();

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace vq

#endif
