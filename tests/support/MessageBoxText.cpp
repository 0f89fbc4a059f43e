/*
 * Reads the text of another program's message box through the screen and the clipboard.
 * xWindowRect() gives the box's place, a screenshot shows where in it the text is, and xdotool
 * clicks there, selects all and copies. A marker put on the clipboard beforehand tells a fresh
 * copy from old content, so it has to be in place before the keys are sent.
 */
#include "MessageBoxText.h"

#include "RunWithTimeout.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImage>

namespace vqtest {

QRect xWindowRect(const QString &window, QString *problem)
{
    QString out;
    if (runWithTimeout(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window},
                       waitMs, &out, nullptr, problem)
        != 0)
        return QRect();
    // The --shell output has one NAME=value per line, such as X=120. Lines without a name before
    // the sign are skipped, and a name that is missing counts as 0.
    QHash<QString, int> values;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed().toInt());
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

QString messageBoxText(const QString &window, QString *problem)
{
    QString ignored;
    // Gives the steps below a string to write to even when the caller passed no problem.
    QString &why = problem ? *problem : ignored;
    // The box's text is a label the mouse can select (the Fusion style of a
    // desktop without theme); Ctrl+C alone copies nothing on this platform.
    // The clicks give the label the focus, Ctrl+A takes all its lines.
    const QRect boxRect = xWindowRect(window, &why);
    // This also catches the empty rectangle of a failed query. The margins used below need the
    // room: a box of 100 by 60 leaves 43 by 11 pixels to search.
    if (boxRect.width() < 100 || boxRect.height() < 60) {
        why = QStringLiteral("no geometry of the box ") + window;
        return QString();
    }
    // The dark pixels right of the icon and above the buttons are the text,
    // once the box is painted.
    const QString shotPath = QDir::temp().filePath(QStringLiteral("message-box.png"));
    QRect text;
    waitUntil([&]() {
        const QImage shot = rootScreenShot(shotPath).convertToFormat(QImage::Format_RGB32);
        for (int y = boxRect.top() + 4; y < boxRect.bottom() - 44; ++y) {
            for (int x = boxRect.left() + 52; x < boxRect.right() - 4; ++x) {
                if (!shot.valid(x, y))
                    continue;
                const QRgb p = shot.pixel(x, y);
                // The brightest channel has to be below 90, so (60, 60, 60) counts as text and a
                // strong red (200, 0, 0) does not. The pixels found are joined into one rectangle
                // around them all.
                if (qMax(qRed(p), qMax(qGreen(p), qBlue(p))) < 90)
                    text |= QRect(x, y, 1, 1);
            }
        }
        return !text.isEmpty();
    });
    if (text.isEmpty()) {
        why = QStringLiteral("no text in the box");
        return QString();
    }
    const QString marker = QStringLiteral("-- nothing copied --");
    QGuiApplication::clipboard()->setText(marker);
    if (!waitUntil([&]() { return QGuiApplication::clipboard()->text() == marker; })) {
        why = QStringLiteral("the clipboard did not take the marker");
        return QString();
    }
    // A point near the start of the first line, but never beyond the middle of the text: 40 right
    // and 8 down in a text of 300 by 40, 15 and 3 in one of 30 by 6.
    const QPoint at(text.left() + qMin(40, text.width() / 2), text.top() + qMin(8, text.height() / 2));
    // The order matters: the clicks put the focus on the label inside the box, windowfocus directs
    // the keys to the box's window, and only then are they sent. A step that fails keeps the later
    // ones from running.
    if (!runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("3"), QStringLiteral("--delay"),
                 QStringLiteral("80"), QStringLiteral("1")},
                &why)
        || !runXdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}, &why)
        || !runXdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
                    QStringLiteral("120"), QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")},
                   &why))
        return QString();
    QString copied;
    // The other program handles the keys in its own time, so the clipboard is read until it holds
    // something other than the marker.
    waitUntil([&]() {
        copied = QGuiApplication::clipboard()->text();
        return !copied.isEmpty() && copied != marker;
    });
    if (copied.isEmpty() || copied == marker) {
        why = QStringLiteral("nothing was copied from the box");
        return QString();
    }
    return copied;
}

} // namespace vqtest
