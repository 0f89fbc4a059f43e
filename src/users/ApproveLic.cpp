/*
 * Shows the notice on personal data and stores the user's consent at the web service before it
 * closes. The constructor builds the form in code, and the confirm button drives the rest. The
 * click needs a ticked box and a server login, then sends the preference through ServiceWait and
 * accepts the dialog only when the answer carries no error. Failures with a message, and a
 * cancelled login, leave the dialog open for another try.
 */
#include "users/ApproveLic.h"

#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

ApproveLic::ApproveLic(int licMode, QWidget *parent)
    : QDialog(parent)
    , mode(licMode)
{
    setObjectName(QStringLiteral("ApproveLic"));
    setWindowTitle(tr("GDPR"));
    auto *outer = new QVBoxLayout(this);
    text = new QLabel(this);
    text->setObjectName(QStringLiteral("text"));
    text->setWordWrap(true);
    text->setText(tr("Program Folvex zpracovává osobní údaje svých uživatelů (přihlašovací jméno, e-mail a údaje "
                     "účtu) jen v rozsahu nutném pro přihlášení a práci s tituly na serveru."));
    outer->addWidget(text);
    confirm = new QCheckBox(tr("Potvrzuji seznámení s uvedenými informacemi o zpracování osobních údajů."), this);
    confirm->setObjectName(QStringLiteral("confirm"));
    outer->addWidget(confirm);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    butConfirm = new QPushButton(tr("Potvrdit"), this);
    butConfirm->setObjectName(QStringLiteral("butConfirm"));
    buttons->addWidget(butConfirm);
    outer->addLayout(buttons);
    // Connects on_butConfirm_clicked by object name, so it has to run after butConfirm exists and
    // has been named.
    QMetaObject::connectSlotsByName(this);
}

void ApproveLic::on_butConfirm_clicked()
{
    if (!confirm->isChecked() || !MainWindow::exists())
        return;
    MainWindow *window = MainWindow::instance();
    if (!window->currentUser().remote) {
        if (prompts::question(this, tr("Uložení potvrzení GDPR"), tr("Je třeba se přihlásit na server."),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
            != QMessageBox::Yes)
            return;
        // The login may be cancelled or may end offline, so the remote flag is read again instead
        // of being taken for granted.
        window->studentLogin();
        if (!window->currentUser().remote)
            return;
    }
    const FileUser user = window->currentUser();
    // The request gets its own copies of both strings, so it depends neither on the dialog nor on
    // the window's current user while it runs.
    const QString login = user.login;
    const QString password = user.passwd;
    QPointer<ApproveLic> self(this);
    butConfirm->setEnabled(false);
    int code = 0;
    const int asked = ServiceWait::askCode(this, window->wsClientHandle(), code,
                                           [login, password](WsClient &client, int &answer) {
                                               return client.setUserPref(answer, password, login,
                                                                         QStringLiteral("gdpr_lic"),
                                                                         QStringLiteral("Y"));
                                           });
    // The dialog or the main window may have gone during the wait; no member may be touched before
    // this test.
    if (!self || !MainWindow::exists())
        return;
    butConfirm->setEnabled(true);
    if (asked < 0)
        return;
    if (asked == 0) {
        NetErrMsg::showErrorCode(code, this, false);
        return;
    }
    // Here the service was reached and its own code decides: -1 is reported as a refusal, while 0
    // or more counts as stored.
    if (code < 0) {
        prompts::critical(this, tr("Uložení potvrzení GDPR"),
                             tr("Potvrzení se nepodařilo uložit - chyba %1.").arg(code), QMessageBox::Ok,
                             QMessageBox::NoButton);
        return;
    }
    accept();
}

} // namespace vq

#include "moc_ApproveLic.cpp"
