#include "users/TeacherLoginOtherWidget.h"

#include "app/AppWindow.h"
#include "app/FloatKeyboard.h"
#include "users/BasicLoginDialog.h"
#include "util/TextFunctions.h"
#include "util/WebAddress.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace vq {

TeacherLoginOtherWidget::TeacherLoginOtherWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TeacherLoginOtherWidget"));
    setWindowTitle(QStringLiteral("Form"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *loginLabel = new QLabel(tr("Přihlašovací jméno:"), this);
    loginLabel->setObjectName(QStringLiteral("label"));
    lineEditLogin = new QLineEdit(this);
    lineEditLogin->setObjectName(QStringLiteral("lineEditLogin"));
    auto *passwdLabel = new QLabel(tr("Heslo:"), this);
    passwdLabel->setObjectName(QStringLiteral("label_2"));
    lineEditPasswd = new QLineEdit(this);
    lineEditPasswd->setObjectName(QStringLiteral("lineEditPasswd"));
    lineEditPasswd->setEchoMode(QLineEdit::Password);
    lineEditPasswd->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    labelLostPasswd = new QLabel(this);
    labelLostPasswd->setObjectName(QStringLiteral("labelLostPasswd"));
    labelLostPasswd->setTextFormat(Qt::RichText);
    labelLostPasswd->setOpenExternalLinks(true);
    grid->addWidget(loginLabel, 0, 0);
    grid->addWidget(lineEditLogin, 0, 1);
    grid->addWidget(passwdLabel, 1, 0);
    grid->addWidget(lineEditPasswd, 1, 1);
    grid->addWidget(labelLostPasswd, 2, 1);
    row->addLayout(grid);
    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    row->addWidget(keybButton, 0, Qt::AlignTop);
    verticalLayout->addLayout(row);
    if (appwindow::exists())
        floatkeyboard::setupButton(keybButton, true);
    QMetaObject::connectSlotsByName(this);
    on_lineEditLogin_textChanged(QString());
}

QUrl TeacherLoginOtherWidget::lostPasswordUrl(const QString &typedLogin)
{
    QUrl url(accountWebAddress(QStringLiteral("/vq/krnl/reset_passwd.php")));
    // Only an e-mail goes along, and only encoded as a query value.
    if (isValidEmail(typedLogin)) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("login"), QString::fromLatin1(QUrl::toPercentEncoding(typedLogin)));
        url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    }
    return url;
}

void TeacherLoginOtherWidget::on_lineEditLogin_textChanged(const QString &text)
{
    const QUrl url = lostPasswordUrl(text);
    // A link that is not a web address of the site is not offered at all.
    if (!isWebAddress(url)) {
        labelLostPasswd->clear();
        return;
    }
    labelLostPasswd->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(QString::fromLatin1(url.toEncoded()).toHtmlEscaped(),
                                      tr("Zapomenuté heslo").toHtmlEscaped()));
}

void TeacherLoginOtherWidget::setLogin(const QString &login)
{
    lineEditLogin->setText(login);
}

void TeacherLoginOtherWidget::setPassword(const QString &password)
{
    lineEditPasswd->setText(password);
}

QString TeacherLoginOtherWidget::login() const
{
    return lineEditLogin->text();
}

QString TeacherLoginOtherWidget::password() const
{
    return lineEditPasswd->text();
}

void TeacherLoginOtherWidget::focusLogin()
{
    lineEditLogin->setFocus();
}

void TeacherLoginOtherWidget::focusPassword()
{
    lineEditPasswd->setFocus();
}

} // namespace vq

#include "moc_TeacherLoginOtherWidget.cpp"
