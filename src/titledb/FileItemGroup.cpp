/*
 * Loads one group's record by asking VarnelFile for each field separately.
 */
#include "titledb/FileItemGroup.h"

#include "titledb/VarnelFile.h"

namespace vq {

FileItemGroup::FileItemGroup(int groupId)
{
    id = groupId;
    name = VarnelFile::getGroupName(groupId);
    layer = VarnelFile::groupLayer(groupId);
    visible = VarnelFile::groupVisible(groupId);
    locked = VarnelFile::groupLocked(groupId);
    deactivated = VarnelFile::groupDeactivated(groupId);
    ignoreMove = VarnelFile::groupIgnoreMove(groupId);
    script = VarnelFile::getGroupScript(groupId);
    // Read into a separate object, so that a failed read leaves the base part, the id included, as
    // it was set above.
    AuditItems audit;
    if (VarnelFile::readAudit(audit, groupId, QStringLiteral("item_groups")))
        static_cast<AuditItems &>(*this) = audit;
}

} // namespace vq
