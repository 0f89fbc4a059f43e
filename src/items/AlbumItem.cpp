#include "items/AlbumItem.h"

#include "app/AppWindow.h"
#include "items/IconItemClass.h"
#include "player/PreviewDock.h"
#include "player/previews/AlbumPreview.h"
#include "player/previews/AlbumPreviewData.h"
#include "player/previews/SlideShowInstance.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/ItemIcons.h"

#include <QGraphicsSceneMouseEvent>
#include <QPixmap>

namespace vq {

QPixmap *AlbumItem::otherUserIcon = nullptr;
QPixmap *AlbumItem::currentUserIcon = nullptr;
QPixmap *AlbumItem::noOwnerIcon = nullptr;

AlbumItem::AlbumItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFilePixmapItem(view_, row, parent_)
{
    updateToolTip();
    queueRendering();
}

AlbumItem::~AlbumItem() = default;

void AlbumItem::initIcons()
{
    makeClassIcons<AlbumItem>(QStringLiteral(":/general/resources/images/album.png"));
}

QPixmap AlbumItem::plainIcon()
{
    return QPixmap(QStringLiteral(":/general/resources/images/album.png"));
}

QPixmap AlbumItem::ownerPixmap() const
{
    return classOwnerIcon<AlbumItem>(createdBy);
}

void AlbumItem::addMenuEntries()
{
    addPropertiesEntry();
}

void AlbumItem::doAction(bool force)
{
    if (!actionAllowed(force) || !appwindow::exists())
        return;
    const bool existed = PreviewDock::exists();
    const FileItem stored = VarnelFile::getItem(id);
    PreviewDock *dock = PreviewDock::showAlbum(appwindow::mainWindow(), stored.id == id ? stored.albumId : albumId);
    const AlbumPreview *album = dock ? dock->albumPreview() : nullptr;
    if (!album)
        return;
    // The slide show starts at the album's first picture; a dock made for
    // it goes when it ends.
    for (const AlbumPreviewData *entry : album->entries()) {
        if (entry->type == itemkind::image) {
            SlideShowInstance::showAlbumEntry(entry);
            SlideShowInstance::setOpenedFromAlbumItem(!existed);
            return;
        }
    }
}

void AlbumItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void AlbumItem::applyProp(const FileItem &row, bool save)
{
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void AlbumItem::applyGeometry(FileItem &row, AlbumItem *item, bool save)
{
    const bool resized = item && (row.width != item->width || row.height != item->height);
    applyIconGeometry(row, item, save);
    // The icon is drawn at the new width with its picture's proportions,
    // while the row copy keeps the height that was asked for.
    if (resized) {
        item->width = row.width;
        item->height = row.height;
    }
}

bool AlbumItem::editRecordProp(FileItem &row, AlbumItem *item)
{
    RecordEdit edit;
    // A picture file chosen from the title's pictures lies in the copy that
    // is being edited: the album goes where its picture is.
    edit.beforePicture = [](ItemProp &, FileItem &edited, int r) {
        if (r < 0)
            edited.home = titlecontext::homeMode != 0;
    };
    return editClassRecord(row, item, edit);
}

void AlbumItem::editOwnRecord(FileItem &row)
{
    editRecordProp(row, this);
}

} // namespace vq
