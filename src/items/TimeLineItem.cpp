// The time-line item: construction, geometry, mouse and hover handling and
// the applying of edited rows. The strip view is in TimeLineItemStrip.cpp,
// the pictures in TimeLineItemPicture.cpp, the drawing layer in
// TimeLineItemLayer.cpp.
#include "items/TimeLineItem.h"

#include "app/PrefStore.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/ItemGroup.h"
#include "items/TimeLineItemASA.h"
#include "items/TimeLineItemBut.h"
#include "items/TimeLineItemScale.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "titledb/VarnelFile.h"
#include "scene/VarnelView.h"
#include "net/BrowserWindows.h"
#include "util/ImageFunctions.h"
#include "items/ItemGeometry.h"
#include "util/TitleLimits.h"

#include <QGraphicsItemGroup>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QPalette>
#include <QScrollBar>

#include <cmath>

namespace vq {

namespace {

// A 30 x 30 button picture: a white veil with the icon at 24 x 24 on it.
QPixmap timeLineButtonPixmap(const QString &resource)
{
    QPixmap picture(30, 30);
    picture.fill(QColor(255, 255, 255, 100));
    QPainter painter(&picture);
    const QPixmap icon(resource);
    // A margin of 3 on each side centres the icon, 3 + 24 + 3 = 30; when the resource cannot be
    // loaded, the bare veil is returned.
    if (!icon.isNull())
        painter.drawPixmap(QRect(3, 3, 24, 24), icon);
    return picture;
}

const QPixmap &timeLineButtonPicture(int index)
{
    // Built at the first call and shared by all items afterwards. As statics of the function they
    // are made only when an item asks, by which time the application object a QPixmap needs
    // exists.
    static const QPixmap zoomIn = timeLineButtonPixmap(QStringLiteral(":/panel/resources/images/zoom_in.png"));
    static const QPixmap zoomOut = timeLineButtonPixmap(QStringLiteral(":/panel/resources/images/zoom_out.png"));
    return index == 0 ? zoomIn : zoomOut;
}

} // namespace

// A row marked "Y" is laid out at once. Otherwise a picture the main window holds for the row is
// used as the strip; with none, the item waits at zero size until the main window's scheduled
// postprocessing reaches it.
TimeLineItem::TimeLineItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsProxyWidgetFileItem(view_, row, true, true, true, true, false)
{
    init();
    if (FileItem::prevImg == QLatin1String("Y")) {
        postprocess();
        return;
    }
    const QImage pending = mainWindow ? mainWindow->imageOfItem(id, home, src) : QImage();
    if (pending.isNull()) {
        setGeometry(QRectF(left, top, 0, 0));
        if (mainWindow)
            mainWindow->schedulePostprocessing(this);
        return;
    }
    stripPicture = pending;
    postprocess();
}

// For a caller that already has the strip: no lookup in the main window and no scheduling, the
// layout is done before the constructor returns.
TimeLineItem::TimeLineItem(QGraphicsView *view_, const FileItem &row, const QImage &strip)
    : GraphicsProxyWidgetFileItem(view_, row, true, true, true, true, false)
{
    init();
    stripPicture = strip;
    postprocess();
}

TimeLineItem::~TimeLineItem()
{
    // Jobs and the scheduled postprocessing are called off first, so that none of them comes back
    // to an item half destroyed.
    ScaleCase::cancel(stripJob);
    stripJob = nullptr;
    ScaleCase::cancel(layerJob);
    layerJob = nullptr;
    if (mainWindow)
        mainWindow->removePostprocessingItem(this);
    // The painters are closed before the drawing they may still be working on is stored.
    closePainters();
    storeDrawing();
    // The widget is deleted later, from the event loop, and so outlives the item. It must forget
    // the item first and be detached, or the proxy would delete it together with itself.
    if (QWidget *shown = widget()) {
        if (area)
            area->forgetItem();
        area = nullptr;
        setWidget(nullptr);
        shown->hide();
        shown->deleteLater();
    }
}

// The part both constructors share. It makes the strip widget and the zoom buttons and reads the
// settings, but lays out no picture; postprocess relies on it having run.
void TimeLineItem::init()
{
    // A row's zoom text is the title's: a loaded item starts inside the range
    // its buttons keep, so that each button press is one even step.
    zoom = boundedZoom(zoomRatio());
    touchMode = prefs.flag(PrefFlag::tabletOpt);
    // A negative size in the row becomes 0 here; postprocess later replaces these values with the
    // size in view pixels.
    frameW = qBound(0, width, maxFrameSide());
    frameH = qBound(0, height, maxFrameSide());
    // Drawings are kept by row id for the main page view alone; an item in another view starts
    // without one.
    if (inMainPageView()) {
        const auto stored = mainWindow->timeLineDrawings.constFind(id);
        if (stored != mainWindow->timeLineDrawings.constEnd())
            drawingLayer = stored.value();
    }
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, !ignoreMove && !locked);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
    setZValue(layer);

    QPalette veil = palette();
    // Set for each colour group, so that the veil looks the same when the window is inactive or
    // the widget disabled.
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto colorGroup = QPalette::ColorGroup(group);
        veil.setBrush(colorGroup, QPalette::Window, QColor(255, 255, 255, 100));
        veil.setBrush(colorGroup, QPalette::Base, QColor(255, 255, 255, 100));
    }
    setPalette(veil);

    area = new TimeLineItemASA(this);
    // The strip takes no keys: after a stroke or a drag on it, Page Down
    // and Page Up still turn the page.
    area->setFocusPolicy(Qt::NoFocus);
    setWidget(area);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    applyScrollBarPolicies();
    if (openTitle) {
        const QList<ImageMapRegion> regions = openTitle->readImageMap(id);
        if (regions != imageMaps)
            imageMaps = regions;
    }
    zoomInButton = new TimeLineItemBut(this, 0, timeLineButtonPicture(0));
    zoomOutButton = new TimeLineItemBut(this, 1, timeLineButtonPicture(1));
    zoomInButton->hide();
    zoomOutButton->hide();
    updateToolTip();
}

int TimeLineItem::maxFrameSide()
{
    // As large as a widget may be, and no row can ask for more.
    return qMin(maxItemExtent, QWIDGETSIZE_MAX);
}

// 0 becomes 0.01 and 5 becomes 4. The lower limit also keeps the scale above zero, as positions
// are divided by it.
double TimeLineItem::boundedZoom(double z)
{
    return qBound(0.01, z, 4.0);
}

bool TimeLineItem::inMainPageView() const
{
    return mainWindow && view && view == static_cast<QGraphicsView *>(mainWindow->view());
}

// 0 stands for no tool, also while there is no main window or tool bar.
int TimeLineItem::currentTool() const
{
    return mainWindow && mainWindow->graphicsToolBarObj ? mainWindow->graphicsToolBarObj->tool() : 0;
}

// In view pixels, not page units. The transform set in postprocess shrinks it back: at a view
// scale of 2, a row 100 wide has a frame of 200 and still covers 100 units of the page.
QRectF TimeLineItem::boundingRect() const
{
    return QRectF(0, 0, frameW, frameH);
}

// Takes page units; the frame in view pixels is derived from them by postprocess.
void TimeLineItem::setSize(int w, int h)
{
    width = qMax(0, w);
    height = qMax(0, h);
    postprocess();
}

void TimeLineItem::setFrame(int w, int h)
{
    // The scene must hear of the change before boundingRect answers differently, hence
    // prepareGeometryChange ahead of the assignments, and nothing at all for an unchanged size.
    if (w == frameW && h == frameH)
        return;
    prepareGeometryChange();
    frameW = w;
    frameH = h;
}

// Decides between the two displays: without a key the stored picture is fitted into the frame,
// with one the strip is shown at the zoom and can be moved.
bool TimeLineItem::isPrevImgEmpty() const
{
    return pictureKey().isEmpty();
}

void TimeLineItem::updateToolTip()
{
    setToolTip(name);
}

// Derives frame, scale and transform anew from width, height, zoom and the view's scale, so it has
// to run after any of them changes. With a view scale of 2, a zoom of 0.5 and a width of 300, the
// strip's frame is 600 wide and its scale 1.
void TimeLineItem::postprocess()
{
    // Setting the geometry below can lead back here; the nested call returns at once and the outer
    // one finishes the work.
    if (inPostprocess)
        return;
    inPostprocess = true;
    const double m = view ? view->transform().m11() : 1.0;
    const int w0 = qMax(1, boundedSize(double(width) * m, maxFrameSide()));
    const int h0 = qMax(1, boundedSize(double(height) * m, maxFrameSide()));
    if (isPrevImgEmpty()) {
        postprocessFitted(w0, h0);
    } else {
        setFrame(w0, h0);
        scaleX = scaleY = m * zoom;
        layoutStrip();
    }
    mapScale = QPointF(scaleX, scaleY);
    mapOffset = QPointF(offsetX, offsetY);
    setGeometry(QRectF(left, top, frameW, frameH));
    setTransform(QTransform::fromScale(m > 0 ? 1.0 / m : 1.0, m > 0 ? 1.0 / m : 1.0));
    // The origin of a grouped item is left alone; applyProp puts it at 0, 0 when it joins its
    // group.
    if (!group())
        setTransformOriginPoint(frameW / 2.0, frameH / 2.0);
    update();
    if (area)
        area->viewport()->update();
    inPostprocess = false;
}

void TimeLineItem::postprocessFitted(int w0, int h0)
{
    scrollable = 0;
    scrollX = scrollY = 0;
    const QImage picture = storedPicture();
    if (picture.width() > 0 && picture.height() > 0) {
        displayed = DisplayFitted;
        // The mean of both ratios keeps the picture's proportions. A 400 x 100 picture for a 200 x
        // 100 frame has ratios 0.5 and 1, so it is drawn at 0.75 and the frame becomes 300 x 75.
        const double s = (double(w0) / picture.width() + double(h0) / picture.height()) / 2.0;
        scaleX = scaleY = s;
        const int fw = qMax(1, boundedSize(picture.width() * s, maxFrameSide()));
        const int fh = qMax(1, boundedSize(picture.height() * s, maxFrameSide()));
        const QSize fitted = boundedPixelSize(fw, fh, maxPicturePixels());
        fittedPicture = scaleImage(picture, fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        lastX = fw - 1;
        lastY = fh - 1;
        setFrame(fw, fh);
    } else {
        // With no picture the frame keeps its last size, and a scale of 1 keeps divisions by it
        // valid.
        displayed = DisplayNone;
        notDownloaded = false;
        scaleX = scaleY = 1.0;
        lastX = lastY = -1;
    }
    destX = destY = 0;
}

// ---- mouse

void TimeLineItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    mouseMode = MouseNone;
    panning = false;
    hoverX = -1;
    if (displayed != DisplayNone && !isPrevImgEmpty()) {
        const QPointF pos = event->pos();
        // Beyond the visible picture the press belongs to the embedded widget; MouseWidget sends
        // the following moves and the release there too.
        if (pos.x() >= visibleWidth() || pos.y() >= visibleHeight()) {
            mouseMode = MouseWidget;
            QGraphicsProxyWidget::mousePressEvent(event);
            return;
        }
        const QPoint p = toImagePoint(pos);
        const int tool = currentTool();
        // With these tools the press goes to the drawing layer and neither selects nor drags the
        // item. The position is kept as the start of the first stroke segment.
        if (tool == 3 || tool == 10 || tool == 9) {
            event->accept();
            lastMovePos = pos;
            drawingPress(p, tool);
            return;
        }
        // Only a press on the strip picture itself can start moving it. Press point and offsets
        // are remembered, so each move is reckoned from the press and rounding does not add up.
        if (p.x() >= 0 && p.y() >= 0 && !notDownloaded && p.x() < stripPicture.width()
            && p.y() < stripPicture.height()) {
            panning = true;
            pressX = pos.x();
            pressY = pos.y();
            pressOffsetX = offsetX;
            pressOffsetY = offsetY;
        }
    }
    // Noted before the base class handles the press, which can change the selection.
    notePressSelection();
    QGraphicsProxyWidget::mousePressEvent(event);
    if (itemMousePress(event))
        mouseDoubleClickEvent(event);
}

void TimeLineItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    switch (mouseMode) {
    case MouseWidget:
        QGraphicsProxyWidget::mouseMoveEvent(event);
        return;
    case MouseDrawing:
    case MouseErasing:
        drawingMove(event->pos(), lastMovePos);
        lastMovePos = event->pos();
        return;
    case MouseNone:
        break;
    }
    // Dragging the item takes precedence over moving the strip inside it; a locked item stays put,
    // but the move is still used up.
    if (itemMouseMove(event)) {
        if (!locked)
            followMouse(event);
        return;
    }
    if (panning && scaleX > 0) {
        // Pressed at 100 with offset 10 and now at 60 with scale 2, the offset is (100 - 60) / 2 +
        // 10 = 30: pulling left uncovers what lies to the right. One scale serves both axes, as
        // postprocess sets them equal.
        offsetX = (pressX - event->pos().x()) / scaleX + pressOffsetX;
        offsetY = (pressY - event->pos().y()) / scaleX + pressOffsetY;
        layoutStrip();
        update();
        if (area)
            area->viewport()->update();
        itemHoverMove(event->pos());
    }
}

void TimeLineItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    switch (mouseMode) {
    case MouseWidget:
        QGraphicsProxyWidget::mouseReleaseEvent(event);
        return;
    case MouseDrawing:
    case MouseErasing:
        event->accept();
        drawingRelease();
        return;
    case MouseNone:
        break;
    }
    QGraphicsProxyWidget::mouseReleaseEvent(event);
    itemMouseRelease(event);
    panning = false;
}

void TimeLineItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // mousePressEvent calls this method with its own press event to carry out a click. A real
    // double click is therefore only accepted, or the action would run once more.
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    const QPointF pos = event->pos();
    if (pos.x() >= visibleWidth() || pos.y() >= visibleHeight() || isFillTarget())
        return;
    // On a strip with regions the first region's type decides: 0 hands the click to the image map,
    // any other runs the item's script. The link and the plain click further down are not reached.
    if (displayed == DisplayStrip && !isPrevImgEmpty() && !imageMaps.isEmpty()) {
        if (imageMaps.first().actionType() == 0) {
            if (mainWindow)
                mainWindow->runImageMapActions(
                    0, imageMaps, QPointF(pos.x() / scaleX + offsetX, pos.y() / scaleY + offsetY));
        } else if (!script.isEmpty()) {
            runScript(script);
        }
        return;
    }
    // A script comes before a link. A link is opened at once, while a script or a plain click is
    // only noted in clickKind.
    if (!script.isEmpty())
        clickKind = 2;
    else if (!href.isEmpty())
        openLinkAddress(href);
    else
        clickKind = 1;
}

void TimeLineItem::doAction(bool force)
{
    // force overrides deactivation, but not a click action that is switched off.
    if ((deactivated && !force) || isActionOnClickOff())
        return;
    if (mainWindow)
        mainWindow->showItemDetail(this);
}

// ---- hover

void TimeLineItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    hoverX = event->pos().x();
    hoverY = event->pos().y();
    QGraphicsProxyWidget::hoverEnterEvent(event);
    itemHoverEnter(event->pos());
    // There is nothing to zoom while the item shows no strip, so the buttons stay hidden.
    if (!isPrevImgEmpty() && displayed != DisplayNone) {
        zoomInButton->show();
        zoomOutButton->show();
    }
    if (currentTool() == 9)
        update();
}

void TimeLineItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    hoverX = event->pos().x();
    hoverY = event->pos().y();
    QGraphicsProxyWidget::hoverMoveEvent(event);
    itemHoverMove(event->pos());
    if (currentTool() == 9 && area)
        area->viewport()->update();
}

void TimeLineItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    // -1 means that the pointer is not over the item; it is set before the repaint asked for
    // below.
    hoverX = -1;
    zoomInButton->hide();
    zoomOutButton->hide();
    QGraphicsProxyWidget::hoverLeaveEvent(event);
    itemHoverLeave();
    if (currentTool() == 9 && area)
        area->viewport()->update();
}

// ---- menu and properties

void TimeLineItem::addMenuEntries()
{
    QMenu *target = contextMenu();
    if (!target)
        return;
    target->addAction(tr("Upravit obrázek..."), this, SLOT(edit()));
    target->addAction(tr("Obrázková mapa..."), this, SLOT(editImageMaps()));
    QAction *scriptAction = target->addAction(tr("JavaScript..."), this, SLOT(editScript()));
    scriptAction->setEnabled(isOwnItem());
    target->addSeparator();
    target->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
}

void TimeLineItem::applyProp(const FileItem &row, bool save)
{
    // Callers whose row is already stored, such as editProp, pass false and only bring the item up
    // to date.
    if (save)
        GraphicsFileProxyImageItem::savePictureRowChanges(row);
    QGraphicsItemGroup *itemGroupNow = group();
    // Outside the group, position and rotation are set free of the group's own transform; the item
    // returns once both are final.
    if (itemGroupNow) {
        itemGroupNow->removeFromGroup(this);
        setTransformOriginKeepPos(this, boundingRect().center());
    }
    prepareGeometryChange();
    if (!ignoreMove && (row.left != left || row.top != top)) {
        left = row.left;
        top = row.top;
        setPos(left, top);
    }
    // setSize lays the item out at left and top, so the new position has to be taken over before
    // it.
    if (row.width != width || row.height != height)
        setSize(row.width, row.height);
    angle = row.angle;
    refPoint = row.refPoint;
    rotateItemAtRefPoint(this, refPoint, -angle);
    if (row.layer != layer) {
        layer = row.layer;
        setZValue(layer);
    }
    // FileItem::zoom is the row's text, while the plain zoom is the bounded number used for
    // drawing; applyZoomText is called to take up the new text.
    if (row.zoom != FileItem::zoom) {
        FileItem::zoom = row.zoom;
        applyZoomText();
    }
    name = row.name;
    prop = row.prop;
    updateToolTip();
    // Back into the same group with the origin at 0, 0; the racks are then updated by the group,
    // or by the item itself when it stands alone.
    if (itemGroupNow) {
        setTransformOriginKeepPos(this, QPointF(0.0, 0.0));
        itemGroupNow->addToGroup(this);
        if (auto *owner = dynamic_cast<ItemGroup *>(itemGroupNow))
            owner->updateRacks();
    } else {
        updateRacks();
    }
}

void TimeLineItem::editProp()
{
    FileItem row = VarnelFile::getItem(id);
    // A different id means the row could not be read, and nothing is edited.
    if (row.id != id)
        return;
    // The common picture dialog saves the row; the time line then takes up
    // what changed, a new strip picture included.
    GraphicsFileProxyImageItem::editImageProp(row, nullptr);
    const FileItem stored = VarnelFile::getItem(id);
    if (stored.id != id)
        return;
    // The new picture is loaded before applyProp, so that a size changed in the same edit is laid
    // out with it.
    if (stored.src != src || stored.home != home) {
        src = stored.src;
        highresImg = stored.highresImg;
        home = stored.home;
        reloadPicture();
    }
    applyProp(stored, false);
}

} // namespace vq

#include "moc_TimeLineItem.cpp"
