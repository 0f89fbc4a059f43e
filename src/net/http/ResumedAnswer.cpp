/*
 * Decides from the status and the Content-Range header whether an answer can be appended to a
 * partial file, refusing whatever does not parse.
 */
#include "net/http/ResumedAnswer.h"

namespace vq {

ResumedAnswer resumedAnswer(int httpStatus, const QByteArray &contentRange, qint64 partialSize)
{
    if (httpStatus == 200)
        return ResumedAnswer::WholeFile;
    if (httpStatus != 206)
        return ResumedAnswer::Unusable;
    // "bytes 100-199/200" or "bytes 100-199/*".
    const QByteArray range = contentRange.trimmed();
    if (!range.startsWith("bytes "))
        return ResumedAnswer::Unusable;
    const QByteArray span = range.mid(6).trimmed();
    const int dash = span.indexOf('-');
    const int slash = span.indexOf('/');
    if (dash < 1 || slash < dash)
        return ResumedAnswer::Unusable;
    bool firstOk = false;
    bool lastOk = false;
    const qint64 first = span.left(dash).toLongLong(&firstOk);
    const qint64 last = span.mid(dash + 1, slash - dash - 1).toLongLong(&lastOk);
    if (!firstOk || !lastOk || first != partialSize || last < first)
        return ResumedAnswer::Unusable;
    const QByteArray total = span.mid(slash + 1);
    if (total != "*") {
        bool totalOk = false;
        // The last position counts from 0, so the total must exceed it: with partialSize 100,
        // "100-199/200" continues, "100-199/199" does not.
        if (total.toLongLong(&totalOk) <= last || !totalOk)
            return ResumedAnswer::Unusable;
    }
    return ResumedAnswer::Continues;
}

} // namespace vq
