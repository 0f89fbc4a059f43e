#ifndef VQ_PAGEMERGEITEMSRUN_H
#define VQ_PAGEMERGEITEMSRUN_H

#include "interchange/PageMerge.h"
#include "titledb/FileItem.h"

namespace vq {

// The state of one mergeItems call.
struct PageMerge::ItemsRun
{
    ImportVQBalancedSortTreePage s;
    ImportVQBalancedSortTreePage t;
    bool subPage = false;
    QList<FileItem> sourceItems;
    QList<FileItem> targetItems;
    QList<AuditItems> deletableGroups;
    QList<int> groupsOfDeleted;
    QHash<int, bool> groupAllowed;
    QHash<int, AuditItems> groupsToCreate;
    QHash<int, int> groupMap;
    QHash<int, QPair<QString, QByteArray>> plannedGroups;
    QHash<int, QPair<QString, QByteArray>> plannedAlbums;
    QList<int> processed;       // source ids of the items that passed the filter, in order
    QList<ItemIdRefs> idRefs;
    QList<GroupScriptRef> groupScripts;
    bool pageChanged = false;
};

} // namespace vq

#endif
