#ifndef VQ_RESUMEDANSWER_H
#define VQ_RESUMEDANSWER_H

#include <QByteArray>

namespace vq {

// What the answer to a request with "Range: bytes=<partial size>-" carries.
enum class ResumedAnswer {
    Continues,   // 206 whose Content-Range starts at the partial size: append
    WholeFile,   // 200: the whole file from its first byte; start the file over
    Unusable     // anything else (another range, no range): start over, ask again without Range
};

// The one check of every resumed download in the program: only a 206 answer
// whose Content-Range "bytes S-E/T" starts at partialSize continues the
// partial file.
ResumedAnswer resumedAnswer(int httpStatus, const QByteArray &contentRange, qint64 partialSize);

} // namespace vq

#endif
