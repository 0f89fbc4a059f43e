#include "titledb/AuditItems.h"

#include "titledb/RecordDump.h"
#include "util/TextFunctions.h"

namespace vq {

QDateTime AuditItems::lastChange() const
{
    QString changed = updatedOn.isEmpty() ? createdOn : updatedOn;
    return dateTimeFromIso(changed);
}

bool AuditItems::changedBetween(const QDateTime &from, const QDateTime &to) const
{
    const QDateTime changed = lastChange();
    return from <= changed && changed <= to;
}

bool AuditItems::createdAndChangedBetween(const QDateTime &from, const QDateTime &to) const
{
    QString created = createdOn;
    return dateTimeFromIso(created) > from && lastChange() < to;
}

bool AuditItems::isSameRow(const AuditItems &other) const
{
    if (createdBy != other.createdBy)
        return false;
    if (!syncId.isEmpty())
        return syncId == other.syncId;
    return other.syncId.isEmpty() && id == other.id && createdOn == other.createdOn;
}

void AuditItems::dump() const
{
    const int width = 22;
    dumpRecordField("AuditItems::id", width, id);
    dumpRecordField("AuditItems::createdBy", width, createdBy);
    dumpRecordField("AuditItems::createdOn", width, createdOn);
    dumpRecordField("AuditItems::updatedOn", width, updatedOn);
    dumpRecordField("AuditItems::syncId", width, syncId);
}

namespace {

// The two decimal digits at the position, -1 when they are not digits.
int auditTwoDigits(const QString &text, int at)
{
    const QChar high = text.at(at);
    const QChar low = text.at(at + 1);
    if (high < QLatin1Char('0') || high > QLatin1Char('9') || low < QLatin1Char('0')
        || low > QLatin1Char('9'))
        return -1;
    return (high.unicode() - '0') * 10 + (low.unicode() - '0');
}

} // namespace

QByteArray fallbackSyncId(int id, const QString &createdOn)
{
    QByteArray key;
    if (!createdOn.isEmpty()) {
        const QString &t = createdOn;
        if (t.length() != 19 || t.at(0) != QLatin1Char('2') || t.at(1) != QLatin1Char('0')
            || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-')
            || t.at(10) != QLatin1Char(' ') || t.at(13) != QLatin1Char(':')
            || t.at(16) != QLatin1Char(':'))
            return QByteArray();
        const int yy = auditTwoDigits(t, 2);
        const int month = auditTwoDigits(t, 5);
        const int day = auditTwoDigits(t, 8);
        const int hh = auditTwoDigits(t, 11);
        const int mm = auditTwoDigits(t, 14);
        const int ss = auditTwoDigits(t, 17);
        if (yy < 0 || month < 1 || month > 12 || day < 1 || day > 31 || hh < 0 || mm < 0
            || ss < 0)
            return QByteArray();
        const int f = day + 372 * yy + 31 * month - 32;
        if (f > 16128)
            return QByteArray();
        key.append(char(f / 127 + 1));
        key.append(char(f % 127 + 1));
        key.append(char(hh + 1));
        key.append(char(mm + 1));
        key.append(char(ss + 1));
    }
    unsigned int a = static_cast<unsigned int>(id);
    for (;;) {
        key.append(char(a % 127 + 1));
        a /= 127;
        if (a == 0)
            break;
        if (a == 127) {
            key.append(char(1));
            break;
        }
    }
    return key;
}

} // namespace vq
