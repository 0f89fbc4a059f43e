/*
 * Waits by polling a condition while events keep being handled, so windows can go on working
 * meanwhile. The steadiness waits are built on waitUntil, with a state text compared between
 * polls.
 */
#include "WaitUntil.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QWidget>
#include <QElapsedTimer>

namespace vqtest {

bool waitUntil(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QTest::qWait(20);
    }
    return true;
}

bool waitPassByPass(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        // No sleep here, unlike the 20 ms of waitUntil, during which a state lasting a single pass
        // could slip by.
        QCoreApplication::processEvents();
    }
    return true;
}

bool waitSteady(const std::function<QString()> &state, QString *last, int quietMs, int ms)
{
    QString seen = state();
    QElapsedTimer quiet;
    quiet.start();
    const bool steady = waitUntil(
        [&]() {
            const QString now = state();
            // Each change restarts the clock: with quietMs 500, a last change at 300 ms means
            // steady at about 800 ms.
            if (now != seen) {
                seen = now;
                quiet.restart();
            }
            return quiet.elapsed() >= quietMs;
        },
        ms);
    if (last)
        *last = seen;
    return steady;
}

bool waitInPlace(QWidget *widget)
{
    // The widget may be deleted while events run; the state text then stays empty and the wait
    // still ends.
    QPointer<QWidget> guard(widget);
    waitSteady([guard] {
        if (!guard)
            return QString();
        const QPoint p = guard->mapToGlobal(QPoint(0, 0));
        return QStringLiteral("%1,%2 %3x%4").arg(p.x()).arg(p.y()).arg(guard->width()).arg(guard->height());
    }, nullptr, 200);
    return !guard.isNull();
}

QString waitFailure(const char *what, const QString &seen, int ms)
{
    QString text = QStringLiteral("waited %1 s for %2").arg(ms / 1000).arg(QString::fromUtf8(what));
    if (!seen.isEmpty())
        text += QStringLiteral("; last seen: ") + seen;
    return text;
}

} // namespace vqtest
