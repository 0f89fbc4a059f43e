#ifndef VQ_REMAPITEMIDREFS_H
#define VQ_REMAPITEMIDREFS_H

#include "titledb/FileItem.h"

#include <QHash>
#include <QList>
#include <QString>

class QSqlDatabase;

namespace vq {

class VarnelFile;

// The script of a group made while rows were copied, whose ids are rewritten
// once every copy exists.
struct GroupScriptRef
{
    int id = -1;        // id of the new group
    QString owner;      // user the rewritten script is saved as; empty = current user
    QString script;
};

// Rewrites the item and group ids inside the texts of copied rows through
// the maps of old to new ids and stores every text that changed with the
// title's setters (a script item's src, any other item's script, the snap
// accept and revoke texts, group scripts), each as its owner when one is
// named. The records are taken last to first. Writes go to the connection
// given, else to the title's own. False as soon as a write was refused or
// failed; what was written before stays for the caller to keep or roll back.
bool remapItemIdRefs(const QList<ItemIdRefs> &refs, const QList<GroupScriptRef> &groupScripts,
                     const QHash<int, int> &itemIds, const QHash<int, int> &groupIds, VarnelFile *title,
                     QSqlDatabase *db = nullptr);

// A snap text "mark:id": the id after the first colon becomes its new id
// through the map (an id the map does not hold stays). Any other text, and a
// rest that is not one decimal id (several ids, blanks, nothing), stays as
// it is. True when the text changed.
bool remapIdAfterColon(QString &text, const QHash<int, int> &itemIds);

} // namespace vq

#endif
