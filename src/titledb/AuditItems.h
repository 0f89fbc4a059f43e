#ifndef VQ_AUDITITEMS_H
#define VQ_AUDITITEMS_H

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace vq {

// The audit fields that every title row carries: row id, owner, creation and
// change times and the synchronisation key. A plain value record, also the
// base of the item and group records.
class AuditItems
{
public:
    // The time of the last change: updatedOn when it is not empty, else
    // createdOn; invalid when the text is no date-time.
    QDateTime lastChange() const;
    // from <= lastChange <= to.
    bool changedBetween(const QDateTime &from, const QDateTime &to) const;
    // createdOn lies after from and lastChange before to (both strict).
    bool createdAndChangedBetween(const QDateTime &from, const QDateTime &to) const;
    // The two records describe the same row of two title files: same owner,
    // and the same synchronisation key, or (both without key) the same id and
    // creation time. A record with a key never matches one without.
    bool isSameRow(const AuditItems &other) const;
    // One debug message per audit field.
    void dump() const;

    int id = -1;            // -1: not stored yet
    QString createdBy;      // login of the creator; empty = anonymous
    QString createdOn;      // yyyy-MM-dd HH:mm:ss
    QString updatedOn;      // same form; empty when never changed
    QByteArray syncId;      // bytes 1 to 127
};

// The synchronisation key that stands in for sync_id where a row has none:
// five bytes of the creation time (when given, 20yy-MM-dd hh:mm:ss) and the
// id in base-127 digits, least significant first, each digit plus 1. The
// empty key for a creation time of another form or out of range.
QByteArray fallbackSyncId(int id, const QString &createdOn);

// Index of the last element that describes the same row as the record,
// searching from the end; -1 when none.
template <typename Record>
int lastIndexOfSameRow(const AuditItems &record, const QList<Record> &list)
{
    for (int i = list.size() - 1; i >= 0; --i) {
        if (record.isSameRow(list.at(i)))
            return i;
    }
    return -1;
}

// Index of the last element with that id, searching from the end; -1 when none.
template <typename Record>
int lastIndexOfId(const QList<Record> &list, int id)
{
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list.at(i).id == id)
            return i;
    }
    return -1;
}

} // namespace vq

#endif
