#include "items/GraphicsFilePixmapItem.h"

#include "items/GraphicsFileProxyImageItem.h"
#include "items/ItemGroup.h"
#include "mainwindow/MainWindow.h"
#include "props/GraphicsToolBar.h"
#include "props/ItemProp.h"
#include "titledb/VarnelFile.h"
#include "util/ItemGeometry.h"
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
#include <QMenu>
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
    return MainWindow::exists() ? MainWindow::instance() : nullptr;
}

int pixmapItemSide(double value)
{
    if (!std::isfinite(value) || value < 1.0)
        return 1;
    if (value > 16384.0)
        return 16384;
    return int(std::lround(value));
}

// Fills the 4-connected area around the start pixel whose colours lie close
// to the start pixel's colour; true when a pixel changed.
bool pixmapItemFloodFill(QImage &picture, const QColor &color, const QPoint &start)
{
    if (!picture.rect().contains(start) || !color.isValid())
        return false;
    if (picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb target = picture.pixel(start);
    const QRgb fill = color.rgba();
    if (target == fill)
        return false;
    auto similar = [target](QRgb p) {
        return std::abs(qRed(p) - qRed(target)) <= 8 && std::abs(qGreen(p) - qGreen(target)) <= 8
            && std::abs(qBlue(p) - qBlue(target)) <= 8 && std::abs(qAlpha(p) - qAlpha(target)) <= 8;
    };
    const int w = picture.width();
    const int h = picture.height();
    QVector<bool> seen(w * h, false);
    QVector<QPoint> stack;
    stack.append(start);
    bool changed = false;
    while (!stack.isEmpty()) {
        const QPoint p = stack.takeLast();
        if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h)
            continue;
        const int index = p.y() * w + p.x();
        if (seen[index])
            continue;
        seen[index] = true;
        QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(p.y()));
        if (!similar(line[p.x()]))
            continue;
        line[p.x()] = fill;
        changed = true;
        stack.append(QPoint(p.x() + 1, p.y()));
        stack.append(QPoint(p.x() - 1, p.y()));
        stack.append(QPoint(p.x(), p.y() + 1));
        stack.append(QPoint(p.x(), p.y() - 1));
    }
    return changed;
}

} // namespace

bool GraphicsFilePixmapItem::smoothScaling = true;

GraphicsFilePixmapItem::GraphicsFilePixmapItem(QGraphicsView *view_, const FileItem &row,
                                               QGraphicsItem *parent_)
    : QObject(nullptr), QGraphicsPixmapItem(parent_),
      GraphicsFileItem(view_, row, this, this, true)
{
    // The whole box answers the pointer, transparent corners of the icon too.
    setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    setTransformationMode(Qt::SmoothTransformation);
    setPos(row.left, row.top);
    setZValue(row.layer);
    setFlag(QGraphicsItem::ItemIsSelectable, !row.locked);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
    limitPosition = true;
    // Until the first rendering the item covers its box, invisibly; the
    // pixmap is drawn over the box, so a giant row gets a small one.
    QPixmap placeholder(boundedPixelSize(row.width, row.height, maxIconPixels));
    placeholder.fill(Qt::transparent);
    setPixmap(placeholder);
    updateBox();
}

GraphicsFilePixmapItem::~GraphicsFilePixmapItem()
{
    if (MainWindow::exists())
        MainWindow::instance()->removePostprocessingItem(this);
    delete menu;
    menu = nullptr;
}

void GraphicsFilePixmapItem::queueRendering()
{
    if (isPrevImgEmpty() || prevImg().startsWith(QLatin1String(":/")))
        postprocess();
    if (MainWindow *window = pixmapItemWindow())
        window->schedulePostprocessing(this);
}

// ---- class icons

void GraphicsFilePixmapItem::makeTintedIcons(const QString &picture, QPixmap *red, QPixmap *green,
                                             QPixmap *blue)
{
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
    return std::isfinite(s) && s > 0.0 ? s : 1.0;
}

QPixmap GraphicsFilePixmapItem::itemPixmap(int)
{
    const QString picture = prevImg();
    if (picture.isEmpty())
        return QPixmap();
    MainWindow *window = pixmapItemWindow();
    if (window) {
        const QPixmap stored = window->pixmapOfItem(id, home, picture);
        if (!stored.isNull())
            return stored;
    }
    // Resources load directly; title files only from inside the title's
    // folders (the loader refuses paths that lead out of them).
    bool pending = false;
    const QImage loaded = GraphicsFileProxyImageItem::loadImage(picture, id, home, createdBy, window,
                                                                 pending);
    return loaded.isNull() ? QPixmap() : QPixmap::fromImage(loaded);
}

QString GraphicsFilePixmapItem::prevImg() const
{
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

void GraphicsFilePixmapItem::postprocess()
{
    const double s = viewScale();
    // The pixmap is drawn over the whole box whatever its size, so a giant
    // item gets a coarser one rather than gigabytes of pixels.
    const QSize pixels = boundedPixelSize(pixmapItemSide(width * s), pixmapItemSide(height * s),
                                          maxPicturePixels());
    const int w = pixels.width();
    const int h = pixels.height();
    QPixmap source = ownPixmap;
    // A resize in progress renders at every pointer move: the picture is not
    // looked up again.
    if (source.isNull() && !smoothScaling)
        source = basePixmap;
    if (source.isNull()) {
        if (!isPrevImgEmpty()) {
            source = itemPixmap(w);
        } else if (MainWindow *window = pixmapItemWindow()) {
            source = window->pixmapOfItem(id, home, QString());
        }
    }
    // No picture of its own, or one that cannot be had (missing, outside
    // the title): the class icon stands in.
    if (source.isNull())
        source = ownerPixmap();
    basePixmap = source;
    QPixmap shown;
    if (source.isNull()) {
        shown = QPixmap(w, h);
        shown.fill(Qt::transparent);
    } else {
        shown = source.scaled(w, h, Qt::IgnoreAspectRatio,
                              smoothScaling ? Qt::SmoothTransformation : Qt::FastTransformation);
    }
    // Drawn at the view's scale: the pixmap's pixels are screen pixels and
    // the item keeps its size in page units.
    shown.setDevicePixelRatio(s);
    setPixmap(shown);
    updateBox();
    update();
}

void GraphicsFilePixmapItem::updateBox()
{
    const QRectF wanted(offset(), QSizeF(qMax(0, width), qMax(0, height)));
    if (wanted == box)
        return;
    prepareGeometryChange();
    box = wanted;
}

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
    const QPixmap shown = pixmap();
    if (!shown.isNull() && !box.isEmpty()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform,
                               transformationMode() == Qt::SmoothTransformation);
        // The rendered picture has the screen's pixels; it is drawn over the
        // whole box.
        painter->drawPixmap(box, shown, QRectF(QPointF(0.0, 0.0), QSizeF(shown.size())));
    }
    if (option && (option->state & QStyle::State_Selected) && !MainWindow::isGeomMode()) {
        QPen pen(QColor(128, 128, 128));
        pen.setCosmetic(true);
        pen.setStyle(Qt::DashLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box);
    }
}

void GraphicsFilePixmapItem::setItemPixmap(const QPixmap &picture)
{
    ownPixmap = picture;
    postprocess();
}

void GraphicsFilePixmapItem::resizeToWidth(int w)
{
    QPixmap picture = ownPixmap;
    if (picture.isNull() && !isPrevImgEmpty())
        picture = itemPixmap(0);
    if (picture.isNull())
        picture = ownerPixmap();
    int h = w;
    if (!picture.isNull() && picture.width() > 0)
        h = int(std::lround(double(picture.height()) * w / picture.width()));
    setSize(w, h);
}

void GraphicsFilePixmapItem::setSize(int w, int h)
{
    width = qMax(0, w);
    height = qMax(0, h);
    postprocess();
}

void GraphicsFilePixmapItem::fillAt(const QColor &color, double x, double y)
{
    if (!isFillTarget() || basePixmap.isNull() || width <= 0 || height <= 0)
        return;
    QImage picture = basePixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint start(int(std::floor(x * picture.width() / width)),
                       int(std::floor(y * picture.height() / height)));
    if (!pixmapItemFloodFill(picture, color, start))
        return;
    if (MainWindow *window = pixmapItemWindow()) {
        window->pushFillUndo(picture, QSize(width, height), id, prevImg(), createdBy, FileItem::type, src,
                             highresImg, FileItem::prevImg, home);
    }
    ownPixmap = QPixmap::fromImage(picture);
    postprocess();
}

void GraphicsFilePixmapItem::updateToolTip()
{
    setToolTip(plainToolTip(name));
}

// ---- actions and properties

bool GraphicsFilePixmapItem::actionAllowed(bool force) const
{
    if (deactivated && !force)
        return false;
    MainWindow *window = pixmapItemWindow();
    return !(window && window->graphicsToolBarObj && window->graphicsToolBarObj->isActionOnClickOff());
}

void GraphicsFilePixmapItem::doAction(bool force)
{
    if (!actionAllowed(force))
        return;
    if (MainWindow *window = pixmapItemWindow())
        window->showItemDetail(this);
}

void GraphicsFilePixmapItem::applyProp(const FileItem &row, bool save)
{
    FileItem copy(row);
    applyIconGeometry(copy, this, save);
}

void GraphicsFilePixmapItem::applyIconGeometry(FileItem &row, GraphicsFilePixmapItem *item, bool save)
{
    if (save && openTitle) {
        const FileItem stored = VarnelFile::getItem(row.id);
        if (!stored.isIgnoreMove() && (row.left != stored.left || row.top != stored.top))
            openTitle->setItemPos(row.id, row.left, row.top);
        if (row.width != stored.width || row.height != stored.height)
            openTitle->setItemSize(row.id, row.width, row.height);
        if (row.angle != stored.angle)
            openTitle->setItemAngle(row.id, row.angle);
        if (row.layer != stored.layer)
            openTitle->setItemLayer(row.id, row.layer);
    }
    if (!item)
        return;
    const bool wasLimited = item->limitPosition;
    item->limitPosition = false;
    ++item->suspendCount;
    QGraphicsItemGroup *itemGroup = item->group();
    if (itemGroup) {
        itemGroup->removeFromGroup(item);
        setTransformOriginKeepPos(item, item->boundingRect().center());
    }
    item->prepareGeometryChange();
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
    rotateItemAtRefPoint(item, item->refPoint, -item->angle);
    if (row.layer != item->layer) {
        item->layer = row.layer;
        item->setZValue(row.layer);
    }
    item->updateToolTip();
    if (itemGroup) {
        setTransformOriginKeepPos(item, QPointF(0.0, 0.0));
        itemGroup->addToGroup(item);
        if (ItemGroup *pageGroup = dynamic_cast<ItemGroup *>(itemGroup))
            pageGroup->updateRacks();
    } else {
        item->updateRacks();
    }
    --item->suspendCount;
    item->limitPosition = wasLimited;
}

void GraphicsFilePixmapItem::fillDialogGeometry(ItemProp &dialog, const FileItem &row)
{
    dialog.setLeft(row.left);
    dialog.setTop(row.top);
    dialog.setItemWidth(row.width);
    dialog.setItemHeight(row.height);
    dialog.setAngle(row.angle);
    dialog.setLayer(row.layer);
}

void GraphicsFilePixmapItem::readDialogGeometry(const ItemProp &dialog, FileItem &row)
{
    row.left = dialog.left();
    row.top = dialog.top();
    row.width = dialog.itemWidth();
    row.height = dialog.itemHeight();
    row.layer = dialog.layer();
    row.angle = dialog.angle();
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
        item->FileItem::prevImg = row.prevImg;
        item->setItemPixmap(full.isEmpty() ? plainIcon
                                            : QPixmap::fromImage(readLimitedImage(full, maxPicturePixels())));
    }
}

std::function<void(ItemProp &)> GraphicsFilePixmapItem::srcPrefill(const QString &shownSrc, int kind)
{
    return [shownSrc, kind](ItemProp &dialog) {
        dialog.setSrc(shownSrc, kind, QString());
        dialog.setSrcVisible(true);
    };
}

bool GraphicsFilePixmapItem::editIconRecord(FileItem &row, GraphicsFilePixmapItem *item,
                                            const RecordEdit &edit)
{
    auto *dialog = new ItemProp(row.id, edit.subfolder, edit.lastFolder, edit.filter);
    fillDialogGeometry(*dialog, row);
    dialog->setPrevImg(row.home, row.prevImg, row.createdBy);
    if (edit.prefill)
        edit.prefill(*dialog);
    dialog->setHeightEnabled();

    const int result = item ? item->execDialog(dialog) : MainWindow::runDialog(dialog);
    const bool accepted = result == 1;
    if (accepted) {
        readDialogGeometry(*dialog, row);
        row.refPoint = edit.fixedRefPoint >= 0 ? edit.fixedRefPoint : dialog->refPoint();
        if (edit.readBack)
            edit.readBack(*dialog, row);
        QString relative;
        QString full;
        const int r = dialog->prevImg(&relative, &full);
        if (r != 0) {
            if (edit.beforePicture)
                edit.beforePicture(*dialog, row, r);
            applyPictureChoice(row, item, relative, full, edit.plainIcon);
        }
        if (edit.apply)
            edit.apply(row, true);
        else
            applyIconGeometry(row, item, true);
    }
    delete dialog;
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
    FileItem row = VarnelFile::getItem(id);
    if (row.id < 0)
        return;
    editOwnRecord(row);
}

// ---- context menu

QMenu *GraphicsFilePixmapItem::contextMenu()
{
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
    connect(hideAction, &QAction::triggered, this, &GraphicsFilePixmapItem::hideSlot);
    connect(unhideAction, &QAction::triggered, this, &GraphicsFilePixmapItem::unhideSlot);
    menu->addAction(hideAction);
    menu->addAction(unhideAction);
    menu->addAction(tr("Omezení přesunu..."), this, &GraphicsFilePixmapItem::editItemRestrSlot);
    menu->addSeparator();
    return menu;
}

void GraphicsFilePixmapItem::buildContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (QGraphicsScene *itemScene = scene())
        itemScene->clearSelection();
    setSelected(true);
    contextMenu();
    if (deactivateAction)
        deactivateAction->setChecked(deactivated);
    addMenuEntries();
    if (event) {
        menu->popup(event->screenPos());
        event->accept();
    }
}

bool GraphicsFilePixmapItem::addPropertiesEntry()
{
    if (classEntriesAdded)
        return false;
    classEntriesAdded = true;
    // Translated in the context of the item's own class.
    int status = 0;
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
void GraphicsFilePixmapItem::hoverLeavedSlot() { checkHoverRotator(); }

void GraphicsFilePixmapItem::setIsDeact()
{
    setDeactivated(deactivateAction ? deactivateAction->isChecked() : !deactivated);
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
    if (view && view->dragMode() == QGraphicsView::ScrollHandDrag) {
        event->ignore();
        return;
    }
    notePressSelection();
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
    itemMouseRelease(event);
}

void GraphicsFilePixmapItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // The base: a press handed on as an activation runs the row's script
    // when it ends as a click, else the item's action.
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    clickKind = script.isEmpty() ? 1 : 2;
    event->accept();
}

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
