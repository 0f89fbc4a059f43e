#include "util/RequestToken.h"

#include "util/PasswordDigest.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSettings>
#include <QVariant>

namespace vq {

const qint64 initialServerTimeOffset = 5400000;
QAtomicInteger<qint64> serverTimeOffset(initialServerTimeOffset);

const char *const requestTokenSaltKey = "requestTokenSalt";
const char *const defaultRequestTokenSalt = "Fv3Quorvel12";

QByteArray md5Hex(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex();
}

bool md5Matches(const QString &expectedDigest, const QString &text)
{
    return passwordMatchesDigest(expectedDigest, text);
}

void setServerTime(QString &time)
{
    time.replace(QLatin1Char(' '), QLatin1Char('T'));
    time.append(QLatin1Char('Z'));
    const QDateTime serverTime = QDateTime::fromString(time, Qt::ISODate);
    if (!serverTime.isValid())
        return;
    serverTimeOffset.storeRelaxed(serverTime.toMSecsSinceEpoch()
                                  - QDateTime::currentMSecsSinceEpoch());
}

QString requestTokenSalt()
{
    static const QRegularExpression saltPattern(QStringLiteral("^[A-Za-z0-9]{12}$"));
    const QSettings store(QStringLiteral("Quorvel"), QStringLiteral("Folvex"));
    const QString salt = store.value(QLatin1String(requestTokenSaltKey)).toString();
    if (saltPattern.match(salt).hasMatch())
        return salt;
    return QLatin1String(defaultRequestTokenSalt);
}

QString datedRequestTokenAt(const QString &userName, const QString &passwordDigest,
                            qint64 localMSecsSinceEpoch)
{
    const qint64 day = (localMSecsSinceEpoch + serverTimeOffset.loadRelaxed()) / 86400000;
    const QString date = QDate(1970, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd"));
    const QString input = requestTokenSalt() + userName + QLatin1Char('-')
        + passwordDigest.toUpper() + QLatin1Char('-') + date;
    return QString::fromLatin1(md5Hex(input)).toUpper();
}

QString datedRequestToken(const QString &userName, const QString &passwordDigest)
{
    return datedRequestTokenAt(userName, passwordDigest, QDateTime::currentMSecsSinceEpoch());
}

QString withoutRequestToken(const QString &url)
{
    static const QRegularExpression hashValue(QStringLiteral("([?&]hash=)[^&#]*"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString text = url;
    text.replace(hashValue, QStringLiteral("\\1***"));
    return text;
}

} // namespace vq
