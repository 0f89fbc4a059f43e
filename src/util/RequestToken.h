#ifndef VQ_REQUESTTOKEN_H
#define VQ_REQUESTTOKEN_H

#include <QAtomicInteger>
#include <QByteArray>
#include <QString>

namespace vq {

// Milliseconds to add to the local clock to get the web service's clock.
// Starts at initialServerTimeOffset (one and a half hours); replaced by every
// valid setServerTime.
extern const qint64 initialServerTimeOffset;
extern QAtomicInteger<qint64> serverTimeOffset;

// The settings key of the salt shared with the web service, and its default.
extern const char *const requestTokenSaltKey;
extern const char *const defaultRequestTokenSalt;

// The 32 lower-case hexadecimal digits of the MD5 of the text's UTF-8 bytes.
QByteArray md5Hex(const QString &text);
// True when md5Hex of the text equals the expected digest (case-sensitive).
bool md5Matches(const QString &expectedDigest, const QString &text);
// Takes a service time "yyyy-MM-dd HH:mm:ss" as UTC (the blank becomes "T"
// and "Z" is appended, in the caller's string) and, when it reads as a valid
// time, sets serverTimeOffset to it minus the local clock.
void setServerTime(QString &time);
// The salt: the settings value of requestTokenSaltKey when it is 12 ASCII
// letters and digits, otherwise the default.
QString requestTokenSalt();
// The token that signs web-service requests: the upper-case hex MD5 of the
// salt, the user name, "-", the upper-cased password digest, "-" and the
// date "yyyyMMdd" on the service's clock.
QString datedRequestToken(const QString &userName, const QString &passwordDigest);
// The same for a given moment (milliseconds since the epoch, local clock).
QString datedRequestTokenAt(const QString &userName, const QString &passwordDigest,
                            qint64 localMSecsSinceEpoch);
// The URL or text with the value of every "hash=" query item replaced by
// "***", for anything that writes addresses to a log or a message.
QString withoutRequestToken(const QString &url);

} // namespace vq

#endif
