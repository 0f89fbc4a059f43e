// What the web service adds to a page: the current user's notes, made into
// objects by the item factory, and the blocks a teacher laid over the page.
#include "titledb/VarnelFile.h"

#include "items/GraphicsFileItem.h"
#include "scene/FreeHandScene.h"
#include "titledb/AuditItems.h"
#include "titledb/FilePage.h"
#include "titledb/ItemKinds.h"
#include "titledb/SyncId.h"
#include "titledb/WindowState.h"
#include "util/LinkText.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QPointF>

namespace vq {

namespace {

// A size given in the styles ("width: 120px"), when it is a number above 0.
void serverNotesStyleSize(const QString &part, const QString &prefix, int &size)
{
    // The caller passes the part trimmed and in lower case, so "max-width: 90px" does not match
    // "width:". Whenever the text gives no usable number, size keeps the value it came with.
    if (!part.startsWith(prefix))
        return;
    QString rest = part.mid(prefix.size());
    if (rest.endsWith(QLatin1String("px")))
        rest.chop(2);
    bool ok = false;
    // "120px" gives 120; "50%" and "12.5px" are no whole numbers and are passed over.
    const int value = rest.trimmed().toInt(&ok, 10);
    if (ok && value > 0)
        size = value;
}

// Reads "10,20" as the point (10, 20). A missing or non-numeric coordinate becomes 0, since
// value() yields an empty text past the end of the list.
QPoint serverNotesPoint(const QString &text)
{
    const QStringList xy = text.split(QLatin1Char(','));
    return QPoint(xy.value(0).trimmed().toInt(), xy.value(1).trimmed().toInt());
}

} // namespace

// Builds a temporary row for each accepted note and hands it to createItem, as for other items.
// Unless unfiltered is set, an empty allowedOwners lets no note through.
void VarnelFile::addServerNotes(QGraphicsScene *scene, int pageId, const QStringList &allowedOwners,
                                bool unfiltered)
{
    if (!scene)
        return;
    const FileUser user = windowstate::currentUser();
    // An empty login, or "anonymous" in any letter case, asks for the notes of user 0.
    const int userId = !user.login.isEmpty() && user.login.toLower() != QLatin1String("anonymous") ? user.id : 0;
    const QList<ServerNote> notes = notesOfUserOnPage(userId, pageId);
    for (const ServerNote &note : notes) {
        if (!unfiltered && !allowedOwners.contains(note.owner))
            continue;
        // Ids are negated below, so a negative one would come out as a positive row id.
        if (note.id < 0)
            continue;
        FileItem row;
        row.type = note.type;
        row.width = 32;
        row.height = 32;
        // A text note becomes a note object that keeps the 32 by 32 size; its styles are taken
        // whole as the pen colour, not parsed for sizes.
        if (note.type == itemkind::text) {
            row.type = itemkind::note;
            row.prevImg = QStringLiteral("N");
            row.penColor = note.styles;
        } else if (note.type == itemkind::note || note.type == itemkind::link) {
            row.prevImg = note.prevImg;
            const QStringList parts = note.styles.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            // " Width: 40PX" is normalised to "width: 40px" and sets 40. When a property is
            // repeated, its last valid value wins.
            for (const QString &each : parts) {
                const QString part = each.trimmed().toLower();
                serverNotesStyleSize(part, QStringLiteral("width:"), row.width);
                serverNotesStyleSize(part, QStringLiteral("height:"), row.height);
            }
        } else {
            continue;
        }
        row.id = -note.id;
        row.pgId = pageId;
        row.left = note.posX;
        row.top = note.posY;
        row.src = note.src;
        row.layer = 60;
        row.name = note.name;
        row.visible = true;
        row.locked = true;
        FileItem working = row;
        QGraphicsItem *object = createItem(scene, working);
        if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(object))
            fileItem->suspendCount = 1;
    }
}

void VarnelFile::addTeacherBlocks(FreeHandScene *scene, int pageId)
{
    if (!scene)
        return;
    const QList<TeacherBlock> blocks = windowstate::blocks();
    if (blocks.isEmpty())
        return;
    const QFileInfo file(fileName());
    // Blocks name their title by folder and file: "/x/Title/a.db" gives "Title/a.db".
    const QString resource = file.dir().dirName() + QLatin1Char('/') + file.fileName();
    const QString teacher = windowstate::selectedTeacher();
    QByteArray pageSyncId;
    for (const TeacherBlock &block : blocks) {
        if (block.resource != resource || block.teacher != teacher)
            continue;
        // Looked up only once a block matches the title and teacher, then kept for the remaining
        // blocks.
        if (pageSyncId.isEmpty()) {
            if (const FilePage *page = pageById(pageId))
                pageSyncId = page->syncId;
            // A page without a stored sync id gets one derived from its id and creation time,
            // provided its audit data can be read.
            if (pageSyncId.isEmpty()) {
                AuditItems audit;
                if (readAudit(audit, pageId, QStringLiteral("pages")))
                    pageSyncId = derivedSyncId(pageId, audit.createdOn);
            }
        }
        if (encodeLinkText(pageSyncId) != block.syncId)
            continue;
        // The corners come first and third; a region of fewer points has no
        // opposite corner and shows nothing.
        const QStringList points = block.region.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (points.size() < 3)
            continue;
        const QPoint from = serverNotesPoint(points.at(0));
        const QPoint to = serverNotesPoint(points.at(2));
        // For "10,10;50,10;50,40;10,40" the corners passed are (10, 10) and (49, 39).
        QGraphicsItem *picture = scene->drawRect(from, to - QPoint(1, 1), QStringLiteral("#00000000"), 0,
                                                 QStringLiteral("#77000000"), 0);
        if (picture)
            picture->setZValue(111);
    }
}

} // namespace vq
