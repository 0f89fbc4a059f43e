/*
 * Defines the logging category that failed title database reads report under.
 */
#include "titledb/TitleDbLog.h"

namespace vq {

Q_LOGGING_CATEGORY(lcTitleDb, "folvex.titledb")

} // namespace vq
