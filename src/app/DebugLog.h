#ifndef VQ_DEBUGLOG_H
#define VQ_DEBUGLOG_H

#include "app/SecretRedaction.h"

#include <QString>

namespace vq {

// The diagnostic log, on when the INI key "debug" is exactly "1": entries go
// to the file named by "debugFile", or debug.log in the application folder.
// Each entry starts with a line of the date, time and build string.
bool debugLog(const QString &text);
// A line without a header, after an entry written with debugLog. Both
// write their text as redactSecrets leaves it.
void debugLogRaw(const QString &text);
// The log file name, empty when logging is off (the INI file is read once).
QString debugLogFileName();

} // namespace vq

#endif
