// The mouse on the page: every press, move and release is routed by the
// drawing tool chosen at the press; the select tool leaves selecting and
// dragging to the items and adds the status text of the selection.
#include "scene/VarnelScene.h"

#include "items/AlbumItem.h"
#include "items/EllipseItem.h"
#include "items/ArcItem.h"
#include "items/GraphicsFileItem.h"
#include "items/GraphicsItemExtension.h"
#include "items/ItemGroup.h"
#include "items/LineItem.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "items/RectItem.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/Rack.h"
#include "scene/RotatorRack.h"
#include "scene/RotatorRoundRack.h"
#include "scene/VarnelView.h"
#include "titledb/FileItem.h"
#include "titledb/FilePage.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "tools/AbstractSVG.h"
#include "tools/Compass.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QGraphicsView>
#include <QLineF>
#include <QPolygonF>
#include <QMetaObject>
#include <QToolBar>
#include <QToolButton>
#include <QTransform>
#include <QVariant>
#include <QtMath>

#include <cmath>

namespace vq {

int VarnelScene::routedGestureTool() const
{
    // While a pinch runs the hand tool does nothing of its own.
    return gestureTool == 6 && VarnelView::pinchInProgress ? 11 : gestureTool;
}

namespace {

// Item data key of the flags an item had before it was frozen.
constexpr int mouseFrozenFlagsKey = 4;

MainWindow *mouseMainWindow()
{
    return MainWindow::existing();
}

// The checked state of one of the navigation panel's zoom buttons.
bool mouseZoomButtonChecked(bool byRect)
{
    MainWindow *window = mouseMainWindow();
    NavigPanel *panel = window ? window->navigPanelObj : nullptr;
    if (!panel)
        return false;
    return byRect ? panel->isZoomByRectChecked() : panel->isZoom2WinChecked();
}

QTransform mouseViewTransform(const QGraphicsView *view)
{
    return view ? view->transform() : QTransform();
}

// The scene position of the top-left corner of a group's bounding rectangle.
QPointF mouseGroupCorner(const ItemGroup *group)
{
    return group->mapToScene(group->boundingRect().topLeft());
}

// The length of a polyline through the points, or the perimeter of the
// polygon they make (closing edge included).
double mouseOutlineLength(const QPolygonF &points, bool closed)
{
    double length = 0;
    for (int i = 1; i < points.size(); ++i)
        length += QLineF(points.at(i - 1), points.at(i)).length();
    if (closed && points.size() > 1)
        length += QLineF(points.last(), points.first()).length();
    return length;
}

} // namespace

int VarnelScene::currentDrawingTool()
{
    MainWindow *window = mouseMainWindow();
    if (!window || !window->graphicsToolBarObj)
        return 0;
    return window->graphicsToolBarObj->tool();
}

bool VarnelScene::isTransformHandle(const QGraphicsItem *item)
{
    return dynamic_cast<const Rack *>(item) || dynamic_cast<const RotatorRack *>(item)
           || dynamic_cast<const RotatorRoundRack *>(item);
}

void VarnelScene::showStatusMessage(const QString &text) const
{
    if (MainWindow *window = mouseMainWindow())
        window->showStatusMessage(text);
}

// --- press

void VarnelScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    pressPos = event->scenePos();
    gestureTool = currentDrawingTool();
    albumItemPressed = nullptr;
    itemDraggedSincePress = false;

    if (event->button() != Qt::LeftButton) {
        otherButtonPress(event);
        return;
    }

    toolMessageShown = false;
    bool endedEarly = false;
    if (mouseZoomButtonChecked(true) || mouseZoomButtonChecked(false) || gestureTool == 16) {
        regionPress(event);
    } else {
        const int tool = routedGestureTool();
        switch (tool) {
        case 0:
            selectPress(event);
            break;
        case 3:
        case 9:
        case 10:
            endedEarly = freeHandPress(event);
            break;
        case 6:
            handPress(event);
            break;
        case 2:
        case 12:
            textBoxPress(event);
            break;
        case 7:
            fillPress(event);
            break;
        case 8:
            pickColour(event);
            break;
        case 13:
            endedEarly = polygonPress(event);
            break;
        case 15:
            textFieldPress(event);
            break;
        default:
            if (activateItemAtPress(false))
                event->accept();
            else if (tool == 11)
                event->accept();
            else
                endedEarly = shapePress(event);
            break;
        }
    }

    if (!endedEarly && !toolMessageShown)
        showStatusMessage(selectionInfoText());
}

void VarnelScene::otherButtonPress(QGraphicsSceneMouseEvent *event)
{
    // A shape being drawn is dropped: its working item goes and the release
    // saves nothing.
    for (QGraphicsItem *preview : {static_cast<QGraphicsItem *>(previewRect.data()),
                                   static_cast<QGraphicsItem *>(previewLine.data()),
                                   static_cast<QGraphicsItem *>(previewEllipse.data())}) {
        if (preview && preview->scene() == this)
            removeItem(preview);
        delete preview;
    }
    previewRect = nullptr;
    previewLine = nullptr;
    previewEllipse = nullptr;

    // The view clears the selection for a press nobody takes; a click on a
    // handle gives it back once the click is over.
    QGraphicsItem *item = itemAt(event->scenePos(), mouseViewTransform(view()));
    if (item && isTransformHandle(item)) {
        const QList<QGraphicsItem *> selection = selectedItems();
        if (itemsToBeSelectedAgain != selection)
            itemsToBeSelectedAgain = selection;
        QMetaObject::invokeMethod(this, "slot_selectItemsToBeSelectedAgain", Qt::QueuedConnection);
    }

    if (event->button() == Qt::RightButton && gestureTool == 8)
        pickColour(event);
}

void VarnelScene::selectPress(QGraphicsSceneMouseEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    // Ctrl toggles the selection of a selectable item; anywhere else the
    // selection is kept.
    QGraphicsItem *item = pickItemSkippingOverlays(event->scenePos());
    if (item && ((item->flags() & QGraphicsItem::ItemIsSelectable) || isTransformHandle(item)))
        QGraphicsScene::mousePressEvent(event);
    else
        event->accept();
}

bool VarnelScene::pressOnInstrument(QGraphicsSceneMouseEvent *event)
{
    const QPointF point = event->scenePos();
    const QList<QGraphicsItem *> under =
        items(point, Qt::IntersectsItemShape, Qt::DescendingOrder, mouseViewTransform(view()));
    for (QGraphicsItem *item : under) {
        // The free-hand drawing lies over the whole page; where nothing is
        // drawn it does not hide an instrument below it.
        if (isFreeHandTransparentAt(item, point))
            continue;
        QGraphicsObject *object = item->toGraphicsObject();
        auto *svg = object ? qobject_cast<QGraphicsSvgItem *>(object) : nullptr;
        if (!svg)
            return false;
        bool hit;
        if (auto *instrument = qobject_cast<AbstractSVG *>(svg))
            hit = instrument->takesPressAt(instrument->mapFromScene(point));
        else if (auto *compassInstrument = dynamic_cast<Compass *>(svg))
            hit = compassInstrument->takesPressAt(compassInstrument->mapFromScene(point));
        else
            hit = !isSvgTransparentAt(svg, point);
        if (!hit)
            continue;
        gestureTool = -1;
        hideEraserCursor();
        QGraphicsScene::mousePressEvent(event);
        return true;
    }
    return false;
}

// --- selection text

QString VarnelScene::selectionInfoText() const
{
    const QList<QGraphicsItem *> selection = selectedItems();
    if (selection.size() != 1)
        return QString();
    QGraphicsItem *item = selection.first();

    if (const FileItem *own = dynamic_cast<const FileItem *>(item)) {
        // Only what the status line tells: a press reads no long text.
        FileItem row = VarnelFile::getItemPlace(own->id);
        // A row that cannot be read again (gone, or no title open) is told
        // from the item's own copy rather than as an empty record.
        if (row.id < 0)
            row = *own;
        QString text = QStringLiteral("id: ") + QString::number(row.id) + QStringLiteral("; ") + tr("pozice")
            + QStringLiteral(": ") + QString::number(row.left) + QStringLiteral(", ") + QString::number(row.top);
        const bool polyline = dynamic_cast<const PolyLineItem *>(item) != nullptr;
        const bool poly = polyline || dynamic_cast<const PolyItem *>(item);
        if (!poly) {
            text += QStringLiteral("; ");
            if (const auto *arc = dynamic_cast<const ArcItem *>(item))
                text += tr("poloměr") + QStringLiteral(": ") + QString::number(arc->radius, 'f', 0);
            else
                text += tr("velikost") + QStringLiteral(": ") + QString::number(row.width) + QStringLiteral(", ")
                    + QString::number(row.height);
        }
        const FilePage *page = openTitle ? openTitle->pageById(openTitle->activePageId()) : nullptr;
        if (page) {
            bool measured = true;
            double length = 0;
            if (poly)
                length = mouseOutlineLength(row.regionPolygon(), !polyline);
            else if (row.type == itemkind::rect)
                length = 2.0 * (row.width + row.height);
            else if (row.type == itemkind::line)
                length = std::hypot(double(row.width), double(row.height));
            else
                measured = false;
            if (measured)
                text += QStringLiteral("; ") + tr("délka") + QStringLiteral(": ") + page->formatLength(length);
        }
        text += QStringLiteral("; ") + tr("vrstva") + QStringLiteral(": ") + QString::number(row.layer);
        return text;
    }

    if (const auto *group = dynamic_cast<const ItemGroup *>(item)) {
        const QPointF corner = mouseGroupCorner(group);
        return tr("id skupiny") + QStringLiteral(": ") + QString::number(group->groupId()) + QStringLiteral("; ")
            + tr("pozice") + QStringLiteral(": ") + QString::number(int(corner.x())) + QStringLiteral(", ")
            + QString::number(int(corner.y()));
    }
    return QString();
}

QString VarnelScene::selectionPositionText() const
{
    const QList<QGraphicsItem *> selection = selectedItems();
    if (selection.size() != 1)
        return QString();
    QGraphicsItem *item = selection.first();
    QPointF at;
    if (const auto *fileItem = dynamic_cast<const GraphicsFileItem *>(item)) {
        if (fileItem->isHandleDragging())
            return QString();
        at = item->pos();
    } else if (const auto *group = dynamic_cast<const ItemGroup *>(item)) {
        at = mouseGroupCorner(group);
    } else {
        return QString();
    }
    return QString::number(int(at.x())) + QStringLiteral(", ") + QString::number(int(at.y()));
}

// --- move

void VarnelScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (currentDrawingTool() == 15) {
        textFieldMove(event);
        return;
    }

    if (event->buttons() != Qt::NoButton) {
        if (gestureTool == -1 || pressPos.x() == noPressMark) {
            QGraphicsScene::mouseMoveEvent(event);
            return;
        }
        switch (gestureTool) {
        case 0:
            selectMove(event);
            return;
        case 2:
        case 12:
            textBoxMove(event);
            break;
        case 3:
        case 10:
            freeHandMove(event);
            break;
        case 6:
            if (!VarnelView::pinchInProgress) {
                handMove(event);
                return;
            }
            shapePreviewMove(event);
            break;
        case 9:
            eraserMove(event);
            break;
        case 13:
            polygonDrag(event);
            return;
        case 8:
            if (dropperOnPalette) {
                QGraphicsScene::mouseMoveEvent(event);
                return;
            }
            shapePreviewMove(event);
            break;
        default:
            shapePreviewMove(event);
            break;
        }
        event->accept();
        return;
    }

    if (currentDrawingTool() == 9)
        eraserHover(event);
    if (polygonDrawer)
        polygonHover(event);
    QGraphicsScene::mouseMoveEvent(event);
}

void VarnelScene::selectMove(QGraphicsSceneMouseEvent *event)
{
    toolMessageShown = false;
    QGraphicsScene::mouseMoveEvent(event);
    // A handle or an instrument wrote its own text during the move.
    if (toolMessageShown)
        return;
    showStatusMessage(selectionPositionText());
}

// --- release

void VarnelScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (gestureTool == -1) {
        QGraphicsScene::mouseReleaseEvent(event);
        return;
    }

    if (mouseZoomButtonChecked(true)) {
        zoomByRectRelease(event);
    } else if (mouseZoomButtonChecked(false)) {
        zoomWindowRelease(event);
    } else {
        const int tool = routedGestureTool();
        switch (tool) {
        case 0:
            selectRelease(event);
            break;
        case 3:
        case 9:
        case 10:
            freeHandRelease(event);
            break;
        case 6:
            handRelease(event);
            break;
        case 1:
        case 4:
        case 5:
        case 14:
        case 17:
        case 2:
        case 12:
        case 15:
            if (tool == 2 || tool == 12)
                textBoxRelease(event);
            else if (tool == 15)
                textFieldRelease(event);
            else
                shapeRelease(event);
            clearSelection();
            if (tool == 2 || tool == 12)
                unfreezeItems();
            event->accept();
            break;
        case 8:
            dropperRelease(event);
            break;
        case 13:
            polygonRelease(event);
            break;
        case 16:
            snapshotRelease(event);
            break;
        default:
            clearSelection();
            event->accept();
            break;
        }
    }

    gestureTool = -1;
    pressPos.setX(noPressMark);
}

void VarnelScene::selectRelease(QGraphicsSceneMouseEvent *event)
{
    if (!albumItemPressed) {
        QGraphicsScene::mouseReleaseEvent(event);
        return;
    }
    // The album pressed under a drawing tool opens when the button is let go
    // over the same album.
    QPointer<AlbumItem> album = albumItemPressed;
    albumItemPressed = nullptr;
    event->accept();
    if (pickItem(event->scenePos()) == static_cast<QGraphicsItem *>(album.data()))
        album->doAction(false);
}

// --- double click

void VarnelScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // A line opens nothing on a double click. The item is the one a click
    // means: the free-hand drawing over the page is looked through where
    // nothing is drawn, and a highlight frame stands for its item.
    QGraphicsItem *item = pickItem(event->scenePos());
    if (dynamic_cast<LineItem *>(item)) {
        event->accept();
        return;
    }
    QGraphicsScene::mouseDoubleClickEvent(event);
}

// --- freezing

void VarnelScene::freezeItems()
{
    const QGraphicsItem::GraphicsItemFlags handled =
        QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        const QGraphicsItem::GraphicsItemFlags flags = item->flags();
        if (flags & handled) {
            item->setData(mouseFrozenFlagsKey, int(flags));
            item->setFlags(flags & ~handled);
        }
        // An item frozen already keeps the flags it had before the first
        // freeze, so that a second freeze loses nothing.
    }
}

void VarnelScene::unfreezeItems()
{
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        const QVariant kept = item->data(mouseFrozenFlagsKey);
        if (!kept.isValid())
            continue;
        // The kept flags are used once: a later unfreeze must not make an
        // item movable again that was locked in the meantime.
        item->setData(mouseFrozenFlagsKey, QVariant());
        item->setFlags(QGraphicsItem::GraphicsItemFlags(kept.toInt()));
    }
}

} // namespace vq
