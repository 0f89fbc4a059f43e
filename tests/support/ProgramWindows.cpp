/*
 * Drives a child process through outside command-line tools: QProcess starts and stops it, xdotool
 * finds its windows and sends it input, and import takes the picture of the root window. A test
 * starts the program, gets a window id from findWindow() and hands that id to the calls for keys,
 * answers and geometry. start(), ends(), findWindow() and the tool calls leave the reason of a
 * failure in lastError, a single string that later calls overwrite, so it has to be read right
 * after the failing call.
 */
#include "ProgramWindows.h"

#include "XdoDriver.h"

#include "ColourRegion.h"
#include "MessageBoxText.h"

#include "RunWithTimeout.h"
#include "WaitUntil.h"
#include "XdoSearch.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace vqtest {

namespace {

QString programWindowsExactName(const QString &text)
{
    // xdotool takes the name as a pattern, so the text is escaped and anchored: "a.b" becomes
    // "^a\.b$", which matches neither "axb" nor "a.bc".
    return QLatin1Char('^') + QRegularExpression::escape(text) + QLatin1Char('$');
}

bool programWindowsNear(QRgb a, QRgb b)
{
    // Each channel may be off by 3: a red of 200 matches 203 but not 204.
    return qAbs(qRed(a) - qRed(b)) <= 3 && qAbs(qGreen(a) - qGreen(b)) <= 3 && qAbs(qBlue(a) - qBlue(b)) <= 3;
}

} // namespace

ProgramWindows::ProgramWindows(const QString &shotPath)
    : shot(shotPath)
{
}

ProgramWindows::~ProgramWindows()
{
    // The child is killed and waited for while the QProcess still exists; the members go only
    // after this body.
    kill();
}

bool ProgramWindows::start(const QString &program, const QStringList &args)
{
    process.reset(new QProcess);
    // The child's output appears among the test's own and cannot be read from the QProcess
    // afterwards.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // The sandbox's work folder: "../vq.ini" is the sandbox's own.
    process->setWorkingDirectory(QDir::currentPath());
    process->start(program, args);
    if (process->waitForStarted(waitMs))
        return true;
    lastError = process->errorString();
    return false;
}

bool ProgramWindows::isRunning() const
{
    return process && process->state() != QProcess::NotRunning;
}

bool ProgramWindows::ends()
{
    // A program that was never started counts as ended. The state is asked first because
    // waitForFinished() also returns false for a process that is already over.
    if (!process || process->state() == QProcess::NotRunning || process->waitForFinished(waitMs))
        return true;
    // visibleWindowNames() may write lastError itself through tool(); it runs before the
    // assignment, so this message is the one that stays.
    lastError = QStringLiteral("still shown after %1 s: %2").arg(waitMs / 1000).arg(visibleWindowNames());
    return false;
}

void ProgramWindows::kill()
{
    if (!isRunning())
        return;
    process->kill();
    process->waitForFinished(waitMs);
}

int ProgramWindows::exitCode() const
{
    // -1 stands for no process or a crash, an end by kill() included; the value means something
    // only once the program has ended.
    return process && process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
}

int ProgramWindows::tool(const QString &name, const QStringList &args, QString *out)
{
    return runWithTimeout(name, args, waitMs, out, nullptr, &lastError);
}

bool ProgramWindows::xdo(const QStringList &args)
{
    // runWithTimeout() leaves the problem text alone on success, so an older message would
    // otherwise outlive this call.
    lastError.clear();
    return tool(QStringLiteral("xdotool"), xdoArguments(args)) == 0;
}

QString ProgramWindows::findWindow(const QString &name, const QString &except)
{
    QStringList ids;
    QString problem;
    const auto shown = [&]() {
        if (!xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), programWindowsExactName(name)},
                       &ids, &problem))
            return false;
        // A window the caller already knows, such as an earlier box with the same title, does not
        // count; the wait goes on until another one turns up.
        ids.removeAll(except);
        return !ids.isEmpty();
    };
    if (!waitUntil(shown)) {
        lastError = QStringLiteral("no window \"%1\" within %2 s; shown: %3")
                        .arg(name).arg(waitMs / 1000).arg(visibleWindowNames());
        if (!problem.isEmpty())
            lastError += QStringLiteral("; xdotool: ") + problem;
        return QString();
    }
    return ids.first();
}

bool ProgramWindows::windowGoesWithin(const QString &id, int ms)
{
    return waitUntil(
        [&]() {
            QStringList ids;
            // A failed search is no proof that the window went, so it counts as still there and
            // the search is repeated until ms is over.
            return xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral(".")}, &ids)
                   && !ids.contains(id);
        },
        ms);
}

bool ProgramWindows::windowGoes(const QString &id)
{
    return windowGoesWithin(id, waitMs);
}

QString ProgramWindows::visibleWindowNames()
{
    QStringList ids;
    waitUntil([&ids]() {
        return xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral(".")}, &ids);
    });
    QStringList names;
    for (const QString &id : qAsConst(ids)) {
        QString name;
        tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}, &name);
        names << QLatin1Char('"') + name.trimmed() + QLatin1Char('"');
    }
    if (process)
        names << (isRunning() ? QStringLiteral("(the program runs)")
                              : QStringLiteral("(the program ended with %1)").arg(process->exitCode()));
    return names.join(QStringLiteral(", "));
}

bool ProgramWindows::keys(const QString &window, const QStringList &keyNames)
{
    // The key command below names no window, so its keys go to whichever has the focus; --sync
    // waits for the focus change before they are sent.
    if (!xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}))
        return false;
    QStringList args{QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
                     QStringLiteral("120")};
    return xdo(args + keyNames);
}

bool ProgramWindows::answer(const QString &window, const QStringList &mnemonics)
{
    // English or Czech button texts, whichever the program has loaded
    // (&Yes / &Ano, &No / &Ne): a letter without a button does nothing.
    for (const QString &key : mnemonics) {
        // A box that closed just after the previous wait can no longer take the focus, so failing
        // keys still mean success when the window is gone.
        if (!keys(window, {key}))
            return windowGoes(window);
        // Only the last mnemonic gets the full wait: with {"y", "a"}, a box that ignores "y" costs
        // 2 s before "a" is tried.
        if (windowGoesWithin(window, key == mnemonics.last() ? waitMs : 2000))
            return true;
    }
    return false;
}

QRect ProgramWindows::windowRect(const QString &window)
{
    return xWindowRect(window, &lastError);
}

QString ProgramWindows::messageBoxText(const QString &window)
{
    return vqtest::messageBoxText(window, &lastError);
}

QImage ProgramWindows::screenShot()
{
    // A picture left from an earlier call must not be taken for the new one.
    QFile::remove(shot);
    if (tool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot}) != 0)
        return QImage();
    return QImage(shot).convertToFormat(QImage::Format_RGB32);
}

QRect ProgramWindows::colourBox(const QImage &screen, QRgb colour) const
{
    // The largest patch: the page list's thumbnail of the page shows the
    // same colour, smaller.
    return largestRegionBox(screen.size(), [&](int x, int y) {
        // Reads the pixels as QRgb without a check, so the image has to be in a 32-bit format, as
        // screenShot() returns it.
        return programWindowsNear(reinterpret_cast<const QRgb *>(screen.constScanLine(y))[x], colour);
    });
}

bool ProgramWindows::drag(const QPoint &from, const QPoint &to)
{
    // One xdotool run makes the whole gesture. The pointer first stops 3 pixels up and left of the
    // start, so that it arrives there by a real move before the press.
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x() - 3),
                     QString::number(from.y() - 3), QStringLiteral("mousemove"), QStringLiteral("--sync"),
                     QString::number(from.x()), QString::number(from.y()), QStringLiteral("mousedown"),
                     QStringLiteral("1")};
    for (int i = 1; i <= 10; ++i) {
        // Ten equal steps: from (100,100) to (150,120), step 3 is (115,106) and step 10 is exactly
        // the end point.
        const QPoint p = from + (to - from) * i / 10;
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(p.x())
             << QString::number(p.y()) << QStringLiteral("sleep") << QStringLiteral("0.03");
    }
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    return xdo(args);
}

} // namespace vqtest
