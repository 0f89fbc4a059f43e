// What the image-map editor's scene, handles and model call on the editor.
#include "imagemap/ImageMapDialog.h"
#include "ui_ImageMapDialog.h"

#include "imagemap/ImageMapDialogBackground.h"
#include "imagemap/ImageMapDialogGV.h"
#include "imagemap/ImageMapDialogRegionTypeDialog.h"
#include "imagemap/ImageMapDialogScene.h"
#include "items/SvgTextItem.h"
#include "app/Prompts.h"

#include "imagemap/ImageMapCycleDialog.h"
#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapDialogScene.h"
#include "imagemap/ImageMapDialogTextField.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapModel.h"
#include "imagemap/ImageMapRingClip.h"

#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace vq {

namespace {

// Screen pixels within which a point hits a ring's nearest handle.
const double editingHandleReach = 3;

} // namespace

// Returns whether the key was used. An arrow key counts as used only if some ring was marked and
// so moved.
bool ImageMapDialog::viewKeyPress(QKeyEvent *event)
{
    if (isAnswerMode())
        return false;
    const bool withControl = event->modifiers() & Qt::ControlModifier;
    const bool withShift = event->modifiers() & Qt::ShiftModifier;
    if ((withControl && event->key() == Qt::Key_C) || (withControl && event->key() == Qt::Key_Insert)) {
        copyToClipboard();
        return true;
    }
    if ((withControl && event->key() == Qt::Key_V) || (withShift && event->key() == Qt::Key_Insert)) {
        pasteFromClipboard();
        return true;
    }
    // The arrow keys move the marked rings.
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        return false;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    // One unit per key press, 5 with Shift, 10 with Control and 20 with both.
    const int step = control ? (shift ? 20 : 10) : (shift ? 5 : 1);
    bool moved = false;
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
        for (ImageMapDialogPoint *head : node->rings)
            if (head->ringMarked()) {
                head->moveRingBy(dx * step, dy * step);
                // The pull acts only when no handle of the ring is left on the map, so a ring may
                // be moved partly over the border.
                pullRingIntoImage(head);
                moved = true;
            }
    updateStatus();
    return moved;
}

// Hidden rings are ignored. The second pass runs only if the first found no ring around the point,
// so a handle nearby cannot win over an area that contains the point.
ImageMapDialog::RegionHit ImageMapDialog::regionAt(const QPointF &scenePos) const
{
    RegionHit hit;
    if (!mapModel)
        return hit;
    // Containment first, then the nearest handle within 3 screen pixels. A
    // second ring hit in the same region leaves the ring unknown; a hit in
    // another region leaves no region at all.
    const double reach = editingHandleReach / (zoomFactor > 0 ? zoomFactor : 1);
    for (int pass = 0; pass < 2; ++pass) {
        bool found = false;
        for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
            for (ImageMapDialogPoint *head : node->rings) {
                if (!head->isVisible())
                    continue;
                bool ringHit = false;
                if (pass == 0) {
                    ringHit = cycleFromRing(head, 2147483646, 2147483646).contains(scenePos.x(), scenePos.y());
                } else {
                    // Squared lengths are compared, which avoids the root. At zoom 2 the reach is
                    // 3 / 2 = 1.5 scene units, so it stays the same size on the screen.
                    const QPointF d = head->nearestPoint(scenePos)->pos() - scenePos;
                    ringHit = d.x() * d.x() + d.y() * d.y() <= reach * reach;
                }
                if (!ringHit)
                    continue;
                if (!found) {
                    found = true;
                    hit.region = node;
                    hit.head = head;
                } else if (hit.region != node) {
                    return RegionHit();
                } else {
                    // The caller still learns the region: a double-click then passes
                    // editRegionActions a null ring.
                    hit.head = nullptr;
                }
            }
        if (found)
            return hit;
    }
    return hit;
}

void ImageMapDialog::editRingSize(ImageMapDialogPoint *head)
{
    if (!head || !mapModel)
        return;
    ImageMapCycleDialog dialog(mapModel->cycleBounds(head), mapModel->mapWidth, mapModel->mapHeight, this);
    if (prompts::runDialog(&dialog) != QDialog::Accepted)
        return;
    setRingRect(head, dialog.rect());
    updateStatus();
}

namespace {

// Follows the next links until they come back to the head. A ring of a single handle has no next,
// so the loop also has to stop at null.
void editingMarkRing(ImageMapDialogPoint *head, bool on)
{
    ImageMapDialogPoint *h = head;
    do {
        h->setMarked(on);
        h = h->next;
    } while (h && h != head);
}

void editingMarkRegion(ImageMapEditRegion *node, bool on)
{
    for (ImageMapDialogPoint *head : node->rings)
        editingMarkRing(head, on);
}

// Looks at one handle only, the first of the first ring. That stands for the whole region as long
// as marks are set through editingMarkRegion and not handle by handle.
bool editingRegionMarked(const ImageMapEditRegion *node)
{
    return !node->rings.isEmpty() && node->rings.first()->isMarked();
}

} // namespace

void ImageMapDialog::unmarkAllRegions()
{
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
        editingMarkRegion(node, false);
}

bool ImageMapDialog::ringContains(ImageMapDialogPoint *head, const QPointF &p) const
{
    return head->isVisible()
        && cycleFromRing(head, 2147483646, 2147483646).contains(p.x(), p.y());
}

// Starts a possible drag. The press leaves behind either pressedPoint, for a single handle, or a
// filled handleList, for whole rings, and sceneMouseMove and sceneMouseRelease work on whichever
// is set. What the last press left in handleList, newRegionPoint and the drag distance is dropped
// first.
void ImageMapDialog::sceneMousePress(QGraphicsSceneMouseEvent *event)
{
    const QPointF p = event->scenePos();
    const bool added = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    hidePreviewPopup();
    newRegionPoint = nullptr;
    mapModel->handleList.clear();
    pressPos = p;
    dragX = 0;
    dragY = 0;
    QGraphicsItem *top = mapModel->editorScene()->itemAt(p, view->transform());
    // The cast gives null when the topmost item is not a handle, and the press then counts as one
    // on an area or on empty ground.
    pressedPoint = dynamic_cast<ImageMapDialogPoint *>(top);
    if (mode == Splitting) {
        markSplitCandidate(pressedPoint, p);
        updateStatus();
        return;
    }
    if (pressedPoint && (mode == Joining || mode == Ordering)) {
        if (mode == Joining)
            toggleRegionMarks(pressedPoint->region);
        else
            assignNextOrder(pressedPoint->region);
        updateStatus();
        return;
    }
    if (pressedPoint) {
        // A handle inserted by an earlier drag must be forgotten here, or sceneMouseMove would go
        // on moving that one instead of the pressed handle.
        insertedPoint = nullptr;
        if (!exercise) {
            setCurrentHandle(pressedPoint);
        } else if (pressedPoint->next) {
            // Read before the marks are cleared, since afterwards it would be false in any case. A
            // plain press on a handle of an unmarked region leaves that region as the only marked
            // one; on a marked region it clears the marks.
            const bool wasMarked = editingRegionMarked(pressedPoint->region);
            if (!added)
                unmarkAllRegions();
            editingMarkRegion(pressedPoint->region, !wasMarked);
        } else if (!pressedPoint->isMarked()) {
            pressedPoint->setMarked(true);
        }
        ui->butDel->setEnabled(true);
        updateStatus();
        return;
    }
    if (mode == Joining || mode == Ordering) {
        if (ImageMapEditRegion *region = regionAt(p).region) {
            if (mode == Joining)
                toggleRegionMarks(region);
            else
                assignNextOrder(region);
        }
    } else if (mode == Adding) {
        // The mode ends with this press, so one press adds one region. Its single handle becomes
        // pressedPoint, which lets the same drag shape or move it, and newRegionPoint, which
        // sceneMouseDoubleClick checks.
        mode = Idle;
        insertedPoint = nullptr;
        // The handle starts on whole coordinates. The release rounds the distance dragged, so a
        // handle that is simply moved ends on whole coordinates as well.
        const QPointF at(qRound(p.x()), qRound(p.y()));
        ImageMapEditRegion *node = mapModel->addRegionNode(addingKind, qMakePair(-1, -1), at);
        ImageMapDialogPoint *h = node->rings.first();
        pressedPoint = h;
        newRegionPoint = h;
        setCurrentHandle(h);
        ui->butAddPage->setChecked(false);
        ui->butAddExc->setChecked(false);
        ui->butAddBox->setChecked(false);
        ui->butDel->setEnabled(true);
        if (background)
            background->unsetCursor();
        if (textOverlay)
            textOverlay->unsetCursor();
    } else if (mode == Idle && !exercise) {
        // Without exercise kinds the rings under the pointer are dragged directly and no marks are
        // involved, so overlapping rings move together.
        clearCurrentPoint();
        for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
            for (ImageMapDialogPoint *head : node->rings)
                if (ringContains(head, p))
                    mapModel->handleList.append(head);
    } else if (mode == Idle) {
        QList<ImageMapEditRegion *> hit;
        bool someUnmarked = false;
        for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
            for (ImageMapDialogPoint *head : node->rings)
                if (ringContains(head, p)) {
                    hit.append(node);
                    someUnmarked = someUnmarked || !editingRegionMarked(node);
                    // One ring under the pointer is enough; without the break a region with
                    // overlapping rings would be listed more than once.
                    break;
                }
        // With Shift or Control a press on regions that are already marked takes them out of the
        // selection. A press beside all regions also comes here, with nothing in hit, and leaves
        // the marks as they are.
        if (added && !someUnmarked) {
            for (ImageMapEditRegion *node : hit)
                editingMarkRegion(node, false);
            bool anyMarked = false;
            for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
                anyMarked = anyMarked || editingRegionMarked(node);
            ui->butDel->setEnabled(anyMarked);
            updateStatus();
            return;
        }
        if (!added && hit.isEmpty()) {
            unmarkAllRegions();
            ui->butDel->setEnabled(false);
            updateStatus();
            return;
        }
        // If the regions hit are already marked, a plain press keeps the whole selection, so that
        // several marked regions can be dragged together.
        if (!added && someUnmarked)
            unmarkAllRegions();
        for (ImageMapEditRegion *node : hit)
            editingMarkRegion(node, true);
        // The drag takes the rings of all marked regions, not just of those under the pointer.
        for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
            if (editingRegionMarked(node))
                mapModel->handleList.append(node->rings);
        ui->butDel->setEnabled(!mapModel->handleList.isEmpty());
    }
    updateStatus();
}

// Turns a lone handle into a rectangle. With the pressed handle at (10, 10) and q at (50, 40) the
// new handles are (10, 40), (50, 40) and (50, 10). The opposite corner, b, becomes insertedPoint,
// so the rest of the drag acts on it.
void ImageMapDialog::insertCorners(const QPointF &q, bool markThem)
{
    const QPointF from = pressedPoint->pos();
    ImageMapDialogPoint *a = mapModel->insertHandleAfter(pressedPoint, QPointF(from.x(), q.y()));
    ImageMapDialogPoint *b = mapModel->insertHandleAfter(a, q);
    ImageMapDialogPoint *c = mapModel->insertHandleAfter(b, QPointF(q.x(), from.y()));
    if (markThem)
        for (ImageMapDialogPoint *h : {a, b, c})
            h->setMarked(true);
    insertedPoint = b;
}

void ImageMapDialog::sceneMouseMove(QGraphicsSceneMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton) {
        // Without a button the move only makes a popup that is already open follow the pointer; it
        // does not open one.
        if (previewPopup && previewPopup->isVisible())
            showPreviewPopup(event->scenePos(), event->screenPos());
        return;
    }
    // Only a drag of the left button edits; a move with other buttons alone
    // (the right one held without a left press) changes nothing.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPointF q = event->scenePos();
    const QPointF total = q - pressPos;
    // dragX and dragY hold the distance already applied since the press. If the pointer goes from
    // 100 to 103 and then to 107, the totals are 3 and 7 and the steps 3 and 4, so small errors do
    // not add up.
    const double stepX = total.x() - dragX;
    const double stepY = total.y() - dragY;
    dragX = total.x();
    dragY = total.y();
    if (pressedPoint) {
        if (mode != Idle && mode != Adding)
            return;
        const bool inserting = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        // Tested first, so that one drag inserts once: after the insertion the new handle follows
        // the pointer, whether or not the modifier key is still down.
        if (insertedPoint) {
            insertedPoint->moveBy(stepX, stepY);
        } else if (!exercise && !inserting) {
            pressedPoint->moveBy(stepX, stepY);
        } else if (!exercise) {
            // A handle with neighbours gets one more handle after it; a lone one has no edge to
            // split and is opened into a rectangle.
            if (pressedPoint->next) {
                insertedPoint = mapModel->insertHandleAfter(pressedPoint, q);
            } else {
                insertCorners(q, false);
            }
            setCurrentHandle(insertedPoint);
        } else if (pressedPoint->next) {
            pressedPoint->moveBy(stepX, stepY);
        } else {
            insertCorners(q, true);
        }
    } else {
        // The press fills handleList in the Idle mode only, so in the other modes this loop has
        // nothing to move.
        for (ImageMapDialogPoint *head : mapModel->handleList)
            head->moveRingBy(stepX, stepY);
    }
    updateStatus();
}

// Moves a ring back only if none of its handles lies on the map, borders included. The shift is
// taken from the handle farthest outside: on a map 100 wide, handles at x -50 and -10 have the
// overshoots -50 and -10, the first is chosen, and a shift by 50 puts them at 0 and 40.
void ImageMapDialog::pullRingIntoImage(ImageMapDialogPoint *handle)
{
    ImageMapDialogPoint *best = nullptr;
    double worst = 0;
    const double w = mapModel->mapWidth;
    const double h = mapModel->mapHeight;
    ImageMapDialogPoint *p = handle;
    do {
        const QPointF at(qRound(p->pos().x()), qRound(p->pos().y()));
        if (at.x() >= 0 && at.x() <= w && at.y() >= 0 && at.y() <= h)
            return;
        const double over = (at.x() < 0 ? at.x() : 0) + (at.x() > w ? w - at.x() : 0)
            + (at.y() < 0 ? at.y() : 0) + (at.y() > h ? h - at.y() : 0);
        if (!best || over < worst) {
            best = p;
            worst = over;
        }
        // A lone handle has no prev, which ends the loop after one turn.
        p = p->prev;
    } while (p && p != handle);
    const QPointF at = best->pos();
    // An axis on which the chosen handle is already within the map gets a shift of 0.
    handle->moveRingBy(at.x() < 0 ? -at.x() : qMin(0.0, w - at.x()), at.y() < 0 ? -at.y() : qMin(0.0, h - at.y()));
}

void ImageMapDialog::keepPageHeight(ImageMapDialogPoint *h)
{
    // A page is a whole number (at least one) of width / 24 high.
    h->moveBy(std::round(h->pos().x()) - h->pos().x(), 0);
    // Two steps back is the opposite corner of a rectangle. In a ring of two handles it is h
    // itself, so the height below is 0 and nothing more is done.
    const ImageMapDialogPoint *o = h->prev ? h->prev->prev : nullptr;
    if (!o)
        return;
    const double d = h->pos().y() - o->pos().y();
    const double w = std::fabs(h->pos().x() - o->pos().x());
    if (d == 0 || w <= 24)
        return;
    const double f = 24 / w;
    // For a width of 240 the unit is 10. A height of -47 gives k = round(4.7) = 5 and the target
    // -50, so the handle moves by -3; the sign keeps the page on its side of the opposite corner.
    double k = std::round(std::fabs(d) * f);
    if (k == 0)
        k = 1;
    const double target = (d < 0 ? -k : k) / f;
    h->moveBy(0, target - d);
}

void ImageMapDialog::sceneMouseRelease(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event);
    if (mode == Idle || mode == Adding) {
        // Makes the whole distance of the drag an integer: after 12.4 units the correction is
        // -0.4, which leaves 12.
        const double fixX = qRound(dragX) - dragX;
        const double fixY = qRound(dragY) - dragY;
        if (pressedPoint) {
            ImageMapDialogPoint *h = insertedPoint ? insertedPoint : pressedPoint;
            h->moveBy(fixX, fixY);
            // Runs before the ring is rounded because the height it sets can be a fraction: a
            // width of 100 gives steps of about 4.17.
            if (h->region && h->region->kind == ImageMapKindPage && h->next)
                keepPageHeight(h);
            h->roundRing();
            if (!pressedPoint->next)
                pullRingIntoImage(pressedPoint);
            pressedPoint = nullptr;
        } else {
            for (ImageMapDialogPoint *head : mapModel->handleList) {
                head->moveRingBy(fixX, fixY);
                head->roundRing();
                pullRingIntoImage(head);
            }
        }
    }
    // handleList keeps its rings until the next press, so with the distance back at 0 another
    // release corrects by 0.
    dragX = 0;
    dragY = 0;
    updateStatus();
}

void ImageMapDialog::sceneMouseDoubleClick(QGraphicsSceneMouseEvent *event)
{
    const QPointF p = event->scenePos();
    hidePreviewPopup();
    QGraphicsItem *top = mapModel->editorScene()->itemAt(p, view->transform());
    auto *handle = dynamic_cast<ImageMapDialogPoint *>(top);
    if (mode == Splitting) {
        markSplitCandidate(handle, p);
        updateStatus();
        return;
    }
    // The first click of the pair has just created this handle. The second is then treated as a
    // press, which can start a drag, instead of opening the actions of a region that is not drawn
    // yet. The press clears newRegionPoint, so this happens once.
    if (handle && handle == newRegionPoint) {
        sceneMousePress(event);
        return;
    }
    ImageMapEditRegion *region = nullptr;
    ImageMapDialogPoint *ring = nullptr;
    if (handle) {
        region = handle->region;
        ring = handle;
    } else {
        const RegionHit hit = regionAt(p);
        region = hit.region;
        ring = hit.head;
    }
    if (region) {
        if (mode == Joining)
            toggleRegionMarks(region);
        else if (mode == Ordering)
            assignNextOrder(region);
        else
            editRegionActions(region, ring);
    }
    updateStatus();
}

// Delete is disabled even when there was no current handle; the status is updated only if one was
// dropped.
void ImageMapDialog::clearCurrentPoint()
{
    if (ui)
        ui->butDel->setEnabled(false);
    if (!currentPoint)
        return;
    currentPoint->setMarked(false);
    currentPoint = nullptr;
    updateStatus();
}

// Keeps at most one handle current by unmarking the former one first. Null is accepted and just
// drops the current handle.
void ImageMapDialog::setCurrentHandle(ImageMapDialogPoint *handle)
{
    if (currentPoint && currentPoint != handle)
        currentPoint->setMarked(false);
    currentPoint = handle;
    if (handle)
        handle->setMarked(true);
}

// Only prepares the mode and the cursor; the region itself is created by the next press in
// sceneMousePress, which also restores the cursor. The kind is kept in currentKind too, where
// askRegionKind takes its preselection from.
void ImageMapDialog::startAdding(int kind)
{
    addingKind = kind;
    currentKind = kind;
    mode = Adding;
    view->setFocus();
    if (exercise) {
        for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
            for (ImageMapDialogPoint *head : node->rings) {
                ImageMapDialogPoint *h = head;
                do {
                    h->setMarked(false);
                    h = h->next;
                } while (h && h != head);
            }
        ui->butDel->setEnabled(false);
    } else {
        clearCurrentPoint();
    }
    if (background)
        background->setCursor(Qt::CrossCursor);
    if (textOverlay)
        textOverlay->setCursor(Qt::CrossCursor);
}

// Gives 0 outside an exercise or when the dialog is cancelled, and pasteRegionsText then abandons
// the paste.
int ImageMapDialog::askRegionKind()
{
    if (!exercise)
        return 0;
    int flags = 0;
    if (ui->cbShowPage->isChecked() && ui->butEditPage->isChecked())
        flags |= 2;
    if (ui->cbShowExc->isChecked() && ui->butEditExc->isChecked())
        flags |= 4;
    if (ui->cbShowBox->isChecked() && ui->butEditBox->isChecked())
        flags |= 8;
    // A kind has its bit set when it is both shown and editable. With a single bit there is
    // nothing to ask: 4 gives ImageMapKindExercise directly. With no bit or several, such as 2 + 4
    // = 6, the dialog decides.
    if (flags == 2 || flags == 4 || flags == 8)
        return flags == 2 ? ImageMapKindPage : flags == 4 ? ImageMapKindExercise : ImageMapKindAnswer;
    ImageMapDialogRegionTypeDialog dialog(flags, currentKind, this);
    if (prompts::runOnDialogStack(&dialog) != QDialog::Accepted)
        return 0;
    currentKind = dialog.kind();
    return currentKind;
}

void ImageMapDialog::addToggled(int kind)
{
    // The arrays are indexed by kind and entry 0 is null, so the method must not be called with
    // ImageMapKindNone.
    QToolButton *adds[] = {nullptr, ui->butAddPage, ui->butAddExc, ui->butAddBox};
    QCheckBox *shows[] = {nullptr, ui->cbShowPage, ui->cbShowExc, ui->cbShowBox};
    QToolButton *edits[] = {nullptr, ui->butEditPage, ui->butEditExc, ui->butEditBox};
    if (!adds[kind]->isChecked()) {
        view->setFocus();
        mode = Idle;
        return;
    }
    for (int other = ImageMapKindPage; other <= ImageMapKindAnswer; ++other)
        if (other != kind)
            adds[other]->setChecked(false);
    shows[kind]->setChecked(true);
    edits[kind]->setChecked(true);
    // If the button was on, this runs on_butCorrectAnswers_toggled, which removes the text fields
    // before the new region is drawn.
    ui->butCorrectAnswers->setChecked(false);
    refreshVisibility(false);
    startAdding(kind);
}

void ImageMapDialog::on_butAddRegion_clicked()
{
    startAdding(ImageMapKindNone);
}

void ImageMapDialog::on_butAddPage_clicked()
{
    addToggled(ImageMapKindPage);
}

void ImageMapDialog::on_butAddExc_clicked()
{
    addToggled(ImageMapKindExercise);
}

void ImageMapDialog::on_butAddBox_clicked()
{
    addToggled(ImageMapKindAnswer);
}

void ImageMapDialog::on_butCorrectAnswers_toggled(bool checked)
{
    refreshVisibility(false);
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next) {
        // The old field goes in either case, so switching on builds the fields afresh from the
        // present ring positions. Deleting a graphics item also takes it out of its scene.
        delete node->textField;
        node->textField = nullptr;
        if (!checked || node->kind != ImageMapKindAnswer || node->rings.isEmpty() || !node->rings.first())
            continue;
        ImageMapDialogPoint *head = node->rings.first();
        double x0 = head->pos().x();
        double x1 = x0;
        double y0 = head->pos().y();
        double y1 = y0;
        for (ImageMapDialogPoint *h = head->next; h && h != head; h = h->next) {
            x0 = qMin(x0, h->pos().x());
            x1 = qMax(x1, h->pos().x());
            y0 = qMin(y0, h->pos().y());
            y1 = qMax(y1, h->pos().y());
        }
        const int left = int(std::lround(x0));
        const int top = int(std::lround(y0));
        // The edges are rounded before they are subtracted, so the field ends on the rounded right
        // edge: 10.4 to 20.6 gives left 10 and width 21 - 10 = 11.
        const int width = int(std::lround(x1)) - left;
        const int height = int(std::lround(y1)) - top;
        if (width == 0 || height == 0)
            continue;
        // The field receives a pointer to the region's own texts, so it must not be used after the
        // region is gone.
        node->textField = new ImageMapDialogTextField(this, left, top, width, height, &node->texts);
        mapModel->editorScene()->addItem(node->textField);
        node->textField->fitToView();
    }
}

// Must run while the handles still exist, since it reads their region. It leaves
// mapModel->handleList alone, which on_butDel_clicked empties beforehand.
void ImageMapDialog::forgetHandlesOf(ImageMapEditRegion *node)
{
    auto held = [node](ImageMapDialogPoint *h) { return h && h->region == node; };
    if (held(currentPoint))
        currentPoint = nullptr;
    if (held(pressedPoint))
        pressedPoint = nullptr;
    if (held(insertedPoint))
        insertedPoint = nullptr;
    if (held(newRegionPoint))
        newRegionPoint = nullptr;
    if (held(statusRing))
        statusRing = nullptr;
}

void ImageMapDialog::removeRegionNode(ImageMapEditRegion *node)
{
    // The regions are linked in one direction only, so the predecessor has to be searched for, and
    // the first region has none. The node is unlinked before it is deleted, which keeps later
    // walks over the list from reaching it.
    if (mapModel->firstRegion == node) {
        mapModel->firstRegion = node->next;
    } else {
        for (ImageMapEditRegion *before = mapModel->firstRegion; before; before = before->next)
            if (before->next == node) {
                before->next = node->next;
                break;
            }
    }
    forgetHandlesOf(node);
    node->clearLabels();
    delete node;
}

void ImageMapDialog::on_butDel_clicked()
{
    view->setFocus();
    // The list may hold handles that are about to be deleted, and a later move or release would
    // use them.
    mapModel->handleList.clear();
    if (exercise) {
        ImageMapEditRegion *node = mapModel->regionList();
        while (node) {
            // Read before the node may be deleted.
            ImageMapEditRegion *following = node->next;
            if (!node->rings.isEmpty() && node->rings.first()->isMarked())
                removeRegionNode(node);
            node = following;
        }
        ui->butDel->setEnabled(false);
        updateStatus();
        return;
    }
    ImageMapDialogPoint *c = currentPoint;
    if (!c)
        return;
    ImageMapEditRegion *region = c->region;
    if (c->next) {
        ImageMapDialogPoint *n = c->next;
        ImageMapDialogPoint *p = c->prev;
        // A region keeps one handle per ring as its entry point. If that is the handle to be
        // deleted, its predecessor takes over, or the ring would be lost to the region.
        const int at = region ? region->rings.indexOf(c) : -1;
        if (at >= 0)
            region->rings[at] = p;
        // Of two handles one remains, alone: the line they shared goes, and its links become null,
        // the state that the other methods recognise as a lone handle.
        if (n == p) {
            delete c->lineToNext;
            n->next = n->prev = nullptr;
            n->lineToNext = n->lineToPrev = nullptr;
            currentPoint = n;
        } else {
            const QPointF dn = n->pos() - c->pos();
            const QPointF dp = p->pos() - c->pos();
            // The nearer neighbour becomes current, the next one on a tie, so pressing the button
            // again goes on from there. Neighbours at offsets (3, 4) and (6, 0) compare as 25 and
            // 36, and the first is taken.
            currentPoint = dn.x() * dn.x() + dn.y() * dn.y() <= dp.x() * dp.x() + dp.y() * dp.y() ? n : p;
            p->next = n;
            n->prev = p;
            delete c->lineToPrev;
            if (n->next == p) {
                // Two handles left: the edge that joins them serves both ways.
                delete c->lineToNext;
                QGraphicsLineItem *joint = n->lineToNext;
                p->lineToNext = p->lineToPrev = joint;
                n->lineToNext = n->lineToPrev = joint;
            } else {
                // With three or more handles left, the line to the next handle is reused for the
                // gap between the neighbours, and the other line of c has been deleted above.
                QGraphicsLineItem *kept = c->lineToNext;
                kept->setLine(QLineF(p->pos(), n->pos()));
                p->lineToNext = kept;
                n->lineToPrev = kept;
            }
        }
        currentPoint->setMarked(true);
        // The deleted handle may have been the last one of its ring on the map.
        pullRingIntoImage(currentPoint);
    } else {
        if (region && region->rings.size() <= 1) {
            // Emptied first so that the region is removed without c, which is still compared below
            // and deleted at the end.
            region->rings.clear();
            removeRegionNode(region);
            updateRegionButtons();
        } else if (region) {
            region->rings.removeAll(c);
            updateDisjoinButton();
        }
        currentPoint = nullptr;
        ui->butDel->setEnabled(false);
    }
    // Any member that still points at c has to be cleared before the delete, because updateStatus
    // and the mouse methods run after it.
    if (pressedPoint == c)
        pressedPoint = nullptr;
    if (statusRing == c)
        statusRing = nullptr;
    if (insertedPoint == c)
        insertedPoint = nullptr;
    if (newRegionPoint == c)
        newRegionPoint = nullptr;
    delete c;
    updateStatus();
}

} // namespace vq
