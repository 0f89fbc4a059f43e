#include "CustomWindow.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QList<CustomWindow *> CustomWindow::allFrames;

CustomWindow::CustomWindow(QWidget *parent, bool unregistered)
    : QDialog(parent)
{
    QFile css(QStringLiteral(":/CustomWindow.css"));
    if (css.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(css.readAll()));
    setWindowFlags(Qt::FramelessWindowHint);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 1, 0, 0);
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("LTitle"));
    column->addWidget(titleLabel);
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    contentLayout = new QHBoxLayout(central);
    contentLayout->setContentsMargins(9, 9, 9, 9);
    column->addWidget(central, 1);
    if (!unregistered)
        allFrames.append(this);
}

CustomWindow::~CustomWindow()
{
    allFrames.removeOne(this);
}

void CustomWindow::setContent(QDialog *dialog, const QString &title)
{
    contentWidget = dialog;
    if (dialog->windowFlags() & Qt::WindowStaysOnTopHint)
        setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    hostsDialog = true;
    connect(dialog, &QDialog::finished, this, &QDialog::done, Qt::QueuedConnection);
    connect(dialog, &QDialog::accepted, this, &QDialog::accept, Qt::QueuedConnection);
    connect(dialog, &QDialog::rejected, this, &QDialog::reject, Qt::QueuedConnection);
    contentLayout->addWidget(dialog);
    titleLabel->setText(title);
}

void CustomWindow::setMode(int mode)
{
    if (mode == 6)
        titleLabel->setVisible(true);
}

QWidget *CustomWindow::content() const
{
    return contentWidget;
}

void CustomWindow::setAllVisible(bool visible)
{
    const QList<CustomWindow *> frames = allFrames;
    for (CustomWindow *frame : frames)
        frame->setVisible(visible);
}

#include "moc_CustomWindow.cpp"
