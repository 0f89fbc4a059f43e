/*
 * Runs child processes with a time limit and turns the ways a run can end into one result and a
 * readable message. runWithTimeout() blocks until the tool is over, while runTestProgramAgain()
 * waits in short slices and serves the caller's events in between.
 */
#include "RunWithTimeout.h"

#include "WaitUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

namespace vqtest {

int runWithTimeout(const QString &program, const QStringList &args, int ms, QString *out, QString *err,
                   QString *problem)
{
    QString ignored;
    // Messages go through this reference, so the code below needs no null check for problem.
    QString &said = problem ? *problem : ignored;
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(waitMs)) {
        said = program + QStringLiteral(" did not start: ") + process.errorString();
        return -1;
    }
    if (!process.waitForFinished(ms)) {
        process.kill();
        process.waitForFinished(waitMs);
        // Only the last 400 characters are kept, so that a talkative tool does not swamp the
        // message.
        const QString wrote = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())
                                  .trimmed()
                                  .right(400);
        said = QStringLiteral("%1 %2 did not finish in %3 s (it wrote: %4)")
                   .arg(program, args.join(QLatin1Char(' ')))
                   .arg(ms / 1000)
                   .arg(wrote);
        return -1;
    }
    if (out)
        *out = QString::fromUtf8(process.readAllStandardOutput());
    const QString errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
    if (err)
        *err = errors;
    if (process.exitStatus() != QProcess::NormalExit) {
        said = program + QStringLiteral(" crashed");
        return -1;
    }
    // The tool did finish here, so its own code is returned and out and err are already filled.
    if (process.exitCode() != 0)
        said = QStringLiteral("%1 %2 failed: %3").arg(program, args.join(QLatin1Char(' ')), errors);
    return process.exitCode();
}

bool runTestProgramAgain(const QString &variable, QString *output)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variable, QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!child.waitForStarted(waitMs)) {
        *output = QStringLiteral("the run did not start: ") + child.errorString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // Each round gives about 10 ms to this program's events and up to 10 ms to the child; state()
    // decides the end, so the result of waitForFinished() is not needed.
    while (child.state() != QProcess::NotRunning && clock.elapsed() < 2 * waitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        child.waitForFinished(10);
    }
    // Noted before the kill, after which a run that hung would look ended too.
    const bool ended = child.state() == QProcess::NotRunning;
    if (!ended) {
        child.kill();
        child.waitForFinished(waitMs);
    }
    *output = QString::fromUtf8(child.readAll());
    if (!ended)
        output->prepend(QStringLiteral("the run did not end: "));
    return ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

} // namespace vqtest
