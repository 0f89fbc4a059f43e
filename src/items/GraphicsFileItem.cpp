/*
 * Carries the operations that page items with a database row have in common: each one changes the
 * row copy in the object and, where they exist, the open title and the drawn item. Moves reported
 * by Qt pass through handleItemChange, which clamps them and then tells the item interface;
 * editItemRestr switches that clamp off for its own corrective move. The layer commands share one
 * helper, and modal dialogs run through execDialog so that closeOpenDialog can end them. The empty
 * hooks, such as postprocess and updateToolTip, are called from here and filled in by item
 * classes.
 */
#include "items/GraphicsFileItem.h"

#include "app/PrefStore.h"
#include "editors/CodeEdit.h"
#include "imagemap/ItemRegionText.h"
#include "mainwindow/MainWindow.h"
// The tool bar header keeps a guarded QToolBar pointer: the class must be complete.
#include <QToolBar>
#include "props/toolbars/GraphicsToolBar.h"
#include "props/ItemRestr.h"
#include "scene/ItemIdIndex.h"
#include "script/ScriptHost.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"
#include "items/ItemGeometry.h"
#include "users/SessionUser.h"
#include "app/Prompts.h"

#include <QAction>
#include <QDialog>
#include <QFont>
#include <QGraphicsItemGroup>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vq {

// The extension base gets this before the FileItem part is constructed, because bases are built in
// declaration order. It may keep the pointer but must not read row fields through it yet.
GraphicsFileItem::GraphicsFileItem(QGraphicsView *view_, const FileItem &row,
                                   QGraphicsItem *graphicsItem_, QObject *notifyObject_,
                                   bool rotatable_)
    : GraphicsItemExtension(view_, graphicsItem_, this, nullptr, notifyObject_, rotatable_),
      FileItem(row)
{
    // A virtual call inside a constructor resolves to this class's version, which reads the
    // visible flag just copied from the row.
    updateHideActions();
}

GraphicsFileItem::~GraphicsFileItem()
{
    // The index lists this item by pointer, so the entry has to go before the object does.
    if (listedIn)
        listedIn->forget(this);
    if (MainWindow::exists())
        MainWindow::instance()->removePostprocessingItem(this);
    ScriptHost::release(scriptHost);
    scriptHost = nullptr;
    // The guarded pointer is already null if the editor window was destroyed elsewhere, and
    // deleting null does nothing.
    delete scriptEditor;
    scriptEditor = nullptr;
}

bool GraphicsFileItem::isLocked() const
{
    return locked;
}

bool GraphicsFileItem::isDeactivated() const
{
    return deactivated;
}

bool GraphicsFileItem::isOwnItem() const
{
    if (createdBy.isEmpty())
        return true;
    // Without a main window nobody is logged in: only unowned rows are ours.
    if (!MainWindow::exists())
        return false;
    return createdBy == sessionuser::login();
}

void GraphicsFileItem::fillAt(const QColor &, double, double)
{
}

void GraphicsFileItem::postprocess()
{
}

void GraphicsFileItem::updateToolTip()
{
}

void GraphicsFileItem::refresh()
{
    doPostprocess();
}

void GraphicsFileItem::applyProp(const FileItem &, bool)
{
}

void GraphicsFileItem::updateHideActions()
{
    // A visible item has nothing to unhide, so the action is enabled only while the item is
    // hidden.
    if (unhideActionObject)
        unhideActionObject->setEnabled(!visible);
}

void GraphicsFileItem::setItemVisible(bool show)
{
    if (show != visible) {
        visible = show;
        if (openTitle)
            openTitle->setItemHidden(id, show);
        updateHideActions();
    }
    // Done on every call, not only on a change, so a drawn item whose visibility has drifted from
    // the flag is brought back in step.
    if (drawnItem)
        drawnItem->setVisible(show);
}

// The two menu actions are null until a context menu has been built, hence the checks. Taking away
// the selectable flag keeps Qt from selecting the item by a press or a rubber band.
void GraphicsFileItem::lockItem()
{
    locked = true;
    if (lockAction)
        lockAction->setEnabled(false);
    if (unlockAction)
        unlockAction->setEnabled(true);
    if (openTitle)
        openTitle->lockItem(id);
    if (drawnItem)
        drawnItem->setFlag(QGraphicsItem::ItemIsSelectable, false);
}

void GraphicsFileItem::unlockItem()
{
    locked = false;
    if (unlockAction)
        unlockAction->setEnabled(false);
    if (lockAction)
        lockAction->setEnabled(true);
    if (openTitle)
        openTitle->unlockItem(id);
    if (drawnItem)
        drawnItem->setFlag(QGraphicsItem::ItemIsSelectable, true);
}

void GraphicsFileItem::setIgnoreMove()
{
    // The new state is read from the check mark, which Qt has already toggled when the action
    // reports its trigger. Without a menu there is no state to read and nothing changes.
    if (!ignoreMoveAction)
        return;
    ignoreMove = ignoreMoveAction->isChecked();
    if (openTitle)
        openTitle->setItemIgnoreMove(id, ignoreMove);
}

void GraphicsFileItem::setDeactivated(bool on)
{
    if (openTitle)
        openTitle->setItemDeactivated(id, on);
    deactivated = on;
}

namespace {

// Sets the z value, saves it as the row's layer and keeps the row copy in
// step, so that a dialog opened later starts from the stored layer.
void fileItemSaveLayer(GraphicsFileItem *item, double z)
{
    item->graphicsItem()->setZValue(z);
    const int layer = static_cast<int>(z);
    if (openTitle)
        openTitle->setItemLayer(item->id, layer);
    item->layer = layer;
    // Comes last so that a tool tip built from the row copy sees the new layer.
    item->updateToolTip();
}

} // namespace

// Counts from the z value on the scene, not from the row copy, and needs a drawn item.
void GraphicsFileItem::layerUp()
{
    fileItemSaveLayer(this, drawnItem->zValue() + 1);
}

void GraphicsFileItem::layerDown()
{
    const double z = drawnItem->zValue();
    // An item at 0 or below stays where it is; one at 1 can still go down to 0.
    if (z > 0)
        fileItemSaveLayer(this, z - 1);
}

// The three named layers are the fixed values 75, 65 and 55. An item sent to the middle and then
// raised nine times stands at 74, still under the front layer.
void GraphicsFileItem::layerToFront()
{
    fileItemSaveLayer(this, 75);
}

void GraphicsFileItem::layerToMiddle()
{
    fileItemSaveLayer(this, 65);
}

void GraphicsFileItem::layerToBack()
{
    fileItemSaveLayer(this, 55);
}

// Refreshes only the row copy; the drawn item is not moved, so the caller has to place it. A
// stored row with ignoreMove set leaves all fields as they are, the lock and visibility flags
// included.
void GraphicsFileItem::reloadGeometry()
{
    const FileItem stored = VarnelFile::getItem(id);
    if (stored.ignoreMove)
        return;
    left = stored.left;
    top = stored.top;
    width = stored.width;
    height = stored.height;
    layer = stored.layer;
    angle = stored.angle;
    deactivated = stored.deactivated;
    visible = stored.visible;
    locked = stored.locked;
    FileItem::type = stored.FileItem::type;
}

// Shifts the caller's polygon in place, so it holds the moved points on return. The region text is
// compared before and after, which spares the database a write when nothing changed.
void GraphicsFileItem::storePolygon(QPolygonF &polygon, double dx, double dy)
{
    translatePolygon(polygon, dx, dy);
    const QString before = region;
    setRegionPolygon(polygon);
    if (region != before && openTitle)
        openTitle->setItemRegion(id, region);
}

QPointF GraphicsFileItem::clampPosition(const QPointF &current, const QPointF &proposed,
                                        double offsetX, double offsetY) const
{
    const double cx = current.x();
    const double cy = current.y();
    double nx = proposed.x();
    double ny = proposed.y();
    // Bit 1 holds x and bit 2 holds y; if both are set, only x is held.
    if (ortogMove & 1)
        nx = cx;
    else if (ortogMove & 2)
        ny = cy;
    // The limits bound the box [x, x + width]; an item that already lies
    // past a limit may stay where it is and move back, but never further out.
    // The open limits (the smallest and largest int) bound nothing.
    if (rightLimit != INT_MAX) {
        // With limit 500, offset 0 and width 100, hi is 400. An item already at 450 gets hi 450
        // instead: a move to 470 ends at 450, while one to 420 passes.
        const double hi = std::max(rightLimit - offsetX - width, cx);
        if (nx > hi)
            nx = hi;
    }
    if (leftLimit != INT_MIN) {
        // The current position is never below lo nor above hi, so the two bounds cannot cross,
        // even when the box is wider than the gap between the limits.
        const double lo = std::min(leftLimit - offsetX, cx);
        if (nx < lo)
            nx = lo;
    }
    if (bottomLimit != INT_MAX) {
        const double hi = std::max(bottomLimit - offsetY - height, cy);
        if (ny > hi)
            ny = hi;
    }
    if (topLimit != INT_MIN) {
        const double lo = std::min(topLimit - offsetY, cy);
        if (ny < lo)
            ny = lo;
    }
    return QPointF(nx, ny);
}

QVariant GraphicsFileItem::handleItemChange(QGraphicsItem::GraphicsItemChange change, QVariant value,
                                            double offsetX, double offsetY)
{
    // Inside a group the position is relative to the group, so the limits are not applied there.
    if (change == QGraphicsItem::ItemPositionChange && limitPosition && drawnItem
        && !drawnItem->group())
        value = clampPosition(drawnItem->pos(), value.toPointF(), offsetX, offsetY);
    // The item interface is told the clamped value, not the proposed one. The caller must return
    // it to Qt, which moves the item to the answer it gets.
    itemChanged(change, value);
    return value;
}

void GraphicsFileItem::editItemRestr(double offsetX, double offsetY)
{
    // Bit 4 of the direction field belongs to the rotation switch of proxy
    // images; the dialog sees and changes only the direction bits.
    int result = QDialog::Rejected;
    int mode = 0;
    int l = 0;
    int r = 0;
    int t = 0;
    int b = 0;
    {
        ItemRestr dialog(ortogMove & 3, leftLimit, rightLimit, topLimit, bottomLimit);
        result = execDialog(&dialog);
        mode = dialog.ortogMove();
        l = dialog.leftLimit();
        r = dialog.rightLimit();
        t = dialog.topLimit();
        b = dialog.bottomLimit();
    }
    if (result != QDialog::Accepted)
        return;
    if (mode == (ortogMove & 3) && l == leftLimit && r == rightLimit && t == topLimit
        && b == bottomLimit)
        return;
    // Replaces the two direction bits and keeps the rest: 6 with the new mode 1 becomes 4 | 1 = 5.
    ortogMove = (ortogMove & ~3) | mode;
    leftLimit = l;
    rightLimit = r;
    topLimit = t;
    bottomLimit = b;
    if (openTitle)
        openTitle->setItemMoveLimits(*this);
    if (!drawnItem || drawnItem->group())
        return;
    int px = qRound(drawnItem->pos().x());
    int py = qRound(drawnItem->pos().y());
    // An item that fits the new limits is left alone.
    if (leftLimit - offsetX <= px && topLimit - offsetY <= py
        && double(px) + width <= rightLimit - offsetX && double(py) + height <= bottomLimit - offsetY)
        return;
    // Only the left and top limits give a place to move to. With limits 100 and 300 and width 50,
    // an item at 280 reaches 330 and is put at 100; with just a right limit it would stay.
    if (leftLimit == INT_MIN && topLimit == INT_MIN)
        return;
    if (leftLimit != INT_MIN)
        px = qRound(leftLimit - offsetX);
    if (topLimit != INT_MIN)
        py = qRound(topLimit - offsetY);
    left = px;
    top = py;
    const bool wasLimited = limitPosition;
    // The clamp must be off for this move: with direction bit 1 set it would hold x at its old
    // value and the item would never reach the limit.
    limitPosition = false;
    drawnItem->setPos(px, py);
    limitPosition = wasLimited;
    if (openTitle)
        openTitle->setItemPos(id, px, py);
}

void GraphicsFileItem::shiftImageMaps(int itemId, QList<ImageMapRegion> &regions, QString &regionText,
                                      QPoint offset)
{
    if (offset.isNull())
        return;
    // Without an open title the regions move in memory only.
    if (!regions.isEmpty()) {
        ImageMapRegion::translate(regions, offset.x(), offset.y());
        if (openTitle)
            ImageMapRegion::adoptSavedRows(regions, openTitle->saveImageMap(itemId, regions));
    }
    ItemRegionText column(regionText);
    // A region text without such entries is left untouched and not saved.
    if (column.entries.isEmpty())
        return;
    for (ImageMapEntry &entry : column.entries)
        translateEntry(entry, offset.x(), offset.y());
    regionText = column.toText();
    if (openTitle)
        openTitle->setItemRegion(itemId, regionText);
}

bool GraphicsFileItem::isFillTarget() const
{
    GraphicsToolBar *bar = MainWindow::exists()
        ? MainWindow::instance()->findChild<GraphicsToolBar *>() : nullptr;
    return bar && bar->tool() == 7 && !hasProp(QStringLiteral("NoFill"));
}

bool GraphicsFileItem::takesFill() const
{
    static const char *const fillable[] = {"image", "text", "point", "line", "rect", "poly", "polyline", "arc",
                                           "ellipse", "web", "freehand", "timeline", "textfield", "video2",
                                           "game"};
    // The property outranks the type.
    if (hasProp(QStringLiteral("NoFill")))
        return false;
    for (const char *name : fillable) {
        if (FileItem::type == QLatin1String(name))
            return true;
    }
    return false;
}

void GraphicsFileItem::placeMeasureLabel(QGraphicsPixmapItem *label, const QPointF &mid,
                                         double length, double dx, double dy, double penWidth)
{
    if (!label || !openTitle)
        return;
    const FilePage *page = openTitle->pageById(pgId);
    if (!page)
        return;
    const QString text = QLatin1Char(' ') + page->formatLength(length) + QLatin1Char(' ');

    // The text has to be measured before the label's pixmap can be sized, so a one-pixel pixmap
    // lends its painter and font metrics.
    QPixmap probe(1, 1);
    QFont font;
    {
        QPainter painter(&probe);
        font = painter.font();
    }
    font.setPointSize(prefs.measureFontSize > 0 ? prefs.measureFontSize : 8);
    QRect bounds;
    {
        QPainter painter(&probe);
        painter.setFont(font);
        bounds = painter.boundingRect(QRect(0, 0, 1999999999, 1999999999),
                                      Qt::AlignLeft | Qt::AlignTop, text);
    }
    // A pixmap with a zero side is null and cannot be painted on, so each side is at least 1.
    const int w = std::max(1, bounds.width());
    const int h = std::max(1, bounds.height());
    QPixmap pixmap(w, h);
    pixmap.fill(QColor(255, 255, 255, 200));
    {
        QPainter painter(&pixmap);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, w, h), Qt::AlignLeft | Qt::AlignTop, text);
    }
    label->setPixmap(pixmap);
    // The measured value also as text, for hovering and for reading back.
    label->setToolTip(text.trimmed());

    double s = view ? view->transform().m11() : 1.0;
    if (s <= 0.0)
        s = 1.0;
    // Half the label's size in page units: 80 pixels at scale 2 give 20.
    const double hw = w / (2 * s);
    const double hh = h / (2 * s);
    QPointF corner;
    if (dx == 0.0 && dy == 0.0) {
        corner = QPointF(mid.x() - hw, mid.y() - hh);
    } else {
        // Moves the middle sideways off the line by half the pen plus one screen pixel. For dx
        // 100, dy 0, length 100, pen 4 and scale 1, k is 0.03 and o lies 3 below mid.
        const double k = (penWidth / 2 + 1 / s) / length;
        const QPointF o(mid.x() - dy * k, mid.y() + dx * k);
        const double x1 = o.x() - hw;
        const double y1 = o.y() - hh;
        const double x2 = o.x() - (dy > 0 ? 2 * hw : 0);
        const double y2 = o.y() - (dx < 0 ? 2 * hh : 0);
        double x;
        double y;
        // Dividing by the larger component keeps r between -1 and 1 and away from a zero divisor.
        // In the example above r is 0, so the corner is (mid.x - hw, mid.y + 3): the label hangs
        // centred under the line.
        if (std::abs(dy) > std::abs(dx)) {
            const double r = dx / dy;
            y = ((r * y2 + x1 - x2) * r + y1) / (r * r + 1);
            x = (y - y2) * r + x2;
        } else {
            const double r = dy / dx;
            y = ((r * y1 + x1 - x2) * r + y2) / (r * r + 1);
            x = (y - y1) * (-r) + x1;
        }
        corner = QPointF(x, y);
    }
    // setPos expects parent coordinates, so with a drawn item the label must be its child.
    label->setPos(drawnItem ? drawnItem->mapFromScene(corner) : corner);
}

void GraphicsFileItem::runScript(const QString &text)
{
    ScriptHost::runFor(scriptHost, id, text);
}

// The pointer is set only while the dialog runs, and the dialog stays the caller's. The item must
// outlive the dialog, because a member is written after it closes.
int GraphicsFileItem::execDialog(QDialog *dialog)
{
    openDialog = dialog;
    const int result = prompts::runDialog(dialog);
    openDialog = nullptr;
    return result;
}

void GraphicsFileItem::closeOpenDialog()
{
    // Ends the dialog as if it were cancelled, so editItemRestr, for one, drops the values.
    if (openDialog)
        openDialog->reject();
}

void GraphicsFileItem::openScriptEditor()
{
    // The guarded pointer turns null when the window is destroyed, so an editor is created again
    // only then; otherwise the existing one is brought forward.
    if (!scriptEditor)
        scriptEditor = new CodeEdit(MainWindow::existing(), script, 1,
                                    id, home, 0, false);
    scriptEditor->show();
    scriptEditor->raise();
    scriptEditor->activateWindow();
}

void GraphicsFileItem::doPostprocess()
{
    // The item class's own step runs first, so that the racks are updated from the state it
    // leaves.
    postprocess();
    updateRacks();
}

} // namespace vq
