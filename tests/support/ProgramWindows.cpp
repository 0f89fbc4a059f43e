#include "ProgramWindows.h"

#include "ColourRegion.h"

#include "RunWithTimeout.h"
#include "WaitUntil.h"
#include "XdoSearch.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>

namespace vqtest {

namespace {

QString programWindowsExactName(const QString &text)
{
    return QLatin1Char('^') + QRegularExpression::escape(text) + QLatin1Char('$');
}

bool programWindowsNear(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 3 && qAbs(qGreen(a) - qGreen(b)) <= 3 && qAbs(qBlue(a) - qBlue(b)) <= 3;
}

} // namespace

ProgramWindows::ProgramWindows(const QString &shotPath)
    : shot(shotPath)
{
}

ProgramWindows::~ProgramWindows()
{
    kill();
}

bool ProgramWindows::start(const QString &program, const QStringList &args)
{
    process.reset(new QProcess);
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
    if (!process || process->state() == QProcess::NotRunning || process->waitForFinished(waitMs))
        return true;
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
    return process && process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
}

int ProgramWindows::tool(const QString &name, const QStringList &args, QString *out)
{
    return runWithTimeout(name, args, waitMs, out, nullptr, &lastError);
}

bool ProgramWindows::xdo(const QStringList &args)
{
    lastError.clear();
    return tool(QStringLiteral("xdotool"), args) == 0;
}

QString ProgramWindows::findWindow(const QString &name, const QString &except)
{
    QStringList ids;
    QString problem;
    const auto shown = [&]() {
        if (!xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), programWindowsExactName(name)},
                       &ids, &problem))
            return false;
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
        if (!keys(window, {key}))
            return windowGoes(window);
        if (windowGoesWithin(window, key == mnemonics.last() ? waitMs : 2000))
            return true;
    }
    return false;
}

QRect ProgramWindows::windowRect(const QString &window)
{
    QString out;
    if (tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}, &out)
        != 0)
        return QRect();
    QHash<QString, int> values;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed().toInt());
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

QString ProgramWindows::messageBoxText(const QString &window)
{
    // The box's text is a label the mouse can select: three clicks on it
    // select it, Ctrl+C copies. Its dark pixels right of the icon and above
    // the buttons show where it is once the box is painted.
    const QRect boxRect = windowRect(window);
    if (boxRect.width() < 100 || boxRect.height() < 60) {
        lastError = QStringLiteral("no geometry of the box");
        return QString();
    }
    QRect text;
    waitUntil([&]() {
        const QImage screen = screenShot();
        for (int y = boxRect.top() + 4; y < boxRect.bottom() - 44; ++y) {
            for (int x = boxRect.left() + 52; x < boxRect.right() - 4; ++x) {
                if (!screen.valid(x, y))
                    continue;
                const QRgb p = screen.pixel(x, y);
                if (qMax(qRed(p), qMax(qGreen(p), qBlue(p))) < 90)
                    text |= QRect(x, y, 1, 1);
            }
        }
        return !text.isEmpty();
    });
    if (text.isEmpty()) {
        lastError = QStringLiteral("no text in the box");
        return QString();
    }
    const QString marker = QStringLiteral("-- nothing copied --");
    QGuiApplication::clipboard()->setText(marker);
    if (!waitUntil([&]() { return QGuiApplication::clipboard()->text() == marker; })) {
        lastError = QStringLiteral("the clipboard did not take the marker");
        return QString();
    }
    const QPoint at(text.left() + qMin(40, text.width() / 2), text.top() + qMin(8, text.height() / 2));
    if (!xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
              QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("3"), QStringLiteral("--delay"),
              QStringLiteral("80"), QStringLiteral("1")})
        || !keys(window, {QStringLiteral("ctrl+c")}))
        return QString();
    QString copied;
    waitUntil([&]() {
        copied = QGuiApplication::clipboard()->text();
        return !copied.isEmpty() && copied != marker;
    });
    if (copied == marker) {
        lastError = QStringLiteral("nothing was copied from the box");
        return QString();
    }
    return copied;
}

QImage ProgramWindows::screenShot()
{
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
        return programWindowsNear(reinterpret_cast<const QRgb *>(screen.constScanLine(y))[x], colour);
    });
}

bool ProgramWindows::drag(const QPoint &from, const QPoint &to)
{
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x() - 3),
                     QString::number(from.y() - 3), QStringLiteral("mousemove"), QStringLiteral("--sync"),
                     QString::number(from.x()), QString::number(from.y()), QStringLiteral("mousedown"),
                     QStringLiteral("1")};
    for (int i = 1; i <= 10; ++i) {
        const QPoint p = from + (to - from) * i / 10;
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(p.x())
             << QString::number(p.y()) << QStringLiteral("sleep") << QStringLiteral("0.03");
    }
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    return xdo(args);
}

} // namespace vqtest
