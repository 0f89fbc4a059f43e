#include "items/VideoItem.h"

#include "items/IconItemClass.h"
#include "mainwindow/MainWindow.h"
#include "util/ItemIcons.h"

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
    // What the item opens is done by its own playing and opening routines.
}

void VideoItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void VideoItem::applyProp(const FileItem &row, bool save)
{
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void VideoItem::applyGeometry(FileItem &row, VideoItem *item, bool save)
{
    applyIconGeometry(row, item, save);
}

bool VideoItem::editRecord(FileItem &row, VideoItem *item)
{
    RecordEdit edit;
    edit.subfolder = QStringLiteral("video");
    edit.lastFolder = &MainWindow::videoFileDialogPath;
    edit.filter = tr("Video soubory (*.avi *.AVI *.mpg *.MPG)");
    edit.fixedRefPoint = 4;
    edit.prefill = srcPrefill(row.src.mid(row.src.lastIndexOf(QLatin1Char('/')) + 1), 0);
    return editClassRecord(row, item, edit);
}

void VideoItem::editOwnRecord(FileItem &row)
{
    editRecord(row, this);
}

} // namespace vq
