#include "util/HelpAssistant.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QStringList>

namespace vq {

HelpAssistant::HelpAssistant() = default;

HelpAssistant::~HelpAssistant()
{
    if (process && process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(3000))
            process->kill();
        process->waitForFinished(1000);
    }
    delete process;
}

bool HelpAssistant::isRunning() const
{
    return process && process->state() == QProcess::Running;
}

bool HelpAssistant::startViewer()
{
    if (isRunning())
        return true;
    if (!process)
        process = new QProcess;
    const QString collection = QDir::cleanPath(QCoreApplication::applicationDirPath()
                                               + QStringLiteral("/../help/vq.qhc"));
    const QString program = QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/assistant");
    process->start(program, QStringList() << QStringLiteral("-collectionFile") << collection
                                          << QStringLiteral("-enableRemoteControl"));
    return process->waitForStarted(3000);
}

bool HelpAssistant::showHelpPage(const QString &page)
{
    if (!startViewer())
        return false;
    const QByteArray command = QByteArrayLiteral("setSource qthelp://cz.quorvel.folvex/doc/") + page.toUtf8() + '\n';
    return process->write(command) == command.size();
}

} // namespace vq
