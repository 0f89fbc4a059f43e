// What the main window tells every open item detail window about changed,
// deleted and restored items, and whether the window may be brought forward
// again for the same content.
#include "player/detail/ShowItemDetail.h"

#include "items/GraphicsFileItem.h"
#include "player/detail/ShowItemDetailData.h"
#include "player/detail/ShowItemDetailEntry.h"
#include "player/detail/ShowItemDetailItems.h"
#include "player/detail/ShowItemDetailScene.h"
#include "player/detail/ShowItemDetailWVI.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsItem>

namespace vq {

namespace {

// Entries of this kind get no load() call in this file. The handlers empty their pixmap when the
// source or a colour changes, so they have to be told apart before each load().
bool isFormula(const ShowItemDetailData *data)
{
    return data->kind == 'm';
}

} // namespace

// A count above or below zero on one entry is enough to refuse, whether that item was deleted or
// its insertion undone. Entries without data are passed over, so a window holding only such
// entries can be reused.
bool ShowItemDetail::canBeReused() const
{
    for (const ShowItemDetailEntry *entry : entryList)
        if (entry->data && entry->data->removedCount != 0)
            return false;
    return true;
}

// The sign tells the cause: positive after deletions, negative after undone insertions. A result
// of 0 covers both a present item and an id that no entry holds.
int ShowItemDetail::removalCount(int id) const
{
    for (const ShowItemDetailEntry *entry : entryList)
        if (entry->data && entry->data->id == id && entry->data->removedCount != 0)
            return entry->data->removedCount;
    return 0;
}

// The list is separate but its pointers are the window's own entries, so callers change them in
// place and must not delete them. One item may be held by several entries.
QList<ShowItemDetailEntry *> ShowItemDetail::presentEntriesOf(int id) const
{
    QList<ShowItemDetailEntry *> found;
    for (ShowItemDetailEntry *entry : entryList)
        if (entry->data && entry->data->id == id && entry->data->removedCount == 0)
            found << entry;
    return found;
}

void ShowItemDetail::relayoutIfCurrent(ShowItemDetailEntry *entry)
{
    // Queuing delays mainProc until control is back in the event loop, so a handler finishes
    // updating its data before the layout reads it. The call goes by name, so mainProc must stay a
    // slot or invokable.
    if (entry == shownEntry)
        QMetaObject::invokeMethod(this, "mainProc", Qt::QueuedConnection);
}

// Both callers run this after load(), so the kind tested is the one in force by then.
void ShowItemDetail::dropTextView(ShowItemDetailEntry *entry)
{
    ShowItemDetailData *data = entry->data;
    if (data->kind == 't' && data->sceneItem) {
        delete data->sceneItem;
        // The entry's data outlives the graphics item; without this reset a second call would
        // delete the same pointer again.
        data->sceneItem = nullptr;
    }
    if (data->kind == 't') {
        entry->zoomed = false;
        entry->zoom = 1.0;
        // setZoom acts on the window, so a hidden entry only has its own stored zoom put back to
        // 1.0.
        if (entry == shownEntry)
            setZoom(1.0, false);
    }
}

// Only stores the value: nothing is loaded or laid out here, whereas itemReloaded() loads again
// when it finds a different type.
void ShowItemDetail::itemTypeChanged(int id, const QString &type)
{
    for (ShowItemDetailEntry *entry : presentEntriesOf(id))
        entry->data->type = type;
}

void ShowItemDetail::itemPreviewChanged(int id, bool home, const QString &prevImg)
{
    for (ShowItemDetailEntry *entry : presentEntriesOf(id)) {
        entry->data->home = home;
        entry->data->prevImg = prevImg;
        // A formula keeps its pixmap here, as a new preview image only needs to be stored for it.
        if (isFormula(entry->data))
            continue;
        entry->data->load();
        relayoutIfCurrent(entry);
    }
}

void ShowItemDetail::itemAlbumChanged(int id, int albumId)
{
    for (ShowItemDetailEntry *entry : presentEntriesOf(id)) {
        entry->data->albumId = albumId;
        if (entry == shownEntry)
            updateTitle();
        relayoutIfCurrent(entry);
    }
}

void ShowItemDetail::itemNameChanged(int id, const QString &name)
{
    for (ShowItemDetailEntry *entry : presentEntriesOf(id)) {
        entry->data->name = name;
        if (entry == shownEntry)
            updateTitle();
        relayoutIfCurrent(entry);
    }
}

void ShowItemDetail::itemSourceChanged(int id, bool home, const QString &src, const QString &highresImg)
{
    for (ShowItemDetailEntry *entry : presentEntriesOf(id)) {
        ShowItemDetailData *data = entry->data;
        data->home = home;
        data->src = src;
        data->highresImg = highresImg;
        if (isFormula(data)) {
            data->pixmap = QPixmap();
        } else {
            // The stored resolution is cleared before load(), so the value that belonged to the
            // previous source is not carried into it.
            data->resolution = 0;
            data->load();
            dropTextView(entry);
        }
        relayoutIfCurrent(entry);
    }
}

void ShowItemDetail::itemBrushColorChanged(int id, const QString &color)
{
    for (ShowItemDetailEntry *entry : presentEntriesOf(id)) {
        entry->data->brushColor = color;
        // Other kinds just remember the colour, with no load and no layout.
        if (isFormula(entry->data)) {
            entry->data->pixmap = QPixmap();
            relayoutIfCurrent(entry);
        }
    }
}

void ShowItemDetail::itemPenColorChanged(int id, const QString &color)
{
    for (ShowItemDetailEntry *entry : presentEntriesOf(id)) {
        entry->data->penColor = color;
        if (isFormula(entry->data)) {
            entry->data->pixmap = QPixmap();
            relayoutIfCurrent(entry);
        }
    }
}

void ShowItemDetail::itemReloaded(const FileItem &item)
{
    for (ShowItemDetailEntry *entry : presentEntriesOf(item.id)) {
        // An item with an empty type is taken as incomplete and replaced by the row read from the
        // title file. This happens inside the loop, so two matching entries mean two reads.
        const FileItem row = item.type.isEmpty() ? VarnelFile::getItem(item.id) : item;
        ShowItemDetailData *data = entry->data;
        // These comparisons must come before the assignments below; afterwards old and new would
        // be equal and no change would be seen.
        const bool files = data->home != row.home || data->src != row.src || data->highresImg != row.highresImg
                           || data->prevImg != row.prevImg;
        const bool named = data->albumId != row.albumId || data->name != row.name;
        const bool typed = data->type != row.type;
        data->type = row.type;
        data->home = row.home;
        data->src = row.src;
        data->highresImg = row.highresImg;
        data->prevImg = row.prevImg;
        data->albumId = row.albumId;
        data->name = row.name;
        data->brushColor = row.brushColor;
        data->penColor = row.penColor;
        if (isFormula(data)) {
            data->pixmap = QPixmap();
            relayoutIfCurrent(entry);
            continue;
        }
        // The costliest change decides. If only the name differs, files and typed are false and
        // named is true, so the title and layout are renewed without load(). If src differs, the
        // item is loaded again and a text view is dropped.
        if (files || typed) {
            data->resolution = 0;
            data->load();
            dropTextView(entry);
            relayoutIfCurrent(entry);
        } else if (named) {
            if (entry == shownEntry)
                updateTitle();
            relayoutIfCurrent(entry);
        }
    }
}

void ShowItemDetail::reloadItem(int id)
{
    const FileItem row = VarnelFile::getItem(id);
    // An id of 0 or less means no usable row, and the entries then keep their present values.
    // refreshItem() runs in either case, because a file's content can change while every stored
    // field stays equal.
    if (row.id > 0)
        itemReloaded(row);
    refreshItem(id);
}

void ShowItemDetail::refreshItem(int id)
{
    for (ShowItemDetailEntry *entry : qAsConst(entryList)) {
        if (entry->data && entry->data->id == id && entry->data->removedCount == 0 && !isFormula(entry->data)) {
            entry->data->load();
            // A removed item or a formula fails the test above and is still tried as a member of
            // an item list below.
            relayoutIfCurrent(entry);
        } else if (entry->items && entry->items->loaded && entry->items->ids.contains(id) && entry->scene) {
            bool found = false;
            const QList<QGraphicsItem *> shown = entry->scene->items();
            for (QGraphicsItem *item : shown) {
                // The scene also holds items of other classes, for which the cast gives null.
                auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
                if (fileItem && fileItem->id == id) {
                    fileItem->refresh();
                    found = true;
                }
            }
            if (!found) {
                // The list names this id but the scene has no graphics item for it, so refreshing
                // single items cannot help. The shown entry is filled again at once; a hidden one
                // is just left marked as not loaded.
                entry->items->loaded = false;
                if (entry == shownEntry)
                    entry->items->loadInto(entry->scene);
            }
        }
    }
}

// removedCount is a signed counter shared by the four handlers from here on: deletions count up
// from 0, undone insertions count down. Each handler skips entries on the other side of zero, so
// the two kinds of removal never cancel each other.
void ShowItemDetail::itemDeleted(int id)
{
    for (ShowItemDetailEntry *entry : qAsConst(entryList)) {
        if (!entry->data || entry->data->id != id || entry->data->removedCount < 0)
            continue;
        // The old value is compared, so only the step from 0 to 1 updates the window. A second
        // deletion goes from 1 to 2 silently, and it then takes two undos to bring the item back.
        if (entry->data->removedCount++ == 0) {
            updateNavigation();
            hidePencil();
        }
    }
}

void ShowItemDetail::itemDeleteUndone(int id)
{
    for (ShowItemDetailEntry *entry : qAsConst(entryList)) {
        if (!entry->data || entry->data->id != id || entry->data->removedCount <= 0)
            continue;
        // The new value is compared here: 2 to 1 leaves the item removed, 1 to 0 makes it present
        // again and renews the navigation.
        if (--entry->data->removedCount == 0)
            updateNavigation();
    }
}

void ShowItemDetail::itemInsertUndone(int id)
{
    for (ShowItemDetailEntry *entry : qAsConst(entryList)) {
        if (!entry->data || entry->data->id != id || entry->data->removedCount > 0)
            continue;
        // As with deletion the old value counts: 0 to -1 takes the item away, -1 to -2 changes
        // nothing visible.
        if (entry->data->removedCount-- == 0) {
            updateNavigation();
            hidePencil();
        }
    }
}

void ShowItemDetail::itemInsertRedone(int id)
{
    for (ShowItemDetailEntry *entry : qAsConst(entryList)) {
        if (!entry->data || entry->data->id != id || entry->data->removedCount >= 0)
            continue;
        // Going from -1 to 0 ends the removal; from -2 to -1 the item stays hidden.
        if (++entry->data->removedCount == 0)
            updateNavigation();
    }
}

} // namespace vq
