// Pasting copied page items from the item clipboard text onto the active page.

#include "titledb/VarnelFile.h"

#include "app/Prompts.h"
#include "interchange/RemapItemIdRefs.h"
#include "titledb/ClipboardText.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/RelocateFileRef.h"
#include "titledb/UnreadItemText.h"

#include <QDebug>
#include <QHash>
#include <QMap>
#include <QPolygonF>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

namespace vq {

namespace {

// What one paste gathers while it inserts the copies.
struct PasteCopies
{
    int firstId = -1;
    QMap<int, QList<int>> groupMembers;     // old group -> copies of its members, in order
    QHash<int, int> itemIds;                // old -> new, only when renumbering
    QHash<int, int> groupIds;
    QList<ItemIdRefs> refs;
    QList<GroupScriptRef> groupScripts;
};

// The copy moves by the offset: a polygon or polyline by its points, every
// other item (a path keeps "##PATH##" in its script) by left and top.
void pasteShift(FileItem &row, int offset)
{
    const bool polygon = row.type == itemkind::poly || row.type == itemkind::polyline;
    if (polygon && !row.script.startsWith(QLatin1String("##PATH##"))) {
        row.setRegionPolygon(row.regionPolygon().translated(offset, offset));
        return;
    }
    row.left += offset;
    row.top += offset;
}

// The items among the ids that have image-map rows: only their maps need
// copying. False when the statement failed.
bool pasteMappedItems(const QSqlDatabase &connection, const QList<int> &ids, QSet<int> &mapped)
{
    QStringList marks;
    for (int i = 0; i < ids.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query(connection);
    if (!query.prepare(QStringLiteral("select distinct image_id from image_maps\nwhere image_id in (%1);")
                           .arg(marks.join(QLatin1Char(',')))))
        return false;
    for (const int id : ids)
        query.addBindValue(id);
    if (!query.exec())
        return false;
    while (query.next())
        mapped.insert(query.value(0).toInt());
    return true;
}

// The texts too long to read that a paste left out, named once the paste
// is done: SQLite can copy such a text only by holding all of it, and its
// new row once more, in memory.
void tellUnreadTextsLeftOut(const QList<int> &unread)
{
    if (!unread.isEmpty())
        prompts::information(prompts::dialogParent(), UnreadItemText::title(), UnreadItemText::leftAsTheyWere(unread));
}

} // namespace

int VarnelFile::pasteFromClipboard(const QString &clipboard, int offset, bool renumber)
{
    // A failure of an earlier insert is not this paste's reason.
    insertFailure.clear();
    const QStringList parts = clipboard.split(QLatin1Char('\n'));
    if (parts.size() < 2)
        return -1;
    QString source = parts.first();
    if (source.endsWith(QLatin1Char('\r')))
        source.chop(1);
    if (source != fileName()) {
        qDebug("Clipboard restricted to one file");
        return -1;
    }
    const QList<int> ids = parseClipboardItemIds(clipboard, fileName());
    if (ids.isEmpty() || !database || !checkWritable())
        return -1;

    // Bringing files over may run an event loop: no autosave in the middle.
    TitleBusyGuard busy(this);
    QSqlQuery control(*database);
    TitleSavepoint step(control, QStringLiteral("paste"));
    // A write the title refused (a full disk): its reason for the caller's
    // message, read before the rollback makes SQLite forget it.
    auto failed = [&]() {
        if (insertFailure.isEmpty())
            insertFailure = refusedWriteReason();
        return -1;
    };
    if (!step.ok())
        return failed();

    QSet<int> mapped;
    if (!pasteMappedItems(*database, ids, mapped))
        return failed();
    // The rows as they are now; one gone since it was copied is left out,
    // and so is one whose text was too long to read (the record holds none)
    // and the user is told so.
    QHash<int, FileItem> rows;
    for (const FileItem &row : readItemsByIds(ids))
        rows.insert(row.id, row);
    QList<int> unread;
    PasteCopies copies;
    for (const int oldId : ids) {
        if (!rows.contains(oldId))
            continue;
        if (rows.value(oldId).srcUnread) {
            unread.append(oldId);
            continue;
        }
        FileItem row = rows.value(oldId);
        if (offset != 0)
            pasteShift(row, offset);
        relocateFileRef(row);
        const int oldGroup = row.groupId;
        const int newId = insertItem(row, -1, nullptr, nullptr);
        if (newId <= 0)
            return failed();
        if (copies.firstId == -1)
            copies.firstId = newId;
        if (renumber) {
            copies.itemIds.insert(oldId, newId);
            row.appendIdRefs(copies.refs, newId, QString());
        }
        if (mapped.contains(oldId) && !copyImageMap(oldId, newId))
            return failed();
        if (oldGroup > 0)
            copies.groupMembers[oldGroup].append(newId);
    }
    if (copies.firstId == -1) {
        tellUnreadTextsLeftOut(unread);
        return -1;
    }

    for (auto group = copies.groupMembers.cbegin(); group != copies.groupMembers.cend(); ++group) {
        const QString script = getGroupScript(group.key());
        const int newGroup = createGroup(group.value(), newItemLayer, groupDeactivated(group.key()),
                                         groupIgnoreMove(group.key()), getGroupName(group.key()), script);
        if (newGroup <= 0)
            return failed();
        if (renumber) {
            copies.groupIds.insert(group.key(), newGroup);
            if (!script.isEmpty())
                copies.groupScripts.append({newGroup, QString(), script});
        }
    }
    if (renumber
        && !remapItemIdRefs(copies.refs, copies.groupScripts, copies.itemIds, copies.groupIds, this))
        return failed();
    if (!step.finish())
        return failed();
    tellUnreadTextsLeftOut(unread);
    return copies.firstId;
}

} // namespace vq
