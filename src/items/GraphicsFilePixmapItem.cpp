/*
 * Draws page items that show a picture or a class icon, and handles their clicks, menu and
 * property dialog. The source picture is loaded once into picture; postprocess scales it for the
 * current zoom, either at once or through a background job that hands its result to
 * applyScaledPixmap, and showScaled puts it on show. The box always comes from the row's size, so
 * the item keeps its extent while a picture is missing, loading or coarser than the screen. A
 * press only records its kind in pressKind; the release decides between image maps, script and
 * link.
 */
#include "items/GraphicsFilePixmapItem.h"

#include "app/Prompts.h"
#include "imagemap/ImageMapDialog.h"
#include "titledb/TitleContext.h"

#include "app/DebugLog.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/GraphicsPixmapItemScale.h"
#include "items/GroupRejoin.h"
#include "items/ShapeItemParts.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "props/DialogGeometry.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/ItemProp.h"
#include "scene/FreeHandScene.h"
#include "scene/PagePictureRendering.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "net/BrowserWindows.h"
#include "util/FileNames.h"
#include "util/ImageFunctions.h"
#include "items/ItemGeometry.h"
#include "util/PathConfinement.h"
#include "items/ShapePainting.h"
#include "util/TextFunctions.h"
#include "util/TitleLimits.h"

#include <QAction>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsItemGroup>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QStyle>
#include <QStyleOptionGraphicsItem>
#include <QToolBar>
#include <QVector>

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace vq {

namespace {

MainWindow *pixmapItemWindow()
{
    return MainWindow::existing();
}

// Turns a computed side into a pixel count from 1 to 16384: 0.4 gives 1, 99.6 gives 100, and a
// value that is not finite gives 1. The bounds are tested before rounding because a huge double
// does not fit the integer types.
int pixmapItemSide(double value)
{
    if (!std::isfinite(value) || value < 1.0)
        return 1;
    if (value > 16384.0)
        return 16384;
    return int(std::lround(value));
}

bool pixmapItemIsAudio(const QString &type)
{
    return type == itemkind::audio;
}

// Asks for a title file that is nowhere on this computer: 0 it is in the
// title folder now, 1 in the home copy, -1 its download was started, -2 it
// cannot be had.
int pixmapItemFetchFile(const QString &path, const QString &createdBy, int itemId)
{
    return GraphicsFileProxyImageItem::ensurePictureFile(path, createdBy, QList<int>{itemId});
}

// A title picture by the lookup rules of the picture items, and when only a
// download could bring it, the download. pending: the download runs.
QImage pixmapItemLoadImage(bool &pending, int itemId, bool home, const QString &path,
                           const QString &createdBy, MainWindow *window)
{
    bool fetch = false;
    QImage image = GraphicsFileProxyImageItem::loadImage(path, itemId, home, createdBy, window, pending, &fetch);
    // The lookup sets fetch when only a download could bring the picture; without it an empty
    // image is the final answer.
    if (!image.isNull() || !fetch)
        return image;
    QString relative = path;
    normalizeSeparators(relative);
    const int fetched = pixmapItemFetchFile(relative, createdBy, itemId);
    if (fetched == -1) {
        pending = true;
    } else if (fetched >= 0) {
        // The code picks the folder: 0 the title folder, 1 the home copy. With -2 no branch is
        // taken, so the image stays empty and pending stays as the lookup left it.
        const QString file = resolveInside(titlecontext::docFolderPath(fetched != 0), relative);
        if (!file.isEmpty())
            image = readLimitedImage(file, maxPicturePixels());
    }
    return image;
}

// The actions of the image-map regions at a point of the picture (type 0:
// click, 1: drop); true when an action switched the page.
bool pixmapItemMapActions(int type, const QList<ImageMapRegion> &regions, const QPointF &point)
{
    MainWindow *window = MainWindow::existing();
    return window && window->runImageMapActions(type, regions, point);
}

// The image-map editor on the item's picture; true when the title's content
// changed.
bool pixmapItemMapEditor(GraphicsFilePixmapItem *item, const QString &path, const QPixmap &picture)
{
    // The dialog gets a pointer to the item's own region list, so the item must stay alive while
    // it runs.
    ImageMapDialog dialog(item->id, item->pgId, item->script, &item->imageMaps, path, picture.toImage(),
                          picture.size(), item->sceneTransform(), item->pixmap().size(), QString());
    item->execDialog(&dialog);
    return dialog.isChanged();
}

} // namespace

// Handed to each scaling job that postprocess starts.
int pixmapScaleMode = 1;
// Set when direct scaling in postprocess yields no picture.
bool pixmapScaleFailed = false;

GraphicsFilePixmapItem::GraphicsFilePixmapItem(QGraphicsView *view_, const FileItem &row,
                                               QGraphicsItem *parent_)
    : QObject(nullptr), QGraphicsPixmapItem(parent_),
      GraphicsFileItem(view_, row, this, this, true)
{
    // The whole box answers the pointer, transparent corners of the icon too.
    setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    // paint reads this mode back to choose its render hint.
    setTransformationMode(Qt::SmoothTransformation);
    // Placed before geometry changes are reported and limitPosition is on, so a stored position
    // beyond the limits is not clamped.
    setPos(row.left, row.top);
    setZValue(row.layer);
    // An icon whose moves are not saved is not selected by a press either.
    setFlag(QGraphicsItem::ItemIsSelectable, !row.ignoreMove && !row.locked);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
    limitPosition = true;
    // The item covers its box from the start; its picture comes with the
    // first rendering.
    updateBox();
}

GraphicsFilePixmapItem::~GraphicsFilePixmapItem()
{
    // The job holds a pointer to this item and must not deliver to it once it is gone.
    cancelScaleJob();
    if (MainWindow::exists())
        MainWindow::instance()->removePostprocessingItem(this);
    delete menu;
    menu = nullptr;
}

void GraphicsFilePixmapItem::queueRendering()
{
    // A class icon or a picture built into the program needs no lookup or download, so it is drawn
    // right away. The item is queued in either case.
    if (isPrevImgEmpty() || prevImg().startsWith(QLatin1String(":/")))
        postprocess();
    if (MainWindow *window = pixmapItemWindow())
        window->schedulePostprocessing(this);
}

// ---- class icons

void GraphicsFilePixmapItem::makeTintedIcons(const QString &picture, QPixmap *red, QPixmap *green,
                                             QPixmap *blue)
{
    // Each output takes the picture with one channel raised to 255: a pixel (10, 20, 30) becomes
    // (255, 20, 30) in red, and alpha is kept. Outputs passed as null are skipped, and an
    // unreadable picture empties the others.
    QImage loaded(picture);
    if (loaded.isNull()) {
        if (red)
            *red = QPixmap();
        if (green)
            *green = QPixmap();
        if (blue)
            *blue = QPixmap();
        return;
    }
    // The loops read and write whole QRgb values, which needs 32 bits per pixel with
    // unpremultiplied alpha.
    loaded = loaded.convertToFormat(QImage::Format_ARGB32);
    QImage r(loaded.size(), QImage::Format_ARGB32);
    QImage g(loaded.size(), QImage::Format_ARGB32);
    QImage b(loaded.size(), QImage::Format_ARGB32);
    for (int y = 0; y < loaded.height(); ++y) {
        const QRgb *source = reinterpret_cast<const QRgb *>(loaded.constScanLine(y));
        QRgb *rl = reinterpret_cast<QRgb *>(r.scanLine(y));
        QRgb *gl = reinterpret_cast<QRgb *>(g.scanLine(y));
        QRgb *bl = reinterpret_cast<QRgb *>(b.scanLine(y));
        for (int x = 0; x < loaded.width(); ++x) {
            const QRgb p = source[x];
            rl[x] = qRgba(255, qGreen(p), qBlue(p), qAlpha(p));
            gl[x] = qRgba(qRed(p), 255, qBlue(p), qAlpha(p));
            bl[x] = qRgba(qRed(p), qGreen(p), 255, qAlpha(p));
        }
    }
    // Kept unpremultiplied, so that half-transparent pixels keep their
    // colour channels exactly.
    if (red)
        *red = QPixmap::fromImage(r, Qt::NoFormatConversion);
    if (green)
        *green = QPixmap::fromImage(g, Qt::NoFormatConversion);
    if (blue)
        *blue = QPixmap::fromImage(b, Qt::NoFormatConversion);
}

QPixmap GraphicsFilePixmapItem::ownerIcon(const QString &createdBy, const QPixmap *red,
                                          const QPixmap *green, const QPixmap *blue,
                                          const QPixmap &plain)
{
    // The order of the tests matters: no owner gives blue, the title's author plain, the logged-in
    // user green and anybody else red. A user working on a title of their own therefore sees plain
    // icons, not green ones. An icon that was not supplied becomes an empty pixmap.
    if (createdBy.isEmpty())
        return blue ? *blue : QPixmap();
    if (openTitle && createdBy == openTitle->document().createdBy)
        return plain;
    MainWindow *window = pixmapItemWindow();
    if (window && createdBy == window->currentUserLogin())
        return green ? *green : QPixmap();
    return red ? *red : QPixmap();
}

// ---- the item's picture

double GraphicsFilePixmapItem::viewScale() const
{
    const double s = view ? view->transform().m11() : 1.0;
    // Callers multiply sizes by this value and use it as the device pixel ratio, so zero, negative
    // and non-finite scales count as 1.
    return std::isfinite(s) && s > 0.0 ? s : 1.0;
}

QPixmap GraphicsFilePixmapItem::itemPixmap(bool &pending, int)
{
    pending = false;
    // Only a loaded picture is kept. After a failure or while a download runs, picture stays empty
    // and the next call tries again.
    if (!picture.isNull())
        return picture;
    picture = loadItemPixmap(pending, id, home, FileItemCache::displayImage(), createdBy, pixmapItemWindow());
    return picture;
}

QPixmap GraphicsFilePixmapItem::loadItemPixmap(bool &pending, int itemId, bool home, const QString &path,
                                               const QString &createdBy, MainWindow *window)
{
    pending = false;
    // Web addresses are no title files: they are never looked up in the
    // title's folders. A new item (not saved yet) takes the downloaded copy
    // of the address, which is fetched once for the run.
    if (path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        if (!window)
            return QPixmap();
        // An item with an id of 0 or more takes what the window has, even if that is empty; only
        // negative ids go on to the temporary file.
        const QPixmap stored = window->pixmapOfItem(itemId, home, path);
        if (!stored.isNull() || itemId >= 0)
            return stored;
        const QString file = window->netUtils()->tempFileForUrl(path, itemId);
        // No file name yet means the download is still running, so the caller has to ask again.
        if (file.isEmpty()) {
            pending = true;
            return QPixmap();
        }
        const QImage image = readLimitedImage(file, maxPicturePixels());
        return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    }
    const QImage image = pixmapItemLoadImage(pending, itemId, home, path, createdBy, window);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

// An item on the current page answers from its own picture, which may be a filled one; path and
// createdBy matter only if no such item is found.
QPixmap GraphicsFilePixmapItem::pixmapById(bool &pending, int itemId, bool home, const QString &path,
                                           const QString &createdBy)
{
    MainWindow *window = pixmapItemWindow();
    if (window && window->pageScene()) {
        const QList<QGraphicsItem *> items = window->pageScene()->items();
        for (QGraphicsItem *item : items) {
            auto *pixmapItem = dynamic_cast<GraphicsFilePixmapItem *>(item);
            if (pixmapItem && pixmapItem->id == itemId)
                return pixmapItem->itemPixmap(pending, 0);
        }
    }
    return loadItemPixmap(pending, itemId, home, path, createdBy, window);
}

QPixmap GraphicsFilePixmapItem::defaultPixmap() const
{
    // Tries the window's picture for this id, then the picture set on the item, and last the class
    // icon.
    if (MainWindow *window = pixmapItemWindow()) {
        const QPixmap stored = window->pixmapOfItem(id, false, QString());
        if (!stored.isNull())
            return stored;
    }
    // The classes' property dialogs hand over the plain class icon when the
    // row's picture is taken away.
    if (!picture.isNull())
        return picture;
    return ownerPixmap();
}

QPixmap GraphicsFilePixmapItem::displayPixmap(bool &pending, int width)
{
    if (isPrevImgEmpty()) {
        // itemPixmap is not called on this path, so the flag has to be cleared here.
        pending = false;
        return defaultPixmap();
    }
    return itemPixmap(pending, width);
}

QString GraphicsFilePixmapItem::prevImg() const
{
    // Turns a text that is empty but not null into a null one, so callers see a single form of "no
    // picture". The field is qualified because this method hides its name.
    return FileItem::prevImg.isEmpty() ? QString() : FileItem::prevImg;
}

bool GraphicsFilePixmapItem::isPrevImgEmpty() const
{
    return prevImg().isEmpty();
}

QPixmap GraphicsFilePixmapItem::ownerPixmap() const
{
    return QPixmap();
}

void GraphicsFilePixmapItem::cancelScaleJob()
{
    if (scaleJob) {
        ScaleCase::cancel(scaleJob);
        // Forgotten at once, so the next rendering can start its own job and nobody touches the
        // cancelled one.
        scaleJob = nullptr;
    }
}

bool GraphicsFilePixmapItem::isScaling() const
{
    // A finished job stays in scaleJob until the next cancel, so the pointer alone does not mean
    // that scaling is going on.
    return scaleJob && scaleJob->state() != ScaleCase::Done;
}

void GraphicsFilePixmapItem::postprocess()
{
    // A call that arrives while a rendering is under way is dropped. Each way out below has to
    // clear the flag, or the item would never be rendered again.
    if (rendering)
        return;
    rendering = true;
    // A job for the old size or picture must not replace the result of this rendering.
    cancelScaleJob();
    const double s = viewScale();
    // Page units times zoom give screen pixels: width 200 at scale 1.5 asks for 300.
    const int tw = pixmapItemSide(width * s);
    bool pending = false;
    QPixmap p = displayPixmap(pending, tw);
    if (pending) {
        // Still being downloaded: every later rendering asks again.
        const QSize pixels = boundedPixelSize(tw, pixmapItemSide(height * s), maxPicturePixels());
        // The empty source size sets mapScale to 1, as a placeholder has no picture pixels to map
        // to.
        showScaled(checkerboardPixmap(pixels.width(), pixels.height()), s, QSize());
        rendering = false;
        return;
    }
    if (p.isNull() && !showsSrc()) {
        // A title picture that is nowhere to be had is forgotten: the class
        // icon stands in. The program's own pictures stay named.
        if (!FileItem::prevImg.isNull() && !FileItem::prevImg.startsWith(QLatin1String(":/")))
            FileItem::prevImg = QString();
        // Only the copy in this object loses the name; the stored row is not written here.
        p = defaultPixmap();
    }
    basePixmap = p;
    if (p.width() <= 0 || p.height() <= 0) {
        // Nothing to draw: the box stays empty (and a grouped item's mark
        // goes).
        const QSize pixels = boundedPixelSize(tw, pixmapItemSide(height * s), maxPicturePixels());
        QPixmap empty(pixels);
        empty.fill(Qt::transparent);
        showScaled(empty, s, QSize());
        rendering = false;
        return;
    }
    // A picture of 600 x 400 at 300 pixels width gets 300 * 400 / 600 = 200 pixels height. The
    // test above has ruled out a zero width. Without keepAspectRatio the picture is stretched to
    // the row's height.
    const int th = keepAspectRatio ? pixmapItemSide(double(tw) * p.height() / p.width())
                                   : pixmapItemSide(height * s);
    // A giant item gets a coarser picture rather than gigabytes of pixels;
    // it is drawn over the whole box whatever its size.
    const QSize target = boundedPixelSize(tw, th, maxPicturePixels());
    // The quick mode is enough on screen, because the job started below replaces the result.
    Qt::TransformationMode now = Qt::FastTransformation;
    if (MainWindow::renderingOffscreen) {
        // Printing and previews paint at once: the picture must be complete.
        now = Qt::SmoothTransformation;
    } else {
        // The job is given the size of the unscaled picture too, since mapScale depends on it and
        // not on the scaled size.
        scaleJob = new GraphicsPixmapItemScale(p.toImage(), target, pixmapScaleMode, this, p.width(),
                                               p.height());
    }
    const QPixmap shown = pixmap();
    if (scaleJob && shown.width() > 0 && shown.height() > 0) {
        // The picture on show is stretched over the new box until the job
        // brings the new one.
        updateBox();
        update();
        rendering = false;
        return;
    }
    // Reached off screen, or on screen when nothing is on show yet. The target already has the
    // wanted proportions, so the aspect ratio is not applied again.
    const QPixmap scaled = scalePixmap(p, target.width(), target.height(), Qt::IgnoreAspectRatio, now);
    if (scaled.isNull())
        pixmapScaleFailed = true;
    showScaled(scaled, s, p.size());
    rendering = false;
}

void GraphicsFilePixmapItem::applyScaledPixmap(const QPixmap &scaled, int sourceWidth, int sourceHeight)
{
    // An empty result leaves the picture that is on show.
    if (scaled.width() < 1 || scaled.height() < 1 || sourceWidth < 1 || sourceHeight < 1)
        return;
    // The scale is read afresh, because the zoom may have changed since the job was started.
    showScaled(scaled, viewScale(), QSize(sourceWidth, sourceHeight));
}

void GraphicsFilePixmapItem::showScaled(QPixmap shown, double s, const QSize &source)
{
    // Drawn at the view's scale: the pixmap's pixels are screen pixels and
    // the item keeps its size in page units.
    if (!shown.isNull())
        shown.setDevicePixelRatio(s);
    setPixmap(shown);
    // The box must be current before mapScale is derived from it: a box 200 wide over a picture
    // 800 wide gives 0.25.
    updateBox();
    // The picture covers the box: one picture pixel is this many item units.
    if (shown.isNull() || source.width() < 1 || source.height() < 1)
        mapScale = QPointF(1.0, 1.0);
    else
        mapScale = QPointF(box.width() / source.width(), box.height() / source.height());
    update();
}

void GraphicsFilePixmapItem::resetPixmap()
{
    // Dropping the kept picture forces postprocess to load it again.
    picture = QPixmap();
    postprocess();
}

void GraphicsFilePixmapItem::updateBox()
{
    // Built from the row's size, not the pixmap's, so a coarser or missing picture does not change
    // the item's extent. Negative sides count as 0.
    const QRectF wanted(offset(), QSizeF(qMax(0, width), qMax(0, height)));
    if (wanted == box)
        return;
    // Must come before the box changes, since Qt still needs the old bounds to update its index
    // and repaint.
    prepareGeometryChange();
    box = wanted;
}

// The bounds, the shape and the hit test all use the same box, so the item is hit exactly where
// its box lies.
QRectF GraphicsFilePixmapItem::boundingRect() const
{
    return box;
}

QPainterPath GraphicsFilePixmapItem::shape() const
{
    QPainterPath path;
    path.addRect(box);
    return path;
}

bool GraphicsFilePixmapItem::contains(const QPointF &point) const
{
    return box.contains(point);
}

void GraphicsFilePixmapItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    // The size counts the pixmap's own pixels whatever its device pixel ratio, so the source
    // rectangle below covers the whole picture.
    const QPixmap shown = pixmap();
    if (!shown.isNull() && !box.isEmpty()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform,
                               transformationMode() == Qt::SmoothTransformation);
        // The rendered picture has the screen's pixels; it is drawn over the
        // whole box.
        painter->drawPixmap(box, shown, QRectF(QPointF(0.0, 0.0), QSizeF(shown.size())));
    } else if ((groupId > 0 || group()) && !MainWindow::renderingOffscreen && !box.isEmpty()) {
        // A grouped item marks its place until its picture is drawn, so
        // that its group has its size from the start.
        painter->fillRect(box, QColor(255, 255, 255, 100));
    }
    // The dashed selection frame belongs to the screen view; it is left out in geometry mode and
    // while the page is rendered to a picture.
    if (option && (option->state & QStyle::State_Selected) && !MainWindow::isGeomMode()
        && !PagePictureRendering::active()) {
        QPen pen(QColor(128, 128, 128));
        pen.setCosmetic(true);
        pen.setStyle(Qt::DashLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box);
    }
}

// Replaces the picture in memory only; saving the choice is up to the caller, as in
// applyPictureChoice.
void GraphicsFilePixmapItem::setItemPixmap(const QPixmap &pixmap)
{
    picture = pixmap;
    postprocess();
}

void GraphicsFilePixmapItem::resizeToWidth(int w)
{
    bool pending = false;
    const QPixmap shown = displayPixmap(pending, 0);
    int h = w;
    // A picture of 400 x 300 at width 200 gives height 150. Without a picture the item becomes a
    // square.
    if (shown.width() > 0)
        h = int(std::lround(double(shown.height()) * w / shown.width()));
    setSize(w, h);
}

void GraphicsFilePixmapItem::setSize(int w, int h)
{
    // Changes the row copy and renders anew, but saves nothing.
    width = qMax(0, w);
    height = qMax(0, h);
    postprocess();
}

void GraphicsFilePixmapItem::fillAt(const QColor &color, double x, double y)
{
    // A picture its author marked as not to be filled keeps its colours.
    if (hasProp(QStringLiteral("NoFill")))
        return;
    bool pending = false;
    QPixmap filled = displayPixmap(pending, 0);
    // While a download runs there are no pixels to fill.
    if (pending || filled.isNull())
        return;
    // The click is in item units and the fill needs a picture pixel. The point is rounded down, so
    // that it names the pixel it lies in.
    const QPointF at = mapPointAt(QPointF(x, y));
    // filled is a separate copy, so a fill that changes nothing leaves the kept picture as it was.
    if (!floodFillPixmap(filled, color, floorPoint(at.x(), at.y())))
        return;
    if (MainWindow *window = pixmapItemWindow()) {
        window->pushFillUndo(filled.toImage(), filled.size(), id, prevImg(), createdBy, FileItem::type, src,
                             highresImg, FileItem::prevImg, home);
    }
    if (!isPrevImgEmpty())
        picture = filled;
    postprocess();
}

void GraphicsFilePixmapItem::updateToolTip()
{
    setToolTip(plainToolTip(name));
}

// ---- actions and properties

bool GraphicsFilePixmapItem::actionAllowed(bool force) const
{
    // force overrides a deactivated item, but not the tool bar's switch that turns click actions
    // off.
    if (deactivated && !force)
        return false;
    MainWindow *window = pixmapItemWindow();
    return !(window && window->graphicsToolBarObj && window->graphicsToolBarObj->isActionOnClickOff());
}

void GraphicsFilePixmapItem::doAction(bool force)
{
    if (pixmapItemIsAudio(FileItem::type))
        debugLog(QStringLiteral("GraphicsFilePixmapItem::doAction() FileItem::id=%1").arg(id));
    if (!actionAllowed(force))
        return;
    if (MainWindow *window = pixmapItemWindow())
        window->showItemDetail(this);
}

void GraphicsFilePixmapItem::applyProp(const FileItem &row, bool save)
{
    // applyIconGeometry takes a row it may change, so it works on a copy of the caller's.
    FileItem copy(row);
    applyIconGeometry(copy, this, save);
}

void GraphicsFilePixmapItem::applyIconGeometry(FileItem &row, GraphicsFilePixmapItem *item, bool save)
{
    // Saving does not need an item: a row that is not drawn is stored and the function ends there.
    if (save)
        saveChangedShapeColumns(row, ShapePos | ShapeSize | ShapeAngle | ShapeLayer);
    if (!item)
        return;
    const bool wasLimited = item->limitPosition;
    // The new geometry is taken as given, without the move limits. suspendCount is a counter
    // rather than a flag, so nested calls do not end each other's suspension.
    item->limitPosition = false;
    ++item->suspendCount;
    QGraphicsItemGroup *itemGroup = item->group();
    // Out of the group the item's position and rotation are no longer relative to it, so the row's
    // values can be set directly.
    if (itemGroup) {
        itemGroup->removeFromGroup(item);
        setTransformOriginKeepPos(item, item->boundingRect().center());
    }
    item->prepareGeometryChange();
    // An item whose moves are not saved keeps its place, while its size, angle and layer still
    // follow the row.
    if (!item->ignoreMove && (row.left != item->left || row.top != item->top)) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    if (row.width != item->width || row.height != item->height) {
        item->width = row.width;
        item->height = row.height;
        // The icon keeps its picture's proportions whatever height was asked.
        item->resizeToWidth(row.width);
    }
    item->angle = row.angle;
    item->refPoint = row.refPoint;
    // The sign is turned: an angle of 30 in the row is handed on as -30.
    rotateItemAtRefPoint(item, item->refPoint, -item->angle);
    if (row.layer != item->layer) {
        item->layer = row.layer;
        item->setZValue(row.layer);
    }
    item->updateToolTip();
    // Joining the group again can move the item, so it happens while the limits and notifications
    // are still held back.
    rejoinItemGroup(item, item, itemGroup);
    --item->suspendCount;
    item->limitPosition = wasLimited;
}

void GraphicsFilePixmapItem::applyPictureChoice(FileItem &row, GraphicsFilePixmapItem *item,
                                                const QString &relative, const QString &full,
                                                const QPixmap &plainIcon)
{
    row.prevImg = relative;
    if (openTitle)
        openTitle->setItemPrevImg(row.id, row.home, relative);
    if (item) {
        item->home = row.home;
        // The name must be set before the pixmap, because setItemPixmap renders at once and the
        // rendering chooses between picture and class icon by that name.
        item->FileItem::prevImg = row.prevImg;
        item->setItemPixmap(full.isEmpty() ? plainIcon
                                            : QPixmap::fromImage(readLimitedImage(full, maxPicturePixels())));
    }
}

std::function<void(ItemProp &)> GraphicsFilePixmapItem::srcPrefill(const QString &shownSrc, int kind)
{
    // Both values are captured by copy, since the function runs later, when the caller's arguments
    // may be gone.
    return [shownSrc, kind](ItemProp &dialog) {
        dialog.setSrc(shownSrc, kind, QString());
        dialog.setSrcVisible(true);
    };
}

bool GraphicsFilePixmapItem::editIconRecord(FileItem &row, GraphicsFilePixmapItem *item,
                                            const RecordEdit &edit)
{
    ItemProp dialog(row.id, edit.subfolder, edit.lastFolder, edit.filter);
    showGeometry(dialog, row);
    if (edit.hasPicture)
        dialog.setPrevImg(row.home, row.prevImg, row.createdBy);
    if (edit.prefill)
        edit.prefill(dialog);
    dialog.enableHeight();

    // With an item the dialog goes through execDialog, so that closeOpenDialog can reach it; a row
    // without an item runs it directly.
    const int result = item ? item->execDialog(&dialog) : prompts::runDialog(&dialog);
    const bool accepted = result == 1;
    // After a cancel the row is left as the caller passed it.
    if (accepted) {
        takeGeometry(dialog, row);
        // A fixed reference point of 0 or more wins over the choice in the dialog.
        row.refPoint = edit.fixedRefPoint >= 0 ? edit.fixedRefPoint : dialog.refPoint();
        if (edit.readBack)
            edit.readBack(dialog, row);
        QString relative;
        QString full;
        // 0 means that the picture was not changed, so neither the hook nor the picture choice
        // runs.
        const int r = edit.hasPicture ? dialog.prevImg(&relative, &full) : 0;
        if (r != 0) {
            if (edit.beforePicture)
                edit.beforePicture(dialog, row, r);
            applyPictureChoice(row, item, relative, full, edit.plainIcon);
        }
        // A supplied apply function replaces the standard step completely, so it has to save the
        // geometry itself.
        if (edit.apply)
            edit.apply(row, true);
        else
            applyIconGeometry(row, item, true);
    }
    return accepted;
}

void GraphicsFilePixmapItem::editOwnRecord(FileItem &row)
{
    RecordEdit edit;
    edit.plainIcon = ownerPixmap();
    editIconRecord(row, this, edit);
}

void GraphicsFilePixmapItem::editProp()
{
    // Editing starts from the stored row, not from the item's copy; a negative id means that there
    // is no such row.
    FileItem row = VarnelFile::getItem(id);
    if (row.id < 0)
        return;
    editOwnRecord(row);
}

// ---- context menu

QMenu *GraphicsFilePixmapItem::contextMenu()
{
    // Built once and reused, so entries and connections are not doubled.
    if (menu)
        return menu;
    menu = new QMenu;
    menu->addAction(tr("Posunout nahoru"), this, &GraphicsFilePixmapItem::shiftFront);
    menu->addAction(tr("Do horní vrstvy"), this, &GraphicsFilePixmapItem::toFront);
    menu->addAction(tr("Do střední vrstvy"), this, &GraphicsFilePixmapItem::toMiddle);
    menu->addAction(tr("Do spodní vrstvy"), this, &GraphicsFilePixmapItem::toBack);
    menu->addAction(tr("Posunout dolů"), this, &GraphicsFilePixmapItem::shiftBack);
    menu->addSeparator();
    lockAction = menu->addAction(tr("Uzamknout"), this, &GraphicsFilePixmapItem::lockAnonymous);
    unlockAction = menu->addAction(tr("Odemknout"), this, &GraphicsFilePixmapItem::unlockAnonymous);
    lockAction->setEnabled(!locked);
    unlockAction->setEnabled(locked);
    deactivateAction = menu->addAction(tr("Deaktivovat"), this, &GraphicsFilePixmapItem::setIsDeact);
    deactivateAction->setCheckable(true);
    deactivateAction->setChecked(deactivated);
    ignoreMoveAction = menu->addAction(tr("Neukládat změnu pozice"));
    ignoreMoveAction->setCheckable(true);
    ignoreMoveAction->setChecked(ignoreMove);
    connect(ignoreMoveAction, &QAction::triggered, this, &GraphicsFilePixmapItem::setIgnoreMoveSlot);
    connect(hideAction(), &QAction::triggered, this, &GraphicsFilePixmapItem::hideSlot);
    connect(unhideAction(), &QAction::triggered, this, &GraphicsFilePixmapItem::unhideSlot);
    menu->addAction(hideAction());
    menu->addAction(unhideAction());
    menu->addAction(tr("Omezení přesunu..."), this, &GraphicsFilePixmapItem::editItemRestrSlot);
    menu->addSeparator();
    return menu;
}

void GraphicsFilePixmapItem::buildContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    // The selection is reduced to this item, the one the menu acts on.
    if (QGraphicsScene *itemScene = scene())
        itemScene->clearSelection();
    setSelected(true);
    // A row not saved yet has nothing the menu could change.
    if (id < 1) {
        if (event)
            event->accept();
        return;
    }
    contextMenu();
    // The menu survives between uses and the flag may have changed since, so the check mark is set
    // each time.
    if (deactivateAction)
        deactivateAction->setChecked(deactivated);
    // Called at each opening, so an implementation has to guard against adding its entries twice,
    // as addPropertiesEntry does with menuEntriesAdded.
    addMenuEntries();
    // Without an event the menu is prepared but not shown.
    if (event) {
        menu->popup(event->screenPos());
        event->accept();
    }
}

bool GraphicsFilePixmapItem::addPropertiesEntry()
{
    // Returns true on the first call only, which lets a caller add its further entries just once.
    if (menuEntriesAdded)
        return false;
    menuEntriesAdded = true;
    // Translated in the context of the item's own class.
    int status = 0;
    // typeid names the object's real class, whereas the meta object of a class without Q_OBJECT
    // reports its base. The returned buffer comes from malloc, so it is copied into the byte array
    // and then freed with free.
    char *demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    const QByteArray context = status == 0 && demangled ? QByteArray(demangled)
                                                        : QByteArray(metaObject()->className());
    std::free(demangled);
    contextMenu()->addAction(QCoreApplication::translate(context.constData(), "Vlastnosti..."), this,
                             &GraphicsFilePixmapItem::editProp);
    return true;
}

void GraphicsFilePixmapItem::addMenuEntries()
{
}

void GraphicsFilePixmapItem::slot_updateOverstrike() { updateOverstrike(); }
void GraphicsFilePixmapItem::shiftFront() { layerUp(); }
void GraphicsFilePixmapItem::shiftBack() { layerDown(); }
void GraphicsFilePixmapItem::toFront() { layerToFront(); }
void GraphicsFilePixmapItem::toMiddle() { layerToMiddle(); }
void GraphicsFilePixmapItem::toBack() { layerToBack(); }
void GraphicsFilePixmapItem::lockAnonymous() { lockItem(); }
void GraphicsFilePixmapItem::unlockAnonymous() { unlockItem(); }
void GraphicsFilePixmapItem::setIgnoreMoveSlot() { setIgnoreMove(); }
void GraphicsFilePixmapItem::hideSlot() { setItemVisible(false); }
void GraphicsFilePixmapItem::unhideSlot() { setItemVisible(true); }
void GraphicsFilePixmapItem::editItemRestrSlot() { editItemRestr(0.0, 0.0); }
void GraphicsFilePixmapItem::hoverLeavedSlot() { refreshHoverRacks(); }

void GraphicsFilePixmapItem::setIsDeact()
{
    // With a menu the check mark holds the wanted state; without one the current state is flipped.
    setDeactivated(deactivateAction ? deactivateAction->isChecked() : !deactivated);
}

void GraphicsFilePixmapItem::editHref()
{
    bool ok = false;
    const QString text = prompts::getText(prompts::dialogParent(), tr("Webový Odkaz"), tr("Webový odkaz:"),
                                             QLineEdit::Normal, href, &ok);
    // A cancelled dialog or an unchanged address writes nothing.
    if (!ok || text == href)
        return;
    href = text;
    if (openTitle)
        openTitle->setItemHref(id, text);
}

void GraphicsFilePixmapItem::editImageMaps()
{
    MainWindow *window = pixmapItemWindow();
    bool pending = false;
    QString path;
    QPixmap shown;
    if (!highresImg.isEmpty()) {
        // The high-resolution picture is tried first, and while it is on its way no editor opens.
        const QImage high = pixmapItemLoadImage(pending, id, home, highresImg, createdBy, window);
        if (pending) {
            prompts::warning(prompts::dialogParent(), tr("Nyní ještě nelze"),
                                tr("Obrázek s vysokým rozlišením ještě není stažen. Zkuste to později."),
                                QMessageBox::Ok, QMessageBox::Ok);
            return;
        }
        path = highresImg;
        shown = QPixmap::fromImage(high);
    }
    // A high-resolution file that cannot be had leaves the shown picture.
    if (shown.isNull()) {
        shown = itemPixmap(pending, 0);
        if (pending) {
            prompts::warning(prompts::dialogParent(), tr("Nyní ještě nelze"),
                                tr("Obrázek ještě není stažen. Zkuste to později."), QMessageBox::Ok,
                                QMessageBox::Ok);
            return;
        }
        path = FileItemCache::displayImage();
    }
    // The editor stands on the left so that it opens even without a main window; the lists are
    // refreshed only after a change.
    if (pixmapItemMapEditor(this, path, shown) && window)
        window->refreshLists();
}

bool GraphicsFilePixmapItem::imageMapDropAt(const QPointF &scenePoint)
{
    // Regions belong to the row's own picture, so an item that shows its class icon takes no drop.
    if (isPrevImgEmpty())
        return false;
    return pixmapItemMapActions(1, imageMaps, mapPointAt(mapFromScene(scenePoint)));
}

// ---- events

QVariant GraphicsFilePixmapItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    return QGraphicsPixmapItem::itemChange(change, handleItemChange(change, value, 0.0, 0.0));
}

void GraphicsFilePixmapItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    buildContextMenu(event);
}

void GraphicsFilePixmapItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (pixmapItemIsAudio(FileItem::type))
        debugLog(QStringLiteral("GraphicsFilePixmapItem::mousePressEvent() FileItem::id=%1").arg(id));
    if (view && view->dragMode() == QGraphicsView::ScrollHandDrag) {
        // In hand-drag mode the ignored press goes on to the view, which scrolls.
        event->ignore();
        return;
    }
    notePressSelection();
    // An accepted press makes this item the mouse grabber, so that it also receives the moves and
    // the release.
    if (itemMousePress(event))
        mouseDoubleClickEvent(event);
    else
        event->accept();
}

void GraphicsFilePixmapItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (itemMouseMove(event))
        followMouse(event);
}

void GraphicsFilePixmapItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (pixmapItemIsAudio(FileItem::type))
        debugLog(QStringLiteral("GraphicsFilePixmapItem::mouseReleaseEvent() FileItem::id=%1").arg(id));
    // A click action may load another page and destroy this item. The count is kept in a local
    // variable, which can be compared afterwards without touching the object.
    const int loads = VarnelFile::pageLoadCount();
    const QPoint press = event->buttonDownScreenPos(Qt::LeftButton);
    const QPoint release = event->screenPos();
    // A click may drift up to 9 screen pixels on each axis: pressed at (100, 100), a release at
    // (109, 95) counts and one at (110, 100) does not.
    if (event->button() == Qt::LeftButton && pressKind > 0 && std::abs(release.x() - press.x()) <= 9
        && std::abs(release.y() - press.y()) <= 9) {
        // Image maps come before the script, and the script before the link. With none of them the
        // click is only noted. The type of the first region decides for the whole list.
        if (!isPrevImgEmpty() && !imageMaps.isEmpty()) {
            // Regions for drops leave the click to the row's script.
            if (imageMaps.first().actionType() == 0)
                pixmapItemMapActions(0, imageMaps, mapPointAt(event->pos()));
            else if (!script.isEmpty())
                runClickScript();
        } else if (!script.isEmpty()) {
            runClickScript();
        } else if (!href.isEmpty()) {
            openLinkAddress(href);
        } else {
            clickKind = 1;
        }
        // The member is written only if the page is still the same one.
        if (VarnelFile::pageLoadCount() == loads)
            pressKind = 0;
    }
    // The click loaded another page: this item may be gone with the old one.
    if (VarnelFile::pageLoadCount() != loads)
        return;
    QGraphicsPixmapItem::mouseReleaseEvent(event);
    itemMouseRelease(event);
}

void GraphicsFilePixmapItem::runClickScript()
{
    // For a double click the racks go before the script runs, because the script may take this
    // item away.
    if (pressKind == 2)
        removeRacks();
    runScript(script);
}

void GraphicsFilePixmapItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // A real double click only marks the press; the press handed on as an
    // activation counts with the left button. The release decides.
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        // 2 marks a double click and 1 an activating press; the release needs a value above 0 to
        // act.
        pressKind = 2;
        event->accept();
        return;
    }
    // Set for any button, since the release itself checks for the left one.
    pressKind = 1;
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        event->ignore();
}

// Differs from the handler above in that it records the click in clickKind and leaves pressKind
// alone, so it does not trigger the click actions of mouseReleaseEvent.
void GraphicsFilePixmapItem::familyDoubleClick(QGraphicsSceneMouseEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        clickKind = 1;
        event->accept();
    } else {
        event->ignore();
    }
}

// The hover handlers of the picture-like classes look alike, but each first
// runs its own Qt base's handler, so they stay per class.
void GraphicsFilePixmapItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsPixmapItem::hoverEnterEvent(event);
    itemHoverEnter(event->pos());
}

void GraphicsFilePixmapItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsPixmapItem::hoverMoveEvent(event);
    itemHoverMove(event->pos());
}

void GraphicsFilePixmapItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsPixmapItem::hoverLeaveEvent(event);
    itemHoverLeave();
}

} // namespace vq

#include "moc_GraphicsFilePixmapItem.cpp"
