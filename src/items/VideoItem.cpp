/*
 * Shows a video file as an icon, hands it over for opening and edits its row. Editing from the
 * item and editing by id meet in editRecordProp, which describes the video case in a MediaEdit and
 * leaves the dialog work to editMediaRecord.
 */
#include "items/VideoItem.h"

#include "app/Prompts.h"
#include "items/IconItemClass.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/VarnelFile.h"
#include "util/ItemIcons.h"
#include "net/MirrorUtils.h"

#include <QGraphicsSceneMouseEvent>
#include <QPixmap>

namespace vq {

QPixmap *VideoItem::otherUserIcon = nullptr;
QPixmap *VideoItem::currentUserIcon = nullptr;
QPixmap *VideoItem::noOwnerIcon = nullptr;

VideoItem::VideoItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFilePixmapItem(view_, row, parent_)
{
    updateToolTip();
    queueRendering();
}

VideoItem::~VideoItem() = default;

void VideoItem::initIcons()
{
    makeClassIcons<VideoItem>(QStringLiteral(":/general/resources/images/video.png"));
}

QPixmap VideoItem::plainIcon()
{
    return *iconVideo();
}

QPixmap VideoItem::ownerPixmap() const
{
    return classOwnerIcon<VideoItem>(createdBy);
}

void VideoItem::addMenuEntries()
{
    addPropertiesEntry();
}

void VideoItem::doAction(bool force)
{
    if (!actionAllowed(force))
        return;
    // The item's home flag, source and author go along together, and MirrorUtils does the opening.
    MirrorUtils::decodeMirrorOpenUrl(home, src, createdBy);
}

void VideoItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void VideoItem::applyProp(const FileItem &row, bool save)
{
    // The copy takes the changes applyGeometry may make to its row, since the caller's row is
    // const.
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void VideoItem::applyGeometry(FileItem &row, VideoItem *item, bool save)
{
    applyIconGeometry(row, item, save);
}

bool VideoItem::editRecordProp(FileItem &row, VideoItem *item)
{
    MediaEdit edit;
    edit.subfolder = QStringLiteral("video");
    edit.lastFolder = &prompts::videoFileDialogPath();
    edit.filter = tr("Video soubory (*.avi *.AVI *.mpg *.MPG)");
    edit.fixedRefPoint = 4;
    edit.plainIcon = QPixmap(QStringLiteral(":/general/resources/images/video.png"));
    edit.resolve = &titleMediaPath;
    // The item pointer is captured by value and may be null, as when the row is not on the shown
    // page; a live item has to outlast the edit.
    edit.apply = [item](FileItem &edited, bool save) { applyGeometry(edited, item, save); };
    return editMediaRecord(row, item, edit);
}

bool VideoItem::editPropById(int id)
{
    QGraphicsScene *page = shownpage::scene();
    // The cast gives null when the page has no such item or when the id belongs to another class.
    // Editing then goes on with the stored row alone.
    auto *found = dynamic_cast<VideoItem *>(FreeHandScene::getItemById(page, id));
    FileItem row = VarnelFile::getItem(id);
    // A row that comes back with another id means that none was found, and no dialog is opened.
    if (row.id != id)
        return false;
    return editRecordProp(row, found);
}

void VideoItem::editOwnRecord(FileItem &row)
{
    editRecordProp(row, this);
}

} // namespace vq
