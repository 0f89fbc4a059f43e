/*
 * Turns the row values of one item into something the window can show: HTML for a text view, or a
 * pixmap with its size. Both constructors copy the values and then call load(), which can run
 * again after a value has changed. load() picks a branch by type, and what that branch produced
 * then passes through one closing step that settles valid, downloading and the pixmap size.
 */
#include "player/detail/ShowItemDetailData.h"

#include "items/GraphicsFileProxyImageItem.h"
#include "items/MathMLItem.h"
#include "items/TextItem.h"
#include "items/TimeLineItem.h"
#include "mainwindow/MainWindow.h"
#include "player/previews/AlbumPreviewData.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/ImageFunctions.h"

#include <QColor>

#include <climits>

namespace vq {

ShowItemDetailData::ShowItemDetailData(const FileItem &row)
    : id(row.id), createdBy(row.createdBy), type(row.type), src(row.src), highresImg(row.highresImg),
      prevImg(row.prevImg), albumId(row.albumId), name(row.name), brushColor(row.brushColor),
      penColor(row.penColor), home(row.home)
{
    load();
}

ShowItemDetailData::ShowItemDetailData(const QString &type_, int id_, const QString &src_,
                                       const QString &highresImg_, const QString &createdBy_,
                                       const QString &prevImg_, int albumId_, const QString &name_,
                                       const QString &brushColor_, const QString &penColor_, bool home_)
    : id(id_), createdBy(createdBy_), type(type_), src(src_), highresImg(highresImg_), prevImg(prevImg_),
      albumId(albumId_), name(name_), brushColor(brushColor_), penColor(penColor_), home(home_)
{
    load();
}

QString ShowItemDetailData::displayName() const
{
    return albumId > 0 ? albumCaption(name) : name;
}

void ShowItemDetailData::loadPicture(int w, int h, const QString &path, const QString &highPath)
{
    bool pending = false;
    signed char variant = 0;
    // The item's own loader: paths stay inside the title, pictures are
    // size-checked before they are decoded.
    const QImage image = GraphicsFileProxyImageItem::imageById(w, h, 1, id, home, path, highPath, createdBy,
                                                               pending, variant);
    pixmap = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    downloading = pending;
    // A picture that came back as variant 1, or that has no high-resolution path, counts as final,
    // so the layout stops asking for a larger one. A null image leaves resolution at 0, and the
    // next load tries the reduced size again.
    if (resolution == 0 && !image.isNull() && (variant == 1 || highPath.isEmpty()))
        resolution = -1;
}

// The text of a text or note row for the view; a text longer than the
// program reads shows the note saying so rather than an empty view.
QString ShowItemDetailData::shownText(const FileItem &row)
{
    return row.srcUnread && row.src.isEmpty() ? TextItem::tooLongNoteHtml() : row.src;
}

void ShowItemDetailData::load()
{
    downloading = false;
    pixmap = QPixmap();
    if (type == itemkind::note) {
        kind = 't';
        // Half the document width of the open title, so 1024 gives 512; 0 when no title is open.
        textWidth = openTitle ? openTitle->document().width >> 1 : 0;
        // An id below 1 is not looked up; the text passed in is shown as it is.
        html = id >= 1 ? shownText(VarnelFile::getItem(id)) : src;
    } else if (type == itemkind::text && prevImg.isEmpty()) {
        kind = 't';
        const FileItem row = VarnelFile::getItem(id);
        textWidth = qMax(1, row.width);
        html = shownText(row);
    } else if (type == itemkind::text) {
        kind = 'i';
        resolution = -2;
        loadPicture(0, 0, prevImg, QString());
    } else if (type == itemkind::image) {
        kind = 'i';
        if (resolution == 0) {
            loadPicture(reducedWidth, reducedHeight, src, highresImg);
        } else {
            // Set before the fetch, so if the full picture is still downloading, the next load
            // asks for the full size again.
            resolution = -1;
            loadPicture(INT_MAX, INT_MAX, src, highresImg);
        }
    } else if (type == itemkind::timeline) {
        kind = 'i';
        resolution = -2;
        bool pending = false;
        const QImage strip = TimeLineItem::stripImageById(pending, id, home, src, createdBy);
        pixmap = strip.isNull() ? QPixmap() : QPixmap::fromImage(strip);
        downloading = pending;
    } else if (type == itemkind::mathml) {
        kind = 'm';
        pixmap = MathMLItem::renderFormula(id, src, brushColor, penColor, 0,
                                           MainWindow::existing());
    }
    valid = true;
    if (kind == 't') {
        // A text has no pixmap to measure; 1 by 1 gives it the aspect ratio 1.0.
        pixmapWidth = pixmapHeight = 1;
        return;
    }
    if (!pixmap.isNull()) {
        // A picture in hand outweighs a pending download: the layout may then fix the window size
        // by it.
        downloading = false;
    } else if (!downloading) {
        valid = false;
        // One transparent pixel keeps the pixmap non-null with a positive size, so the layout can
        // still scale it although valid is false.
        pixmap = QPixmap(1, 1);
        pixmap.fill(QColor(0, 0, 0, 0));
    } else {
        pixmap = checkerboardPixmap(placeholderWidth, placeholderHeight);
    }
    pixmapWidth = pixmap.width();
    pixmapHeight = pixmap.height();
}

} // namespace vq
