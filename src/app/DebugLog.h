#ifndef VQ_DEBUGLOG_H
#define VQ_DEBUGLOG_H

#include <QString>

namespace vq {

// The diagnostic log, on when the INI key "debug" is exactly "1": entries go
// to the file named by "debugFile", or debug.log in the application folder.
// Each entry starts with a line of the date, time and build string.
bool debugLog(const QString &text);
// A line without a header, after an entry written with debugLog.
void debugLogRaw(const QString &text);
// text with the value of every "hash" parameter (the request token) and of
// every password field replaced by "***": key=value and key: value pairs, also
// with the key quoted as JSON writes it ("hash":"..."), pairs percent-encoded
// inside another address ("hash%3D..."), XML elements named like passwd or
// password, and the password of an address's user part; both writers above
// pass their text through it.
QString redactSecrets(const QString &text);
// The log file name, empty when logging is off (the INI file is read once).
QString debugLogFileName();

} // namespace vq

#endif
