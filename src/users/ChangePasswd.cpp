/*
 * Changes the current user's password at the web service and then brings the local copies of it
 * into line. The constructor builds the form, and on_butOK_clicked does the work in a fixed order:
 * compare the two new entries, prepare the vq.ini record if it is concerned, ask the service, and
 * only after its success update the window's user, the open title, the stored credentials and
 * vq.ini. A failure before or during the request therefore leaves the local copies as they were.
 */
#include "users/ChangePasswd.h"

#include "app/AppWindow.h"
#include "app/ConfiguredAdmin.h"
#include "app/FloatKeyboard.h"
#include "app/IniFileEditor.h"
#include "app/Prompts.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"
#include "titledb/VarnelFile.h"
#include "users/AccountDialogHeading.h"
#include "users/UserRegistry.h"
#include "util/PasswordDigest.h"
#include "util/RequestToken.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <utility>

namespace vq {

namespace {

QLineEdit *changePasswdField(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    // The hints ask an on-screen keyboard not to predict or store what is typed, which the echo
    // mode alone does not cover.
    edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    return edit;
}

} // namespace

ChangePasswd::ChangePasswd(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ChangePasswd"));
    setWindowTitle(tr("Změna hesla"));
    resize(440, 258);
    auto *outer = new QVBoxLayout(this);
    AccountDialogHeading::add(this, outer, tr("Změna hesla"));
    auto *warning = new QLabel(tr("Pozor! Po úspěšné změně hesla bude dokument uložen."), this);
    warning->setObjectName(QStringLiteral("label_2"));
    outer->addWidget(warning);
    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));
    oldPasswd = changePasswdField(this, "oldPasswd");
    newPasswd = changePasswdField(this, "newPasswd");
    newPasswd2 = changePasswdField(this, "newPasswd2");
    labelNewPasswd = new QLabel(tr("Nové heslo:"), this);
    labelNewPasswd->setObjectName(QStringLiteral("labelNewPasswd"));
    labelNewPasswd2 = new QLabel(tr("Nové heslo pro kontrolu:"), this);
    labelNewPasswd2->setObjectName(QStringLiteral("labelNewPasswd2"));
    auto *oldLabel = new QLabel(tr("Staré heslo:"), this);
    oldLabel->setObjectName(QStringLiteral("label"));
    form->addRow(oldLabel, oldPasswd);
    form->addRow(labelNewPasswd, newPasswd);
    form->addRow(labelNewPasswd2, newPasswd2);
    outer->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    buttons->addWidget(keybButton);
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    buttons->addWidget(butCancel);
    buttons->addWidget(butOK);
    outer->addLayout(buttons);
    if (appwindow::exists())
        floatkeyboard::setupButton(keybButton, false);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Finds on_butOK_clicked through the object name "butOK", so it must follow the naming.
    // butCancel has no slot of that form and is connected by hand above.
    QMetaObject::connectSlotsByName(this);
}

void ChangePasswd::on_butOK_clicked()
{
    if (newPasswd->text() != newPasswd2->text()) {
        prompts::information(this, tr("Kontrola zadání hesla"),
                                tr("Hesla zadaná do políček \"%1\" a \"%2\" se liší.")
                                    .arg(labelNewPasswd->text(), labelNewPasswd2->text()),
                                QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    if (!MainWindow::exists())
        return;
    MainWindow *window = MainWindow::instance();
    // A copy: it gets the new hash only after the service has agreed, and is then handed back
    // through setCurrentUser.
    FileUser user = window->currentUser();
    const bool admin = user.role == QLatin1String("admin");
    // The configured administrator's record in vq.ini changes with the
    // password; it is made ready before the service is asked, so that a
    // file that cannot be written stops the change while nothing changed.
    std::unique_ptr<IniFileEditor> iniEditor;
    // Only the administrator named in the local configuration has a record to change; for other
    // users iniEditor stays null, which is tested again before writing.
    if (admin && localAdminCredentials().name == user.login) {
        iniEditor.reset(new IniFileEditor);
        // Anything but 0 means the record cannot be changed. Once prepared, the editor is held by
        // the unique_ptr, so each early return below releases it without a write.
        if (iniEditor->prepare(QStringLiteral("admin account"), QStringLiteral("admin"), false) != 0) {
            iniEditor.reset();
            prompts::critical(this, tr("Změna hesla administátora stornována"),
                                 tr("Heslo nelze změnit, protože selhala změna záznamu \"admin\" v souboru vq.ini."),
                                 QMessageBox::Ok, QMessageBox::NoButton);
            return;
        }
    }
    // The service receives digests, not the typed passwords; the same new hash is reused for all
    // the local copies.
    const QString oldHash = QString::fromLatin1(md5Hex(oldPasswd->text()));
    const QString newHash = QString::fromLatin1(md5Hex(newPasswd->text()));
    // The window keeps running while the server is asked; the buttons wait
    // with it, so that the change is neither sent twice nor left half done.
    const QSharedPointer<WsClient> client = window->wsClientHandle();
    // Tested before the buttons are disabled, so this return has nothing to restore.
    if (!client) {
        NetErrMsg::showErrorCode(WsClient::noConnectionCode, this, false);
        return;
    }
    QPointer<ChangePasswd> self(this);
    butOK->setEnabled(false);
    butCancel->setEnabled(false);
    const QString login = user.login;
    using Answer = std::pair<bool, int>;
    // Three outcomes are kept apart: no answer at all ends quietly, first == false means the call
    // failed with a network code, and otherwise second is the service's own code, with 0 for
    // success.
    const std::optional<Answer> answer
        = ServiceWait::ask<Answer>(this, client, [oldHash, login, newHash](WsClient &wsClient) {
              Answer got{false, 0};
              got.first = wsClient.changePasswd(got.second, oldHash, login, oldHash, newHash);
              return got;
          });
    // During the wait the dialog or the main window may have been destroyed; self and exists() are
    // tested before any member or the window pointer is used again.
    if (!self || !MainWindow::exists())
        return;
    butOK->setEnabled(true);
    butCancel->setEnabled(true);
    if (!answer)
        return;
    const int code = answer->second;
    if (!answer->first) {
        NetErrMsg::showErrorCode(code, this, false);
        return;
    }
    if (code != 0) {
        prompts::critical(this, tr("Chyba změny hesla"), refusalText(code), QMessageBox::Ok,
                             QMessageBox::NoButton);
        return;
    }
    prompts::information(this, tr("Úspěšně změněno"), tr("Heslo bylo úspěšně změněno."), QMessageBox::Ok,
                            QMessageBox::NoButton);
    user.passwd = newHash;
    // The window takes the new plain password beside the record, which carries only its hash.
    window->setCurrentUser(user, newPasswd->text());
    // Without an open title there is no users row to change and nothing to
    // save; the account itself changed all the same.
    if (openTitle) {
        // The title holds its own copy of the user's hash; saving at once keeps the file in step
        // with the account, as the label in the form announces.
        openTitle->setUserPassword(user.login, newHash);
        openTitle->save();
    }
    updateAccountCredentials(user.login.toUtf8(), newHash.toLatin1(), QByteArray());
    if (admin) {
        if (iniEditor) {
            // The record has the form login:hash, under the entry prepared before the request.
            iniEditor->write(user.login + QLatin1Char(':') + newHash, false);
            iniEditor.reset();
        }
        // The program's web-service identity must follow too, or later requests would still carry
        // the old hash. An empty login2 falls back to the login, the same rule the student login
        // applies to an account.
        UserCredentials credentials;
        credentials.name = user.login;
        credentials.login = user.login2.isEmpty() ? user.login : user.login2;
        credentials.password = newHash;
        vq::setCurrentUser(credentials);
    }
    accept();
}

// Covers the codes of a service that was reached but refused; network failures go through
// NetErrMsg instead. An unlisted code such as -7 appears as a number in the general text.
QString ChangePasswd::refusalText(int code)
{
    switch (code) {
    case -1:
        return tr("Při měnění hesla se vyskytla neznámá chyba.");
    case -2:
        return tr("Měnění hesla skončilo chybou při zavírání databázového spojení.");
    case -3:
        return tr("Uživatel je neznámý nebo má jiné heslo.");
    case -4:
        return tr("Účet se starým heslem nenalezen.");
    case -9:
        return tr("Na serveru se příkaz nepodařilo vykonat, prosím opakujte.");
    default:
        return tr("Měnění hesla skončilo neznámou chybou %1.").arg(code);
    }
}

bool ChangePasswd::event(QEvent *event)
{
    // The help object sees each event first, but its result is not used, so QDialog still handles
    // the event in the normal way.
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_ChangePasswd.cpp"
