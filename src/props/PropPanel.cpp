/*
 * Shows the geometry and flags of the scene's selection in boxes and writes an edit of a box back
 * to what is selected. A selection change sets selectionMode, and refresh then fills, enables or
 * blanks the boxes to suit it. Filling a box emits the same signal as a user's edit, so the edit
 * slots are disconnected before the boxes are filled and connected again afterwards. Edits of a
 * page item go through a FileItem record and applyRecord, while a group has slots of its own for
 * position and rotation. Slots that touch several items keep ids instead of pointers, because
 * applying a change may delete items.
 */
#include "props/PropPanel.h"

#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "items/SvgTextItem.h"
#include "mainwindow/MainWindow.h"
#include "props/RefPoint.h"
#include "scene/Rotator.h"
#include "scene/ShownPage.h"
#include "scene/SvgTextOverlay.h"
#include "scene/TransformHandles.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/FileItemGroup.h"
#include "titledb/ItemKinds.h"
#include "titledb/UndoStep.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QEvent>
#include <QGraphicsItemGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>

#include <climits>
#include <cmath>

namespace vq {

namespace {

// Cuts towards zero and stops at the ends of int, since converting a double outside that range is
// undefined: -3.7 gives -3 and 3e9 gives INT_MAX. The comparisons are negated so that NaN, which
// fails every comparison, ends as INT_MIN.
int propPanelTruncToInt(double value)
{
    const double truncated = std::trunc(value);
    if (!(truncated > double(INT_MIN)))
        return INT_MIN;
    if (!(truncated < double(INT_MAX)))
        return INT_MAX;
    return int(truncated);
}

// Tells the kinds whose box is measured from their points instead of being read from left, top,
// width and height.
bool isPolygonRecord(const FileItem &record)
{
    return record.type == itemkind::polyline || record.type == itemkind::poly;
}

void setSpinBoxValue(QSpinBox *box, int value)
{
    box->setValue(value);
}

} // namespace

PropPanel::PropPanel(QWidget *parent) : QToolBar(parent)
{
    selectionMode = 0;
    groupConnected = false;
    file = openTitle;
    // Without a main window, or with a page scene of another class, scene stays null and the
    // selection counts as empty until setScene supplies one.
    if (MainWindow::exists())
        scene = dynamic_cast<VarnelScene *>(shownpage::scene());
    setFloatable(true);
    setMovable(true);
    setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    setVisible(true);
    setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed, QSizePolicy::DefaultType));
    setFixedHeight(63);
    setupWidgets();
    connect(refPointButton, &RefPoint::refPointChanged, this, &PropPanel::refPointChanged);
    if (scene)
        connect(scene, &QGraphicsScene::selectionChanged, this, &PropPanel::sceneSelectionChanged);
}

PropPanel::~PropPanel() = default;

// Takes two grid columns, the label in column and the box in column + 1. Callers therefore step by
// two (1, 3, 5), which leaves column 0 to the reference point button and column 7 to the check
// boxes.
QSpinBox *PropPanel::addSpinBox(int row, int column, const QString &label, int minimum, int maximum)
{
    auto *box = new QSpinBox(panelWidget);
    box->setRange(minimum, maximum);
    box->setFixedSize(80, 25);
    mainLayout->addWidget(new QLabel(label, panelWidget), row, column);
    mainLayout->addWidget(box, row, column + 1);
    return box;
}

void PropPanel::setupWidgets()
{
    panelWidget = new QWidget(this);
    panelWidget->setContentsMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    mainLayout = new QGridLayout(panelWidget);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setHorizontalSpacing(10);
    // Has no parent until addLayout below puts it into mainLayout.
    checkLayout = new QGridLayout;
    // Positions may take any int, so sums made from these boxes can overflow int and have to be
    // computed in a wider type.
    spinBoxPosX = addSpinBox(0, 1, tr("x:"), INT_MIN, INT_MAX);
    spinBoxWidth = addSpinBox(0, 3, tr("šířka:"), 0, INT_MAX);
    // The box clamps to 0 to 360, so an angle outside that range has to be brought into it before
    // it is shown.
    spinBoxRotation = addSpinBox(0, 5, tr("rotace:"), 0, 360);
    spinBoxPosY = addSpinBox(1, 1, tr("y:"), INT_MIN, INT_MAX);
    refPointButton = new RefPoint(panelWidget);
    mainLayout->addWidget(refPointButton, 0, 0, 2, 1);
    spinBoxHeight = addSpinBox(1, 3, tr("výška:"), 0, INT_MAX);
    spinBoxLayer = addSpinBox(1, 5, tr("vrstva:"), 0, INT_MAX);
    cbDeactivate = new QCheckBox(tr("deaktivovat"), panelWidget);
    cbDeactivate->setStyleSheet(QStringLiteral("height:20px"));
    cbLock = new QCheckBox(tr("uzamknout"), panelWidget);
    cbLock->setStyleSheet(QStringLiteral("height:20px"));
    cbHide = new QCheckBox(tr("skrýt"), panelWidget);
    cbHide->setStyleSheet(QStringLiteral("height:22px"));
    checkLayout->addWidget(cbDeactivate, 0, 0);
    checkLayout->addWidget(cbLock, 1, 0);
    checkLayout->addWidget(cbHide, 2, 0);
    mainLayout->addLayout(checkLayout, 0, 7, 2, 1);
    addWidget(panelWidget);
}

void PropPanel::setScene(VarnelScene *pageScene)
{
    if (scene == pageScene)
        return;
    // The scene is held by a QPointer: one that was destroyed reads as null here, and its
    // connections went with it.
    if (scene)
        disconnect(scene, &QGraphicsScene::selectionChanged, this, &PropPanel::sceneSelectionChanged);
    scene = pageScene;
    if (scene)
        connect(scene, &QGraphicsScene::selectionChanged, this, &PropPanel::sceneSelectionChanged);
    // Blanks the panel even if the new scene already has a selection; that one is shown at the
    // scene's next selectionChanged.
    clear();
}

// --- selection

QList<QGraphicsItem *> PropPanel::selection() const
{
    return scene ? scene->selectedItems() : QList<QGraphicsItem *>();
}

QGraphicsItem *PropPanel::firstSelected() const
{
    // QGraphicsScene returns the selected items in no particular order, so with several selected
    // the first one is an arbitrary choice.
    const QList<QGraphicsItem *> selected = selection();
    return selected.isEmpty() ? nullptr : selected.first();
}

GraphicsFileItem *PropPanel::singlePageItem() const
{
    // The mode is a copy made at the last selection change, while the list is live. Both must say
    // one item, so a stale mode cannot lead to an edit of the wrong item.
    const QList<QGraphicsItem *> selected = selection();
    if (selectionMode != 1 || selected.size() != 1)
        return nullptr;
    return dynamic_cast<GraphicsFileItem *>(selected.first());
}

ItemGroup *PropPanel::singleGroup() const
{
    const QList<QGraphicsItem *> selected = selection();
    if (selectionMode != 1 || selected.size() != 1)
        return nullptr;
    return dynamic_cast<ItemGroup *>(selected.first());
}

GraphicsFileItem *PropPanel::pageItemById(int itemId) const
{
    // Searches the scene afresh on each call, so an item deleted since its id was noted gives null
    // instead of a dangling pointer.
    if (!scene)
        return nullptr;
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *graphics : items) {
        auto *item = dynamic_cast<GraphicsFileItem *>(graphics);
        if (item && item->id == itemId)
            return item;
    }
    return nullptr;
}

ItemGroup *PropPanel::findGroup(int groupId) const
{
    if (!scene)
        return nullptr;
    // Descending order puts the topmost items first, so the topmost group with this id is found.
    const QList<QGraphicsItem *> items = scene->items(Qt::DescendingOrder);
    for (QGraphicsItem *graphics : items) {
        auto *group = dynamic_cast<ItemGroup *>(graphics);
        if (group && group->id == groupId)
            return group;
    }
    return nullptr;
}

QList<GraphicsFileItem *> PropPanel::selectedFileItems(const QList<QGraphicsItem *> &items)
{
    // Graphics of other classes, groups among them, are left out, so the result may be shorter
    // than the selection or empty.
    QList<GraphicsFileItem *> pageItems;
    for (QGraphicsItem *graphics : items)
        if (auto *item = dynamic_cast<GraphicsFileItem *>(graphics))
            pageItems << item;
    return pageItems;
}

void PropPanel::sceneSelectionChanged()
{
    const int count = selection().size();
    // 0 stands for nothing selected, 1 for a single item or group, 2 for several.
    selectionMode = count == 0 ? 0 : (count == 1 ? 1 : 2);
    refresh();
}

void PropPanel::clear()
{
    // Leaves the scene's own selection as it is; the panel merely behaves as if there were none.
    selectionMode = 0;
    refresh();
}

void PropPanel::setEditsEnabled(bool spinBoxes, bool checkBoxes)
{
    for (QSpinBox *box : {spinBoxPosX, spinBoxPosY, spinBoxWidth, spinBoxHeight, spinBoxRotation, spinBoxLayer})
        box->setEnabled(spinBoxes);
    for (QCheckBox *box : {cbDeactivate, cbHide, cbLock})
        box->setEnabled(checkBoxes);
}

// Call with the edits disconnected. Each setValue that changes a box emits valueChanged, and a
// connected updateItem would then write a mix of new and old box values into the selected item.
void PropPanel::setBoxes(int x, int y, int width, int height, int rotation, int layerValue)
{
    setSpinBoxValue(spinBoxPosX, x);
    setSpinBoxValue(spinBoxPosY, y);
    setSpinBoxValue(spinBoxWidth, width);
    setSpinBoxValue(spinBoxHeight, height);
    setSpinBoxValue(spinBoxRotation, rotation);
    setSpinBoxValue(spinBoxLayer, layerValue);
}

// Needs the edits disconnected as well, or showing a flag would set it on the selection.
void PropPanel::setFlagBoxes(bool deactivated, bool locked, bool hidden)
{
    cbDeactivate->setChecked(deactivated);
    cbLock->setChecked(locked);
    cbHide->setChecked(hidden);
}

void PropPanel::refresh()
{
    if (selectionMode == 0) {
        // Must come before the zeros, which would otherwise be taken for edits.
        disconnectEdits();
        setBoxes(0, 0, 0, 0, 0, 0);
        cbDeactivate->setChecked(false);
        cbHide->setChecked(false);
        cbLock->setChecked(false);
        setEditsEnabled(false, false);
        refPointButton->setMode(0);
        return;
    }
    for (QCheckBox *box : {cbDeactivate, cbHide, cbLock})
        box->setEnabled(true);
    if (selectionMode == 1) {
        setEditsEnabled(true, true);
        refPointButton->setMode(1);
        // A hidden panel stops here: the boxes keep their old values and connections until a later
        // refresh finds it visible.
        if (!isVisible())
            return;
        QGraphicsItem *first = firstSelected();
        if (auto *group = dynamic_cast<ItemGroup *>(first))
            updateFromGroup(*group);
        else if (auto *item = dynamic_cast<GraphicsFileItem *>(first))
            updateFromItem(item);
        return;
    }
    // With several selected, the size, position and layer boxes are blanked and disabled. The
    // check boxes stay usable, and mode 2 makes the reference point button an alignment control.
    setEditsEnabled(false, true);
    refPointButton->setMode(2);
    disconnectEdits();
    setBoxes(0, 0, 0, 0, 0, 0);
    // Reconnected for the sake of the check boxes, as the spin boxes are disabled now.
    connectEdits();
}

// --- connections

void PropPanel::connectEdits()
{
    // Call after disconnectEdits. UniqueConnection stops a slot from being connected twice, but
    // going from an item to a group without disconnecting would leave updateItem connected beside
    // the group's slots.
    const auto changed = qOverload<int>(&QSpinBox::valueChanged);
    connect(spinBoxWidth, changed, this, &PropPanel::updateWidth, Qt::UniqueConnection);
    connect(spinBoxHeight, changed, this, &PropPanel::updateHeight, Qt::UniqueConnection);
    if (dynamic_cast<QGraphicsItemGroup *>(firstSelected())) {
        connect(spinBoxRotation, changed, this, &PropPanel::rotate, Qt::UniqueConnection);
        connect(spinBoxPosX, changed, this, &PropPanel::setGroupPosX, Qt::UniqueConnection);
        connect(spinBoxPosY, changed, this, &PropPanel::setGroupPosY, Qt::UniqueConnection);
        // Records which set of slots was connected, because the selection may already be a
        // different one when disconnectEdits runs.
        groupConnected = true;
    } else {
        connect(spinBoxRotation, changed, this, &PropPanel::updateItem, Qt::UniqueConnection);
        connect(spinBoxPosX, changed, this, &PropPanel::updateItem, Qt::UniqueConnection);
        connect(spinBoxPosY, changed, this, &PropPanel::updateItem, Qt::UniqueConnection);
    }
    connect(spinBoxLayer, changed, this, &PropPanel::updateItem, Qt::UniqueConnection);
    connect(cbDeactivate, &QCheckBox::stateChanged, this, &PropPanel::deactChanged, Qt::UniqueConnection);
    connect(cbHide, &QCheckBox::stateChanged, this, &PropPanel::hideChanged, Qt::UniqueConnection);
    connect(cbLock, &QCheckBox::stateChanged, this, &PropPanel::lockChanged, Qt::UniqueConnection);
}

void PropPanel::disconnectEdits()
{
    // May be called with nothing connected; disconnecting an absent connection has no effect. The
    // slots to remove are picked by groupConnected, not by the current selection.
    const auto changed = qOverload<int>(&QSpinBox::valueChanged);
    disconnect(spinBoxWidth, changed, this, &PropPanel::updateWidth);
    disconnect(spinBoxHeight, changed, this, &PropPanel::updateHeight);
    if (groupConnected) {
        groupConnected = false;
        disconnect(spinBoxRotation, changed, this, &PropPanel::rotate);
        disconnect(spinBoxPosX, changed, this, &PropPanel::setGroupPosX);
        disconnect(spinBoxPosY, changed, this, &PropPanel::setGroupPosY);
    } else {
        disconnect(spinBoxRotation, changed, this, &PropPanel::updateItem);
        disconnect(spinBoxPosX, changed, this, &PropPanel::updateItem);
        disconnect(spinBoxPosY, changed, this, &PropPanel::updateItem);
    }
    disconnect(spinBoxLayer, changed, this, &PropPanel::updateItem);
    disconnect(cbDeactivate, &QCheckBox::stateChanged, this, &PropPanel::deactChanged);
    disconnect(cbHide, &QCheckBox::stateChanged, this, &PropPanel::hideChanged);
    disconnect(cbLock, &QCheckBox::stateChanged, this, &PropPanel::lockChanged);
}

// --- showing

void PropPanel::updateFromItem(GraphicsFileItem *item)
{
    // Shows the item only if it is the single selected one. They are compared by id, and the
    // values are then read from the selected object, not from the argument.
    GraphicsFileItem *selected = singlePageItem();
    if (!item || !selected || selected->id != item->id)
        return;
    disconnectEdits();
    selected->reloadGeometry();
    // The minimums first: a group shown before left 20, which would clamp
    // a smaller size.
    spinBoxWidth->setMinimum(0);
    spinBoxHeight->setMinimum(0);
    if (!isPolygonRecord(*selected)) {
        // The same turn within the box's range: an edit of another box hands
        // the angle back unchanged in effect.
        const int turn = ((selected->angle % 360) + 360) % 360;
        // An angle of -90 is shown as 270: the remainder is -90, adding 360 gives 270, and the
        // last remainder leaves it there. An angle of 720 is shown as 0.
        setBoxes(selected->left, selected->top, selected->width, selected->height, turn, selected->layer);
    } else {
        updateFromPolygon(*selected);
    }
    // The box says hidden while the record says visible, hence the negation.
    setFlagBoxes(selected->isDeactivated(), selected->FileItem::isLocked(), !selected->visible);
    // Connected last, once every box holds the item's own value.
    connectEdits();
}

void PropPanel::updateFromPolygon(const FileItem &record)
{
    // Does not disconnect the edits itself; updateFromItem has done so before calling. The
    // rotation is shown as 0, and a polygon without points gives 0 in all four geometry boxes.
    const QPolygonF polygon = record.regionPolygon();
    setBoxes(polygonLeft(polygon), polygonTop(polygon), polygonWidth(polygon), polygonHeight(polygon), 0,
             record.layer);
    setFlagBoxes(record.deactivated, record.locked, !record.visible);
}

void PropPanel::updateFromGroup(const FileItemGroup &record)
{
    // A record of a group other than the selected one is ignored. Layer and flags come from the
    // record, the geometry from the group on the page.
    ItemGroup *group = singleGroup();
    if (!group || group->id != record.id)
        return;
    disconnectEdits();
    const QRectF r = group->boundingRect();
    const QPointF p = group->pos();
    // Raising the minimum may change the box's value at once, which goes unnoticed because the
    // edits are disconnected. A group narrower than 20 is shown as 20.
    spinBoxWidth->setMinimum(20);
    spinBoxHeight->setMinimum(20);
    // The bounding rectangle is in the group's own coordinates, so its corner is added to the
    // group's position. A corner at 10.6 and a position of 5.5 give 10 + 5.5 = 15.5, shown as 15.
    setBoxes(propPanelTruncToInt(std::trunc(r.x()) + p.x()), propPanelTruncToInt(std::trunc(r.y()) + p.y()),
             propPanelTruncToInt(r.width()), propPanelTruncToInt(r.height()), propPanelTruncToInt(group->angle()),
             record.layer);
    setFlagBoxes(record.deactivated, record.locked, !record.visible);
    connectEdits();
}

// --- editing

void PropPanel::updateItem()
{
    // One edit of a box is one undo step, whatever rows it writes.
    UndoStep step;
    if (selectionMode != 1 || selection().size() != 1)
        return;
    QGraphicsItem *first = firstSelected();
    if (auto *item = dynamic_cast<GraphicsFileItem *>(first)) {
        // Starts from the stored row, so that whatever the panel has no box for keeps its stored
        // value.
        FileItem record = VarnelFile::getItem(item->id);
        record.width = itemWidth();
        record.height = itemHeight();
        record.layer = layer();
        record.left = posX();
        record.top = posY();
        record.angle = rotation();
        record.refPoint = refPoint();
        applyRecord(item, record);
        return;
    }
    // Only the layer is handled for a group, since its position, size and rotation boxes lead to
    // other slots.
    if (auto *group = dynamic_cast<ItemGroup *>(first)) {
        const int groupId = group->id;
        const int value = layer();
        if (openTitle)
            openTitle->setGroupLayer(groupId, value);
        // Looked up again by id after the title was written, instead of relying on the earlier
        // pointer. The record in memory and the stacking order on the page then follow the stored
        // layer.
        if (ItemGroup *found = findGroup(groupId)) {
            found->FileItemGroup::setLayer(value);
            found->setZValue(value);
        }
    }
}

void PropPanel::applyRecord(GraphicsFileItem *item, FileItem &record)
{
    if (!item)
        return;
    // The overlay is kept by its id: the item's apply step may run scripts
    // that change the page under us.
    SvgTextItem *overlay = svgTextOverlay(item);
    // Becomes null when the overlay is destroyed. The plain pointer may be used only as long as
    // this guard is set, which is why it is tested after applyProp and again after the move.
    QPointer<QObject> overlayGuard(overlay);
    item->applyProp(record, true);
    if (!overlay || !overlayGuard)
        return;
    // An overlay already at the record's place is not moved, and neither is one told to ignore
    // moves.
    if ((record.left != overlay->left || record.top != overlay->top) && !overlay->isIgnoreMove()) {
        overlay->GraphicsItemExtension::graphicsItem()->setPos(record.left, record.top);
        overlay->left = record.left;
        overlay->top = record.top;
        if (openTitle)
            openTitle->setItemPos(overlay->id, record.left, record.top);
    }
    if (!overlayGuard)
        return;
    if (record.width != overlay->width || record.height != overlay->height) {
        overlay->resizeTo(record.width, record.height);
        overlay->updateZoom();
        if (openTitle) {
            // Stores the size the overlay has after resizeTo, not the one that was asked for,
            // along with the zoom just updated.
            openTitle->setItemSize(overlay->id, overlay->width, overlay->height);
            openTitle->setItemZoom(overlay->id, overlay->zoom);
        }
    }
}

void PropPanel::saveGroupMove()
{
    UndoStep step;
    // Saved as a drag of the group saves it: every member's new place.
    if (MainWindow::exists())
        MainWindow::instance()->itemPosChanged();
}

void PropPanel::setGroupPosX()
{
    auto *group = dynamic_cast<ItemGroup *>(firstSelected());
    if (!group || selectionMode != 1 || selection().size() != 1)
        return;
    const QRectF r = group->boundingRect();
    // Solves position + r.x() = wanted x. With r.x() at 10 and 100 in the box the position becomes
    // 90, which puts the left edge at 100. The y position is left alone.
    group->setPos(posX() - r.x(), group->pos().y());
    saveGroupMove();
}

void PropPanel::setGroupPosY()
{
    auto *group = dynamic_cast<ItemGroup *>(firstSelected());
    if (!group || selectionMode != 1 || selection().size() != 1)
        return;
    const QRectF r = group->boundingRect();
    // The same sum for the top edge, with the x position left alone.
    group->setPos(group->pos().x(), posY() - r.y());
    saveGroupMove();
}

void PropPanel::rotate()
{
    UndoStep step;
    auto *group = dynamic_cast<ItemGroup *>(firstSelected());
    if (!group || selectionMode != 1 || selection().size() != 1)
        return;
    // The group is turned through its handles' rotator; without handles or a rotator the edit has
    // no effect.
    TransformHandles *handles = group->racks();
    Rotator *rotator = handles ? handles->rotator() : nullptr;
    if (rotator)
        rotator->rotate(false, rotation());
}

void PropPanel::setFlagOnItems(int state, bool lockFlag)
{
    UndoStep step;
    // By id: locking takes an item out of the selection, and a script run by
    // the change may delete the next one.
    QList<int> ids;
    // All ids are collected before the first change is made, and each item is then looked up again
    // just before its turn.
    for (GraphicsFileItem *item : selectedFileItems(selection()))
        ids << item->id;
    for (int itemId : qAsConst(ids)) {
        GraphicsFileItem *item = pageItemById(itemId);
        if (!item)
            continue;
        if (lockFlag) {
            if (state == Qt::Checked)
                item->lockItem();
            else
                item->unlockItem();
        } else {
            // The check box has two states, so anything but Checked means that the flag is taken
            // off.
            item->setDeactivated(state == Qt::Checked);
        }
    }
}

void PropPanel::deactChanged(int state)
{
    if (selectionMode == 0)
        return;
    // If the first selected is a group, the flag goes to the title's row and to the group's record
    // in memory, and its members are not visited. Otherwise it goes to every selected page item.
    if (auto *group = dynamic_cast<ItemGroup *>(firstSelected())) {
        if (openTitle)
            openTitle->setGroupDeactivated(group->id, state != 0);
        group->FileItemGroup::setDeactivated(state != 0);
        return;
    }
    setFlagOnItems(state, false);
}

void PropPanel::lockChanged(int state)
{
    if (selectionMode == 0)
        return;
    // The same split between group and page items as in deactChanged.
    if (auto *group = dynamic_cast<ItemGroup *>(firstSelected())) {
        if (openTitle)
            openTitle->setGroupLocked(group->id, state != 0);
        group->FileItemGroup::setLocked(state != 0);
        return;
    }
    setFlagOnItems(state, true);
}

void PropPanel::hideChanged(int state)
{
    UndoStep step;
    if (selectionMode == 0)
        return;
    if (auto *group = dynamic_cast<ItemGroup *>(firstSelected())) {
        // A state of 0, unchecked, means visible. Besides the group's record, each member is shown
        // or hidden individually.
        group->FileItemGroup::setVisible(state == 0);
        // Members are noted by id too, because showing or hiding one may remove another from the
        // page.
        QList<int> ids;
        const QList<QGraphicsItem *> children = group->childItems();
        for (QGraphicsItem *child : children)
            if (auto *member = dynamic_cast<GraphicsFileItem *>(child))
                ids << member->id;
        for (int itemId : qAsConst(ids))
            if (GraphicsFileItem *member = pageItemById(itemId))
                member->setItemVisible(state == 0);
        return;
    }
    QList<int> ids;
    for (GraphicsFileItem *item : selectedFileItems(selection()))
        ids << item->id;
    for (int itemId : qAsConst(ids))
        if (GraphicsFileItem *item = pageItemById(itemId))
            item->setItemVisible(state != Qt::Checked);
}

// --- accessors

int PropPanel::posX() const { return spinBoxPosX->value(); }
// The setters act like typing into the box: the value is clamped to the box's range, so a rotation
// of 400 becomes 360, and if it changes while the edits are connected, the edit slot runs before
// the setter returns.
void PropPanel::setPosX(int value) { spinBoxPosX->setValue(value); }
int PropPanel::posY() const { return spinBoxPosY->value(); }
void PropPanel::setPosY(int value) { spinBoxPosY->setValue(value); }
int PropPanel::itemWidth() const { return spinBoxWidth->value(); }
void PropPanel::setItemWidth(int value) { spinBoxWidth->setValue(value); }
int PropPanel::itemHeight() const { return spinBoxHeight->value(); }
void PropPanel::setItemHeight(int value) { spinBoxHeight->setValue(value); }
int PropPanel::rotation() const { return spinBoxRotation->value(); }
void PropPanel::setRotation(int value) { spinBoxRotation->setValue(value); }
int PropPanel::layer() const { return spinBoxLayer->value(); }
int PropPanel::refPoint() const { return refPointButton->refPoint(); }

bool PropPanel::event(QEvent *event)
{
    // Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it keeps F1
    // from setting off a shortcut elsewhere in the window, and the panel opens its own help page
    // instead.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        event->accept();
        if (MainWindow::exists())
            MainWindow::instance()->showHelpPage(QStringLiteral("pages/prop.html#prop_panel"));
        return true;
    }
    return QToolBar::event(event);
}

} // namespace vq

#include "moc_PropPanel.cpp"
