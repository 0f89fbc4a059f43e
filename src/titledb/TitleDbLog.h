#ifndef VQ_TITLEDBLOG_H
#define VQ_TITLEDBLOG_H

#include <QLoggingCategory>

namespace vq {

// Reads of a title database that failed where the caller only sees "no row"
// (QT_LOGGING_RULES="folvex.titledb.warning=true" and the like).
Q_DECLARE_LOGGING_CATEGORY(lcTitleDb)

} // namespace vq

#endif
