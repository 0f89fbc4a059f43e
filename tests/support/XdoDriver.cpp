#include "XdoDriver.h"

#include "WaitUntil.h"
#include "XEventMark.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStyleHints>
#include <QThread>
#include <QtTest>

namespace vqtest {

namespace {

// Waits for the process with the event loop running; false when it had to
// be killed.
bool xdoDriverFinish(QProcess &process)
{
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning && clock.elapsed() < waitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        process.waitForFinished(5);
    }
    if (process.state() == QProcess::NotRunning)
        return true;
    process.kill();
    process.waitForFinished(waitMs);
    return false;
}

// When the last click or press through xdotool was sent; a press at the
// same place sooner than the double-click time would be taken for the
// second press of a double click.
QElapsedTimer &xdoLastClick()
{
    static QElapsedTimer clock;
    return clock;
}

// The double-click time the platform gives a program that does not change
// it; 0 until this process lowered its own.
int &xdoPlatformDoubleClickMs()
{
    static int ms = 0;
    return ms;
}

// Tests on the X display take two presses as a double click only within
// this time, so that the wait between two presses at one place is short;
// it still holds a double click that xdotool sends with its own delay of
// up to 80 ms between the presses on a busy machine.
constexpr int xdoInProcessDoubleClickMs = 200;

void xdoLowerDoubleClickTime()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QStyleHints *hints = QGuiApplication::styleHints();
    xdoPlatformDoubleClickMs() = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(qMin(xdoPlatformDoubleClickMs(), xdoInProcessDoubleClickMs));
}

// Whether a program this test started still runs: xdotool's clicks may
// reach its windows, and it keeps the platform's double-click time. A
// process list that cannot be read counts as a child running.
bool xdoChildRunning()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (ids.isEmpty())
        return true;
    for (const QString &id : ids) {
        QFile children(tasks.filePath(id + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly) || !children.readAll().trimmed().isEmpty())
            return true;
    }
    return false;
}

// Whether a move was sent without its wait since the last press.
bool &xdoSyncDropped()
{
    static bool dropped = false;
    return dropped;
}

// xdotool's "mousemove --sync" waits for the pointer to leave where it was:
// to the place it already is, it waits until its own time runs out. Such a
// move, in this call's list of commands, is sent without the wait, and the
// click that follows it (in the same call or a later one) only once the
// double-click time since the last click is over, so that it stays a click
// of its own as it is after any move.
QStringList xdoWithoutIdleSync(QStringList args, bool runEvents)
{
    QPoint pointer = QCursor::pos();
    bool known = true;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) != QLatin1String("mousemove"))
            continue;
        int at = i + 1;
        int sync = -1;
        bool plain = true;
        for (; at < args.size() && args.at(at).startsWith(QLatin1String("--")); ++at) {
            if (args.at(at) == QLatin1String("--sync"))
                sync = at;
            else
                plain = false;
        }
        bool xOk = false;
        bool yOk = false;
        const QPoint target = at + 1 < args.size()
                                  ? QPoint(args.at(at).toInt(&xOk), args.at(at + 1).toInt(&yOk))
                                  : QPoint();
        if (!plain || !xOk || !yOk) {
            // Relative to a window, or in another form: where the pointer
            // ends is not known here.
            known = false;
            continue;
        }
        if (known && sync >= 0 && target == pointer) {
            args.removeAt(sync);
            xdoSyncDropped() = true;
        }
        pointer = target;
        known = true;
    }
    // A press (a click, or a button going down) is what two of make a
    // double click.
    if (!args.contains(QLatin1String("click")) && !args.contains(QLatin1String("mousedown")))
        return args;
    if (xdoSyncDropped() && xdoLastClick().isValid()) {
        const qint64 apart = xdoPressSpacingMs();
        while (xdoLastClick().elapsed() < apart) {
            const int rest = int(apart - xdoLastClick().elapsed());
            if (runEvents)
                QTest::qWait(rest);
            else
                QThread::msleep(static_cast<unsigned long>(rest));
        }
    }
    xdoSyncDropped() = false;
    // Counted from the start; runXdo counts again once xdotool is done.
    xdoLastClick().start();
    return args;
}

// Handles what xdotool sent to this process's windows. xdotool synced
// with the X server as it closed, so its events are queued for them now,
// and a mark sent after them comes back behind them. A program this test
// started takes the events on a connection of its own that this process
// cannot wait for, and so does a test off the X display: it is given a
// while instead.
bool xdoEventsHandled()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !xdoChildRunning())
        return XEventMark::passEarlierEvents(waitMs);
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(10);
    }
    return true;
}

} // namespace

// Lowered as the test application starts, before any window takes a click.
Q_COREAPP_STARTUP_FUNCTION(xdoLowerDoubleClickTime)

int xdoPressSpacingMs()
{
    // The double-click time of the program that takes the press: this
    // process's own, or the platform's while a child program runs.
    int target = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    if (xdoPlatformDoubleClickMs() > target && xdoChildRunning())
        target = xdoPlatformDoubleClickMs();
    return target + 250;
}

QStringList xdoArguments(const QStringList &args, bool runEvents)
{
    return xdoWithoutIdleSync(args, runEvents);
}

bool runXdo(const QStringList &args, QString *problem)
{
    QString reason;
    QProcess process;
    process.start(QStringLiteral("xdotool"), xdoWithoutIdleSync(args, true));
    if (!process.waitForStarted(waitMs)) {
        reason = QStringLiteral("xdotool did not start: ") + process.errorString();
    } else if (!xdoDriverFinish(process)) {
        reason = QStringLiteral("xdotool %1 did not finish in %2 s")
                     .arg(args.join(QLatin1Char(' ')))
                     .arg(waitMs / 1000);
    } else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        reason = QStringLiteral("xdotool %1 failed: %2")
                     .arg(args.join(QLatin1Char(' ')), QString::fromUtf8(process.readAllStandardError()).trimmed());
    }
    if (args.contains(QLatin1String("click")) || args.contains(QLatin1String("mousedown")))
        xdoLastClick().start();
    if (reason.isEmpty() && !xdoEventsHandled())
        reason = QStringLiteral("the events of xdotool %1 did not come in %2 s")
                     .arg(args.join(QLatin1Char(' ')))
                     .arg(waitMs / 1000);
    if (problem)
        *problem = reason;
    return reason.isEmpty();
}

QRect xdoWindowRect(const QString &window, QString *problem)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    QString reason;
    if (!process.waitForStarted(waitMs))
        reason = QStringLiteral("xdotool did not start: ") + process.errorString();
    else if (!xdoDriverFinish(process))
        reason = QStringLiteral("xdotool getwindowgeometry %1 did not finish in %2 s").arg(window).arg(waitMs / 1000);
    else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        reason = QStringLiteral("xdotool getwindowgeometry %1 failed: %2")
                     .arg(window, QString::fromUtf8(process.readAllStandardError()).trimmed());
    if (problem)
        *problem = reason;
    if (!reason.isEmpty())
        return QRect();
    // Lines of the form NAME=VALUE.
    QHash<QString, int> values;
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed().toInt());
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

QImage rootScreenShot(const QString &path)
{
    QCoreApplication::processEvents();
    // A test on the X display itself reads the root window at once; ImageMagick
    // takes a process start per shot, too slow to catch a short flash on a
    // busy machine.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            const QImage shot = screen->grabWindow(0).toImage();
            if (!shot.isNull())
                return shot;
        }
    }
    QFile::remove(path);
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
    if (!import.waitForStarted(waitMs) || !xdoDriverFinish(import))
        return QImage();
    if (import.exitStatus() != QProcess::NormalExit || import.exitCode() != 0)
        return QImage();
    return QImage(path);
}

} // namespace vqtest
