#include "titledb/SyncId.h"

#include "util/TextFunctions.h"

#include <QCoreApplication>
#include <QDateTime>

namespace vq {

namespace {

// Raised by 65536 for every new id; the low 16 bits of an id's number hold
// the millisecond, the bits above it this counter.
qint64 syncIdCounter = 0;

} // namespace

QByteArray makeSyncIdPrefix()
{
    const quint64 p = quint64(QCoreApplication::applicationPid());
    const quint64 t = quint64(QDateTime::currentMSecsSinceEpoch());
    const quint64 h = ((p >> 48) ^ (p >> 32) ^ p ^ (p >> 16)) & 0xffffu;
    quint64 v = h | (t << 16);
    QByteArray prefix;
    prefix.reserve(8);
    for (int i = 0; i < 8; ++i) {
        prefix.append(char(v % 127 + 1));
        v /= 127;
    }
    return prefix;
}

const QByteArray syncIdPrefix = makeSyncIdPrefix();

QByteArray newSyncId()
{
    // Unsigned arithmetic: the counter runs through the negative range
    // before it comes back to 0, which is skipped.
    syncIdCounter = qint64(quint64(syncIdCounter) + 65536u);
    if (syncIdCounter == 0)
        syncIdCounter = 65536;
    const quint64 t = quint64(QDateTime::currentMSecsSinceEpoch());
    quint64 v = quint64(syncIdCounter) | (t & 65535u);

    QByteArray id = syncIdPrefix;
    id.reserve(8 + 10);
    for (;;) {
        id.append(char(v % 127 + 1));
        v /= 127;
        if (v == 0)
            break;
        if (v == 127) {
            id.append(char(1));
            break;
        }
    }
    return id;
}

QString syncIdValue(const QByteArray &id)
{
    const QByteArray bytes = id.isEmpty() ? newSyncId() : id;
    const int end = bytes.indexOf('\0');
    return QString::fromLatin1(bytes.constData(), end < 0 ? bytes.size() : end);
}

QString syncIdText(const QByteArray &id)
{
    return escapeSqlQuotes(syncIdValue(id));
}

QByteArray derivedSyncId(int id, const QString &createdOn)
{
    const QDateTime time = QDateTime::fromString(createdOn, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!time.isValid())
        return QByteArray();
    return QByteArray::number(id) + '@' + time.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1();
}

} // namespace vq
