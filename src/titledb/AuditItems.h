#ifndef VQ_AUDITITEMS_H
#define VQ_AUDITITEMS_H

#include <QByteArray>
#include <QString>

namespace vq {

// The audit fields that every title row carries: row id, owner, creation and
// change times and the synchronisation key. A plain value record.
class AuditItems
{
public:
    int id = -1;            // -1: not stored yet
    QString createdBy;      // login of the creator; empty = anonymous
    QString createdOn;      // yyyy-MM-dd HH:mm:ss
    QString updatedOn;      // same form; empty when never changed
    QByteArray syncId;      // bytes 1 to 127
};

} // namespace vq

#endif
