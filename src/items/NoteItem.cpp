/*
 * Gives a note its icon, its menu and its text editor. The icons are shared by the whole class, so
 * initIcons() has to run before they are used. Property changes from applyProp() pass through
 * applyGeometry(), while the dialog goes through editRecord(); the text itself changes only in
 * editHtml().
 */
#include "items/NoteItem.h"

#include "items/IconItemClass.h"
#include "editors/HtmlEdit.h"
#include "app/Prompts.h"
#include "titledb/UnreadItemText.h"
#include "titledb/VarnelFile.h"
#include "util/ItemIcons.h"

#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPixmap>

namespace vq {

QPixmap *NoteItem::otherUserIcon = nullptr;
QPixmap *NoteItem::currentUserIcon = nullptr;
QPixmap *NoteItem::noOwnerIcon = nullptr;

NoteItem::NoteItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFilePixmapItem(view_, row, parent_)
{
    updateToolTip();
    queueRendering();
}

NoteItem::~NoteItem() = default;

void NoteItem::initIcons()
{
    makeClassIcons<NoteItem>(QStringLiteral(":/general/resources/images/note.png"));
}

QPixmap NoteItem::plainIcon()
{
    return *iconNote();
}

QPixmap NoteItem::ownerPixmap() const
{
    return classOwnerIcon<NoteItem>(createdBy);
}

void NoteItem::addMenuEntries()
{
    if (menuEntriesAdded)
        return;
    // The menu belongs to the item and the guard above keeps a later call from adding the entries
    // twice.
    QMenu *entries = contextMenu();
    entries->addAction(tr("Upravit..."), this, &NoteItem::editHtml);
    entries->addSeparator();
    addPropertiesEntry();
}

void NoteItem::editHtml()
{
    // A note too long to read would open empty and be stored so.
    if (srcUnread) {
        prompts::warning(prompts::dialogParent(), UnreadItemText::title(), UnreadItemText::refusal(id));
        return;
    }
    HtmlEdit editor(src, HtmlEdit::isPlainText(src), prompts::dialogParent());
    // Only an accepted dialog with a changed text writes anything; the item's own src is updated
    // even when no title is open.
    if (execDialog(&editor) == 1 && !editor.isUnchanged()) {
        src = editor.html();
        if (openTitle)
            openTitle->setItemSrc(id, home ? 1 : 0, src);
    }
}


void NoteItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void NoteItem::applyProp(const FileItem &row, bool save)
{
    // The row is copied because applyGeometry() takes one it may change.
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void NoteItem::applyGeometry(FileItem &row, NoteItem *item, bool save)
{
    applyIconGeometry(row, item, save);
}

bool NoteItem::editRecord(FileItem &row, NoteItem *item)
{
    return editClassRecord(row, item, RecordEdit());
}

void NoteItem::editOwnRecord(FileItem &row)
{
    editRecord(row, this);
}

} // namespace vq

#include "moc_NoteItem.cpp"
