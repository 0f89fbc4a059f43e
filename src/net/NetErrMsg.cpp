#include "net/NetErrMsg.h"

#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vq {

NetErrMsg::NetErrMsg(const QString &code, QWidget *parent, bool proxyStep)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NetErrMsg"));
    setWindowTitle(tr("Chyba spojení"));
    resize(520, 220);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(9);
    auto *layoutTop = new QHBoxLayout;
    layoutTop->setSpacing(9);
    auto *icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(side, side));
    layoutTop->addWidget(icon);
    labelErr = new QLabel(tr("Spojení nefunguje - chyba ") + code, this);
    labelErr->setObjectName(QStringLiteral("labelErr"));
    layoutTop->addWidget(labelErr);
    layoutTop->addStretch();
    verticalLayout->addLayout(layoutTop);
    verticalLayout->addStretch();
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    label->setText(tr("Aplikace Folvex nemá přístup do internetu.\nPrověřte prosím prostup přes firewall "
                      "(systémový, resp. firewall jako součást antivirového programu).\n")
                   + (proxyStep ? tr("Pokud je ve vaší síti proxy server, zadejte ho v předchozím kroku, "
                                     "nebo v konfiguračním souboru vq.ini.")
                                : tr("Pokud je ve vaší síti proxy server, zadejte ho v konfiguračním souboru "
                                     "vq.ini.")));
    verticalLayout->addWidget(label);
    verticalLayout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(butOK);
    buttons->addStretch();
    verticalLayout->addLayout(buttons);
}

void NetErrMsg::runNetErrMsg(NetErrMsg *dialog)
{
    MainWindow::runDialog(dialog);
    delete dialog;
}

void NetErrMsg::showError(const QString &code, QWidget *parent, bool proxyStep)
{
    runNetErrMsg(new NetErrMsg(code, parent, proxyStep));
}

void NetErrMsg::showErrorCode(int code, QWidget *parent, bool proxyStep)
{
    runNetErrMsg(new NetErrMsg(QString::number(code), parent, proxyStep));
}

void NetErrMsg::showText(const QString &text, QWidget *parent, bool proxyStep)
{
    auto *dialog = new NetErrMsg(QString(), parent, proxyStep);
    dialog->labelErr->setText(text);
    runNetErrMsg(dialog);
}

} // namespace vq

#include "moc_NetErrMsg.cpp"
