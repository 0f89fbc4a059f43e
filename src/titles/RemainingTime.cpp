/*
 * Extrapolates the remaining time from the average speed since the start and words it in hours,
 * minutes or seconds. The caller keeps bestEstimate between calls, so the shown time does not rise
 * until it is reset.
 */
#include "titles/RemainingTime.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cmath>

namespace vq {

namespace {

QString remainingTimePiece(const char *text)
{
    return QCoreApplication::translate("vq::remainingTimeText", text);
}

} // namespace

QString remainingTimeText(double &bestEstimate, qint64 done, qint64 total, qint64 startTime,
                          qint64 startBytes)
{
    return remainingTimeTextAt(bestEstimate, done, total, startTime, startBytes,
                               QDateTime::currentMSecsSinceEpoch());
}

QString remainingTimeTextAt(double &bestEstimate, qint64 done, qint64 total, qint64 startTime,
                            qint64 startBytes, qint64 now)
{
    // Also keeps the divisor below above zero.
    if (total <= 0 || done - startBytes <= 0 || total - done <= 0)
        return QString();
    const qint64 elapsed = now - startTime;
    if (elapsed <= 499)
        return QString();
    // With 25 of 100 bytes done in 10000 ms from a start at 0, this gives 10000 * 75 / 25 = 30000
    // ms, shown as 30s.
    const double estimate = double(elapsed) * double(total - done) / double(done - startBytes);
    double t = bestEstimate;
    if (estimate <= bestEstimate) {
        bestEstimate = estimate;
        t = estimate;
    }
    // Beyond 2147483647 hours nothing sensible can be said.
    if (t > 7730941129200000.0)
        return QString();

    QString text = remainingTimePiece("Zbývá ");
    // The limits lie half a unit below 100 hours and 60 minutes, where rounding reaches the larger
    // unit: 3570000 ms is 59.5 minutes and reads "1hod 0min".
    if (t >= 358200000.0) {
        text += QString::number(std::llround(t / 3600000.0)) + remainingTimePiece(" hodin");
    } else if (t >= 3570000.0) {
        const qint64 minutes = std::llround(t / 60000.0);
        text += QString::number(minutes / 60) + remainingTimePiece("hod ")
                + QString::number(minutes % 60) + remainingTimePiece("min");
    } else {
        qint64 seconds = std::llround(t / 1000.0);
        // 200 seconds become 3min 20s; below a minute the minutes are left out.
        if (seconds / 60 != 0) {
            text += QString::number(seconds / 60) + remainingTimePiece("min ");
            seconds %= 60;
        }
        text += QString::number(seconds) + remainingTimePiece("s");
    }
    return text;
}

} // namespace vq
