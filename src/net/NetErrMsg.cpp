/*
 * Builds the connection failure dialog and decides whether a given failure is shown at all. The
 * three show functions first ask tellOutage(), which consults a scope counter and a told flag
 * shared by the whole process, and only then build a dialog on the stack and run it. The
 * constructor picks the time-out or the firewall wording from the code, so a caller with its own
 * text replaces the first line afterwards, before the dialog runs.
 */
#include "net/NetErrMsg.h"
#include "ui_NetErrMsg.h"

#include "app/PrefStore.h"
#include "app/InstallOptions.h"
#include "app/Prompts.h"
#include "net/WsClient.h"

#include <QEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QStyle>
#include <cmath>

namespace vq {

namespace {

// The side of the link's icon, and the base of the touch sizes.
int netErrMsgIconSide()
{
    if (!prefs.flag(PrefFlag::tabletOpt))
        return 21;
    // A size of zero or less counts as unset: 64 is taken instead, which gives a side of 32.
    const int tools = prefs.tabletToolsSize > 0 ? prefs.tabletToolsSize : 64;
    return tools / 2;
}

int netErrOutageScopes = 0;
bool netErrOutageTold = false;

} // namespace

NetErrMsg::OneOutage::OneOutage()
{
    // Scopes may nest: only the outermost one clears the flag, so an inner scope does not let a
    // second message through.
    if (netErrOutageScopes++ == 0)
        netErrOutageTold = false;
}

NetErrMsg::OneOutage::~OneOutage()
{
    if (--netErrOutageScopes == 0)
        netErrOutageTold = false;
}

void NetErrMsg::OneOutage::markTold()
{
    if (netErrOutageScopes > 0)
        netErrOutageTold = true;
}

bool NetErrMsg::tellOutage()
{
    // Outside a scope each failure is shown and the flag stays untouched.
    if (netErrOutageScopes == 0)
        return true;
    if (netErrOutageTold)
        return false;
    // Noted before the dialog is built, so a further failure reported while it is open is already
    // kept quiet.
    netErrOutageTold = true;
    return true;
}

bool NetErrMsg::isTimeout(const QString &code)
{
    const QString timeout = QString::number(WsClient::timeoutCode);
    // The whole string has to match; a longer text that merely contains the code is handled in
    // showText().
    return code == timeout || code == QLatin1String("soap_code=") + timeout;
}

QString NetErrMsg::timeoutText()
{
    return tr("Server neodpověděl včas.");
}

NetErrMsg::NetErrMsg(const QString &code, QWidget *parent, bool proxyStep)
    : QDialog(parent)
    , ui(new Ui::NetErrMsg)
{
    ui->setupUi(this);

    auto *icon = new QLabel;
    icon->setPixmap(QMessageBox::standardIcon(QMessageBox::Critical));
    ui->layoutTop->insertWidget(0, icon);

    if (isTimeout(code)) {
        // The network works; the server is slow, so the firewall advice
        // would send the user the wrong way.
        ui->labelErr->setText(timeoutText());
        ui->label->setText(tr("Server je nejspíš přetížený nebo je spojení velmi pomalé. "
                              "Zkuste to prosím za chvíli znovu."));
    } else {
        // The form's own text is the prefix, so the code is appended to it rather than set.
        ui->labelErr->setText(ui->labelErr->text() + code);
        ui->label->setText(ui->label->text()
                           + (proxyStep ? tr("Pokud je ve vaší síti proxy server, zadejte ho v předchozím kroku, "
                                             "nebo v konfiguračním souboru vq.ini.")
                                        : tr("Pokud je ve vaší síti proxy server, zadejte ho v konfiguračním "
                                             "souboru vq.ini.")));
    }

    const int side = netErrMsgIconSide();
    if (prefs.flag(PrefFlag::tabletOpt)) {
        ui->butOK->setStyleSheet(QStringLiteral("font-size:%1px").arg(side));
        QFont font = ui->labelFAQ2->font();
        // With a side of 32 the link's text gets 25.6, rounded to 26 pixels.
        font.setPixelSize(int(std::lround(side * 0.8)));
        ui->labelFAQ2->setFont(font);
    }
    ui->labelFAQ1->setPixmap(QPixmap(QStringLiteral(":/exc/resources/images/info.png"))
                                 .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    ui->labelFAQ1->installEventFilter(this);
    ui->labelFAQ2->installEventFilter(this);
}

NetErrMsg::~NetErrMsg()
{
    delete ui;
}

bool NetErrMsg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == ui->labelFAQ1 || watched == ui->labelFAQ2))
        openSupportPage();
    // The press is not swallowed; the label still receives it after the page was opened.
    return QDialog::eventFilter(watched, event);
}

// An ordinary modal dialog also in the touch interface (not in its frame);
// only its sizes follow the touch preference.
void NetErrMsg::runNetErrMsg(NetErrMsg &dialog)
{
    prompts::runOnDialogStack(&dialog, dialog.ui->labelErr->text());
}

void NetErrMsg::showError(const QString &code, QWidget *parent, bool proxyStep)
{
    if (!tellOutage())
        return;
    NetErrMsg dialog(code, parent, proxyStep);
    runNetErrMsg(dialog);
}

void NetErrMsg::showErrorCode(int code, QWidget *parent, bool proxyStep)
{
    if (!tellOutage())
        return;
    NetErrMsg dialog(QString::number(code), parent, proxyStep);
    runNetErrMsg(dialog);
}

void NetErrMsg::showText(const QString &text, QWidget *parent, bool proxyStep)
{
    if (!tellOutage())
        return;
    // A text that names the time-out code gets the time-out's advice.
    const QString timeout = QStringLiteral("soap_code=%1").arg(WsClient::timeoutCode);
    const int at = text.indexOf(timeout);
    const int after = at + timeout.size();
    // The code must not run on into another digit: with -1 as the code, "soap_code=-1)" matches
    // and "soap_code=-12" does not. When nothing was found, the first test fails and the
    // meaningless value of after is not used.
    const bool timedOut = at >= 0 && (after >= text.size() || !text.at(after).isDigit());
    // The code passed here only selects the advice, since the error line is overwritten next.
    NetErrMsg dialog(timedOut ? timeout : QString(), parent, proxyStep);
    dialog.ui->labelErr->setText(text);
    runNetErrMsg(dialog);
}

} // namespace vq

#include "moc_NetErrMsg.cpp"
