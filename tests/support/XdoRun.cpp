/*
 * Runs xdotool in short turns shared with this process's event loop, so windows here react while
 * it is still sending input, then gives late events a little time to arrive.
 */
#include "XdoRun.h"

#include "WaitUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

namespace vqtest {

bool xdoRun(const QStringList &args, QString *problem)
{
    QString ignored;
    QString &said = problem ? *problem : ignored;
    // Cleared first, so a caller's string from an earlier run does not pass for a new failure.
    said.clear();
    QProcess process;
    process.start(QStringLiteral("xdotool"), args);
    if (!process.waitForStarted(waitMs)) {
        said = QStringLiteral("xdotool did not start: ") + process.errorString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // The clock starts after xdotool has started, so a slow start takes nothing from this limit.
    while (process.state() != QProcess::NotRunning && clock.elapsed() < waitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        process.waitForFinished(5);
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(waitMs);
        said = QStringLiteral("xdotool %1 did not finish in %2 s").arg(args.join(QLatin1Char(' '))).arg(waitMs / 1000);
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is checked for first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        said = QStringLiteral("xdotool %1 failed: %2")
                   .arg(args.join(QLatin1Char(' ')), QString::fromUtf8(process.readAllStandardError()).trimmed());
        return false;
    }
    // Let the last events reach the windows.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(10);
    }
    return true;
}

} // namespace vqtest
