#include "items/ExtAppItem.h"

#include "items/IconItemClass.h"
#include "mainwindow/MainWindow.h"
#include "util/ItemIcons.h"

#include <QGraphicsSceneMouseEvent>
#include <QPixmap>

namespace vq {

QPixmap *ExtAppItem::otherUserIcon = nullptr;
QPixmap *ExtAppItem::currentUserIcon = nullptr;
QPixmap *ExtAppItem::noOwnerIcon = nullptr;

ExtAppItem::ExtAppItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFilePixmapItem(view_, row, parent_)
{
    updateToolTip();
    queueRendering();
}

ExtAppItem::~ExtAppItem() = default;

void ExtAppItem::initIcons()
{
    makeClassIcons<ExtAppItem>(QStringLiteral(":/general/resources/images/extapp.png"));
}

QPixmap ExtAppItem::plainIcon()
{
    return *iconExtApp();
}

QPixmap ExtAppItem::ownerPixmap() const
{
    return classOwnerIcon<ExtAppItem>(createdBy);
}

void ExtAppItem::addMenuEntries()
{
    addPropertiesEntry();
}

void ExtAppItem::doAction(bool force)
{
    if (!actionAllowed(force))
        return;
    // What the item opens is done by its own playing and opening routines.
}

void ExtAppItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void ExtAppItem::applyProp(const FileItem &row, bool save)
{
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void ExtAppItem::applyGeometry(FileItem &row, ExtAppItem *item, bool save)
{
    applyIconGeometry(row, item, save);
}

bool ExtAppItem::editRecord(FileItem &row, ExtAppItem *item)
{
    RecordEdit edit;
    edit.subfolder = QStringLiteral("ext");
    edit.lastFolder = &MainWindow::extAppFileDialogPath;
    edit.prefill = srcPrefill(row.src, 2);
    return editClassRecord(row, item, edit);
}

void ExtAppItem::editOwnRecord(FileItem &row)
{
    editRecord(row, this);
}

} // namespace vq
