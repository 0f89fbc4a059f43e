#ifndef VQ_REMAININGTIME_H
#define VQ_REMAININGTIME_H

#include <QString>
#include <QtGlobal>

namespace vq {

// The text of the time a running download still needs ("Zbývá 3min 20s"),
// estimated from the bytes done since startTime (ms since the epoch), at
// which startBytes were done. Empty when no estimate can be given yet (less
// than 500 ms measured, nothing measured) or nothing remains. bestEstimate
// keeps the smallest estimate (ms) since the caller last reset it to the
// largest finite double; the text never shows more than that.
QString remainingTimeText(double &bestEstimate, qint64 done, qint64 total, qint64 startTime,
                          qint64 startBytes);
// The same at the given current time (ms since the epoch).
QString remainingTimeTextAt(double &bestEstimate, qint64 done, qint64 total, qint64 startTime,
                            qint64 startBytes, qint64 now);

} // namespace vq

#endif
