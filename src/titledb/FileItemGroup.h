#ifndef VQ_FILEITEMGROUP_H
#define VQ_FILEITEMGROUP_H

#include "titledb/AuditItems.h"

#include <QString>

namespace vq {

// The row of an item group (table item_groups) in memory. A default record
// has id -1 and is invisible until visible is set.
class FileItemGroup : public AuditItems
{
public:
    FileItemGroup() = default;
    // The stored group of that id on the open title's default connection;
    // the audit fields only when the row exists (the id is kept either way).
    explicit FileItemGroup(int groupId);

    void setId(int value) { id = value; }
    QString getName() const { return name; }
    void setName(const QString &value) { name = value; }
    int getLayer() const { return layer; }
    void setLayer(int value) { layer = value; }
    bool isVisible() const { return visible; }
    void setVisible(bool value) { visible = value; }
    bool isLocked() const { return locked; }
    void setLocked(bool value) { locked = value; }
    bool isDeactivated() const { return deactivated; }
    void setDeactivated(bool value) { deactivated = value; }
    void deactivate() { deactivated = true; }
    void activate() { deactivated = false; }
    QString getCreatedBy() const { return createdBy; }
    void setCreatedBy(const QString &value) { createdBy = value; }
    bool isIgnoreMove() const { return ignoreMove; }
    QString getScript() const { return script; }
    void setScript(const QString &value) { script = value; }

    QString name = QString(QLatin1String(""));
    int layer = 0;              // z value of the group
    bool visible = false;       // hidden is not 1
    bool locked = false;
    bool deactivated = false;
    bool ignoreMove = false;
    QString script;
};

} // namespace vq

#endif
