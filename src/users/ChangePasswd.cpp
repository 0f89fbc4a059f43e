#include "users/ChangePasswd.h"

#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "net/WsClient.h"
#include "util/PasswordDigest.h"
#include "util/RequestToken.h"

#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

QLineEdit *changePasswdField(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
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
    auto *heading = new QLabel(tr("Změna hesla"), this);
    heading->setObjectName(QStringLiteral("label_3"));
    QFont font = heading->font();
    font.setPointSize(12);
    font.setBold(true);
    heading->setFont(font);
    outer->addWidget(heading);
    auto *warning = new QLabel(tr("Pozor! Po úspěšné změně hesla bude dokument uložen."), this);
    warning->setObjectName(QStringLiteral("label_2"));
    outer->addWidget(warning);
    auto *form = new QFormLayout;
    oldPasswd = changePasswdField(this, "oldPasswd");
    newPasswd = changePasswdField(this, "newPasswd");
    newPasswd2 = changePasswdField(this, "newPasswd2");
    labelNewPasswd = new QLabel(tr("Nové heslo:"), this);
    labelNewPasswd->setObjectName(QStringLiteral("labelNewPasswd"));
    labelNewPasswd2 = new QLabel(tr("Nové heslo pro kontrolu:"), this);
    labelNewPasswd2->setObjectName(QStringLiteral("labelNewPasswd2"));
    form->addRow(tr("Staré heslo:"), oldPasswd);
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
    if (MainWindow::exists())
        MainWindow::instance()->setupFloatKeybButton(keybButton, false);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);
}

void ChangePasswd::on_butOK_clicked()
{
    if (!passwordMatchesDigest(QString::fromLatin1(md5Hex(newPasswd->text())), newPasswd2->text())) {
        MainWindow::information(this, tr("Kontrola zadání hesla"),
                                tr("Hesla zadaná do políček \"%1\" a \"%2\" se liší.")
                                    .arg(labelNewPasswd->text(), labelNewPasswd2->text()),
                                QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    if (!MainWindow::exists())
        return;
    MainWindow *window = MainWindow::instance();
    FileUser user = window->currentUser();
    const QString oldHash = QString::fromLatin1(md5Hex(oldPasswd->text()));
    const QString newHash = QString::fromLatin1(md5Hex(newPasswd->text()));
    int code = 0;
    if (!window->wsClient || !window->wsClient->changePasswd(code, oldHash, user.login, oldHash, newHash)) {
        NetErrMsg::showErrorCode(window->wsClient ? code : WsClient::noConnectionCode, this, false);
        return;
    }
    if (code != 0) {
        QString text;
        switch (code) {
        case -1: text = tr("Při měnění hesla se vyskytla neznámá chyba."); break;
        case -2: text = tr("Měnění hesla skončilo chybou při zavírání databázového spojení."); break;
        case -3: text = tr("Uživatel je neznámý nebo má jiné heslo."); break;
        case -4: text = tr("Účet se starým heslem nenalezen."); break;
        case -9: text = tr("Na serveru se příkaz nepodařilo vykonat, prosím opakujte."); break;
        default: text = tr("Měnění hesla skončilo neznámou chybou %1.").arg(code); break;
        }
        MainWindow::critical(this, tr("Chyba změny hesla"), text, QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    MainWindow::information(this, tr("Úspěšně změněno"), tr("Heslo bylo úspěšně změněno."), QMessageBox::Ok,
                            QMessageBox::NoButton);
    user.passwd = newHash;
    window->setCurrentUser(user, newPasswd->text());
    if (user.role == QLatin1String("admin")) {
        UserCredentials credentials = vq::currentUser();
        credentials.name = user.login;
        credentials.login = user.login2.isEmpty() ? user.login : user.login2;
        credentials.password = newHash;
        vq::setCurrentUser(credentials);
    }
    accept();
}

bool ChangePasswd::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_ChangePasswd.cpp"
