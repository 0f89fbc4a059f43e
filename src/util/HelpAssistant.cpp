/*
 * Runs the help viewer as a child process and sends it page requests through its standard input.
 * Showing a page first makes sure that the process runs, and one process object serves all starts
 * until the destructor ends it.
 */
#include "util/HelpAssistant.h"

#include "app/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QObject>
#include <QProcess>
#include <QStringList>

namespace vq {

HelpAssistant::HelpAssistant() = default;

HelpAssistant::~HelpAssistant()
{
    if (process && process->state() != QProcess::NotRunning) {
        process->terminate();
        process->waitForFinished(3000);
    }
    delete process;
}

QString HelpAssistant::helpNamespace()
{
    return QStringLiteral("cz.quorvel.folvex");
}

// From an application folder /x/bin this gives /x/bin/../help/vq.qhc.
QString HelpAssistant::collectionPath()
{
    const QString separator = QDir::separator();
    return QCoreApplication::applicationDirPath() + separator + QStringLiteral("..") + separator
           + QStringLiteral("help") + separator + QStringLiteral("vq.qhc");
}

bool HelpAssistant::isRunning() const
{
    // A process that is still starting does not count as running.
    return process && process->state() == QProcess::Running;
}

bool HelpAssistant::startAssistant()
{
    if (!process)
        process = new QProcess;
    if (process->state() == QProcess::Running)
        return true;
    const QString program = QStringLiteral("assistant");
    process->start(program,
                   {QStringLiteral("-collectionFile"), collectionPath(), QStringLiteral("-enableRemoteControl")},
                   QIODevice::ReadWrite);
    // Blocks the caller for up to 30 seconds; after a failure the process object stays and is
    // reused by the next call.
    if (!process->waitForStarted(30000)) {
        prompts::critical(prompts::dialogParent(), QObject::tr("Assistant"),
                          QObject::tr("Unable to launch Qt Assistant (%1)").arg(program), QMessageBox::Ok,
                          QMessageBox::NoButton);
        return false;
    }
    return true;
}

void HelpAssistant::showHelpPage(const QString &page)
{
    if (!startAssistant())
        return;
    QByteArray command = QByteArrayLiteral("SetSource qthelp://") + helpNamespace().toLatin1()
                         + QByteArrayLiteral("/help/") + page.toLocal8Bit();
    command.append('\0');
    process->write(command);
}

} // namespace vq
