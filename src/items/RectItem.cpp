#include "items/RectItem.h"

#include "items/ItemGroup.h"
#include "mainwindow/MainWindow.h"
#include "props/RectProp.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "util/ItemGeometry.h"
#include "util/ShapePainting.h"

#include <QDialog>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace vq {

RectItem::RectItem(QGraphicsView *view_, const FileItem &row)
    : QObject(nullptr), AntialiasRect(nullptr),
      GraphicsFileItem(view_, row, this, this, true)
{
    setRect(0.0, 0.0, row.width, row.height);
    FileItem::type = QStringLiteral("rect");
    setPos(row.left, row.top);
    limitPosition = true;
    setZValue(row.layer);
    updateToolTip();

    applyPen();
    applyBrush(this);

    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, !row.locked);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);

    buildMenu();
    if (measure)
        createMeasureLabels();
}

RectItem::~RectItem()
{
    delete menu;
    menu = nullptr;
    deleteMeasureLabels();
}

void RectItem::applyPen()
{
    if (penWidth != 0) {
        QPen pen(QBrush(colorFromString(penColor)), penWidth, Qt::PenStyle(penStyle),
                 Qt::RoundCap, Qt::RoundJoin);
        setPen(pen);
    } else {
        setPen(Qt::NoPen);
    }
}

void RectItem::buildMenu()
{
    if (menu)
        return;
    menu = new QMenu;
    menu->addAction(tr("Posunout nahoru"), this, SLOT(shiftFront()));
    menu->addAction(tr("Do horní vrstvy"), this, SLOT(toFront()));
    menu->addAction(tr("Do střední vrstvy"), this, SLOT(toMiddle()));
    menu->addAction(tr("Do spodní vrstvy"), this, SLOT(toBack()));
    menu->addAction(tr("Posunout dolů"), this, SLOT(shiftBack()));
    menu->addSeparator();
    lockAction = menu->addAction(tr("Uzamknout"), this, SLOT(lockAnonymous()));
    lockAction->setEnabled(!locked);
    unlockAction = menu->addAction(tr("Odemknout"), this, SLOT(unlockAnonymous()));
    unlockAction->setEnabled(locked);
    ignoreMoveAction = menu->addAction(tr("Neukládat změnu pozice"), this,
                                       SLOT(setIgnoreMoveSlot()));
    ignoreMoveAction->setCheckable(true);
    ignoreMoveAction->setChecked(ignoreMove);
    menu->addAction(hideAction);
    connect(hideAction, SIGNAL(triggered()), this, SLOT(hideSlot()));
    menu->addAction(unhideAction);
    connect(unhideAction, SIGNAL(triggered()), this, SLOT(unhideSlot()));
    menu->addAction(tr("Omezení přesunu..."), this, SLOT(editItemRestrSlot()));
    menu->addSeparator();
    QAction *script = menu->addAction(tr("JavaScript..."), this, SLOT(editScript()));
    script->setEnabled(isOwnItem());
    menu->addSeparator();
    menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
}

void RectItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    buildContextMenu(event);
}

void RectItem::buildContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (QGraphicsScene *itemScene = scene())
        itemScene->clearSelection();
    setSelected(true);
    menu->exec(event->screenPos());
    event->accept();
}

void RectItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    notePressSelection();
    AntialiasRect::mousePressEvent(event);
    if (itemMousePress(event))
        mouseDoubleClickEvent(event);
}

void RectItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (!script.isEmpty() && !isFillTarget())
        runScript(script);
    event->accept();
}

void RectItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (itemMouseMove(event))
        followMouse(event);
}

void RectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    AntialiasRect::mouseReleaseEvent(event);
    if (wasMoved()) {
        const QRectF r = rect();
        snapToPoints(QList<QPointF>{QPointF(r.x(), r.y()), QPointF(r.x() + r.width(), r.y()),
                                    QPointF(r.x(), r.y() + r.height()),
                                    QPointF(r.x() + r.width(), r.y() + r.height())});
    }
    itemMouseRelease(event);
}

QVariant RectItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == QGraphicsItem::ItemPositionChange) {
        width = int(std::lround(rect().width()));
        height = int(std::lround(rect().height()));
    }
    const QVariant base = AntialiasRect::itemChange(change, value);
    const QVariant result = handleItemChange(change, base, 0.0, 0.0);
    if (change == QGraphicsItem::ItemRotationHasChanged)
        postprocess();
    return result;
}

QPainterPath RectItem::shape() const
{
    QPainterPath path = AntialiasRect::shape();
    if (path.isEmpty()) {
        path = QPainterPath();
        path.moveTo(0.0, 0.0);
        path.lineTo(0.0, 0.0);
    }
    return path;
}

void RectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QStyleOptionGraphicsItem unselected;
    const QStyleOptionGraphicsItem *used = option;
    if (MainWindow::isGeomMode()) {
        unselected = *option;
        unselected.state &= ~QStyle::State_Selected;
        used = &unselected;
    }
    if (exposeLayer > 0)
        paintExposedShape(this, *this, view, painter, used);
    else
        AntialiasRect::paint(painter, used, widget);
}

void RectItem::fillAt(const QColor &color, double x, double y)
{
    fillShapeAt(this, this, QPointF(x, y), color);
}

QGraphicsPixmapItem *RectItem::measureLabel(int side) const
{
    return side >= 0 && side < 4 ? measureLabels[side] : nullptr;
}

void RectItem::createMeasureLabels()
{
    for (QGraphicsPixmapItem *&label : measureLabels) {
        if (!label) {
            label = new QGraphicsPixmapItem(this);
            label->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
        }
    }
    postprocess();
}

void RectItem::deleteMeasureLabels()
{
    for (QGraphicsPixmapItem *&label : measureLabels) {
        delete label;
        label = nullptr;
    }
}

void RectItem::postprocess()
{
    if (!measure || !measureLabels[0])
        return;
    const QRectF r = rect();
    const QPointF c0 = mapToScene(QPointF(r.x(), r.y()));
    const QPointF c1 = mapToScene(QPointF(r.x(), r.y() + r.height()));
    const QPointF c2 = mapToScene(QPointF(r.x() + r.width(), r.y()));
    const QPointF c3 = mapToScene(QPointF(r.x() + r.width(), r.y() + r.height()));
    const QPointF from[4] = {c0, c1, c3, c2};
    const QPointF to[4] = {c1, c3, c2, c0};
    const double values[4] = {r.height(), r.width(), r.height(), r.width()};
    const double penW = pen().style() == Qt::NoPen ? 0.0 : pen().widthF();
    for (int i = 0; i < 4; ++i) {
        const QPointF d = to[i] - from[i];
        placeMeasureLabel(measureLabels[i], (from[i] + to[i]) / 2.0, values[i], d.x(), d.y(), penW);
    }
}

void RectItem::slot_updateOverstrike() { updateOverstrike(); }
void RectItem::editScript() { openScriptEditor(); }
void RectItem::shiftFront() { layerUp(); }
void RectItem::shiftBack() { layerDown(); }
void RectItem::toBack() { layerToBack(); }
void RectItem::toMiddle() { layerToMiddle(); }
void RectItem::toFront() { layerToFront(); }
void RectItem::lockAnonymous() { lockItem(); }
void RectItem::unlockAnonymous() { unlockItem(); }
void RectItem::setIgnoreMoveSlot() { setIgnoreMove(); }
void RectItem::hideSlot() { setItemVisible(false); }
void RectItem::unhideSlot() { setItemVisible(true); }

void RectItem::editItemRestrSlot()
{
    width = int(std::lround(rect().width()));
    height = int(std::lround(rect().height()));
    editItemRestr(0.0, 0.0);
}

void RectItem::editProp()
{
    FileItem fresh = VarnelFile::getItem(id);
    editPropFor(fresh, this);
}

void RectItem::applyProp(const FileItem &row, bool save)
{
    applyRow(row, this, save);
}

void RectItem::editPropFor(FileItem &row, RectItem *item)
{
    RectProp dialog(MainWindow::dialogParent());
    dialog.setId(row.id);
    dialog.setLeft(row.left);
    dialog.setTop(row.top);
    dialog.setWidth(row.width);
    dialog.setHeight(row.height);
    dialog.setAngle(row.angle);
    dialog.setLayer(row.layer);
    dialog.setExposeLayer(row.exposeLayer);
    dialog.setBrushColor(row.brushQColor());
    dialog.setMeasure(row.measure);
    dialog.setSnap(row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
    const bool hadNoFill = row.hasProp(QStringLiteral("NoFill"));
    dialog.setNoFill(hadNoFill);

    const int result = item ? item->execDialog(&dialog) : MainWindow::runDialog(&dialog);
    if (result != QDialog::Accepted)
        return;

    row.width = dialog.width();
    row.height = dialog.height();
    row.left = dialog.left();
    row.top = dialog.top();
    row.brushColor = colorToString(dialog.brushColor());
    row.angle = dialog.angle();
    row.layer = dialog.layer();
    row.exposeLayer = dialog.exposeLayer();
    row.measure = dialog.measure();
    row.refPoint = dialog.refPoint();
    int mark = 0;
    int target = 0;
    int acceptAction = 0;
    int revokeAction = 0;
    int acceptScript = -1;
    int revokeScript = -1;
    dialog.getSnap(mark, target, acceptAction, revokeAction, acceptScript, revokeScript);
    row.snapMark = mark;
    row.snapTarget = target;
    row.snapAccept = QString::number(acceptAction);
    if (acceptScript >= 0)
        row.snapAccept += QLatin1Char(':') + QString::number(acceptScript);
    row.snapRevoke = QString::number(revokeAction);
    if (revokeScript >= 0)
        row.snapRevoke += QLatin1Char(':') + QString::number(revokeScript);
    if (openTitle)
        openTitle->setItemSnap(row.id, row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);

    const bool noFill = dialog.noFill();
    if (noFill != hadNoFill) {
        auto map = row.propMap();
        if (noFill)
            map.insert(QStringLiteral("NoFill"), QString());
        else
            map.remove(QStringLiteral("NoFill"));
        row.setPropMap(map);
    }
    if (item) {
        item->snapMark = row.snapMark;
        item->snapTarget = row.snapTarget;
        item->snapAccept = row.snapAccept;
        item->snapRevoke = row.snapRevoke;
    }
    applyRow(row, item, true);
}

void RectItem::applyRow(const FileItem &row, RectItem *item, bool save)
{
    if (save && openTitle) {
        const FileItem stored = VarnelFile::getItem(row.id);
        if (!stored.ignoreMove && (row.left != stored.left || row.top != stored.top))
            openTitle->setItemPos(row.id, row.left, row.top);
        if (row.width != stored.width || row.height != stored.height)
            openTitle->setItemSize(row.id, row.width, row.height);
        if (!sameColorText(row.brushColor, stored.brushColor, true))
            openTitle->setItemBrushColor(row.id, row.brushColor);
        if (row.angle != stored.angle)
            openTitle->setItemAngle(row.id, row.angle);
        if (row.layer != stored.layer)
            openTitle->setItemLayer(row.id, row.layer);
        if (row.exposeLayer != stored.exposeLayer)
            openTitle->setItemExposeLayer(row.id, row.exposeLayer);
        if (row.measure != stored.measure)
            openTitle->setItemMeasure(row.id, row.measure);
        if (row.prop != stored.prop)
            openTitle->setItemProp(row.id, row.prop);
    }
    if (!item)
        return;

    const bool wasLimited = item->limitPosition;
    item->limitPosition = false;
    item->prepareGeometryChange();
    QGraphicsItemGroup *group = item->group();
    if (group) {
        group->removeFromGroup(item);
        setTransformOriginKeepPos(item, item->boundingRect().center());
    }
    if (!item->ignoreMove) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    item->width = row.width;
    item->height = row.height;
    item->setRect(0.0, 0.0, row.width, row.height);
    item->brushColor = row.brushColor;
    item->angle = row.angle;
    item->refPoint = row.refPoint;
    rotateItemAtRefPoint(item, item->refPoint, -item->angle);
    item->layer = row.layer;
    item->setZValue(row.layer);
    item->exposeLayer = row.exposeLayer;
    item->update();
    item->applyBrush(item);
    if (item->measure != row.measure) {
        item->measure = row.measure;
        if (item->measure)
            item->createMeasureLabels();
        else
            item->deleteMeasureLabels();
    }
    item->prop = row.prop;
    item->updateToolTip();
    item->postprocess();
    if (group) {
        setTransformOriginKeepPos(item, QPointF(0.0, 0.0));
        group->addToGroup(item);
        if (ItemGroup *itemGroup = dynamic_cast<ItemGroup *>(group))
            itemGroup->updateRacks();
    } else {
        item->updateRacks();
    }
    item->limitPosition = wasLimited;
}

} // namespace vq

#include "moc_RectItem.cpp"
