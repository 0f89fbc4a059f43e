// Joining, splitting and ordering regions, and what a region triggers:
// marks of whole regions, the action table, the sound, the preview picture
// and the hover preview.
#include "imagemap/ImageMapDialog.h"
#include "titledb/ItemKinds.h"
#include "ui_ImageMapDialog.h"

#include "imagemap/ImageMapDialog2Dialog.h"
#include "imagemap/ImageMapDialogGV.h"
#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapDialogScene.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapModel.h"
#include "app/Prompts.h"
#include "net/NetUtils.h"
#include "player/ShowPixmapDetail.h"
#include "player/SvgTextRegion.h"
#include "player/detail/ShowItemDetail.h"
#include "scene/FreeHandScene.h"
#include "titledb/VarnelFile.h"
#include "tools/FgBgColChooser.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSet>

namespace vq {

namespace {

// Walks along next until it is back at the start; the null check ends the walk for a lone handle,
// which has no neighbours.
void joinMarkRing(ImageMapDialogPoint *head, bool on)
{
    ImageMapDialogPoint *h = head;
    do {
        h->setMarked(on);
        h = h->next;
    } while (h && h != head);
}

// One handle answers for the whole region, because toggleRegionMarks gives all rings the same
// mark. A region without rings counts as unmarked.
bool joinRegionMarked(const ImageMapEditRegion *node)
{
    return !node->rings.isEmpty() && node->rings.first()->isMarked();
}

// True when the ring whose head is given holds the handle.
bool joinRingHolds(ImageMapDialogPoint *head, const ImageMapDialogPoint *handle)
{
    ImageMapDialogPoint *h = head;
    do {
        if (h == handle)
            return true;
        h = h->prev;
    } while (h && h != head);
    return false;
}

// The index in the region's ring list of the ring that holds the handle:
// the entry that is the handle itself, else the last ring that holds it.
int joinRingIndex(const ImageMapEditRegion *region, const ImageMapDialogPoint *handle)
{
    // The cast only satisfies the type of the list's search; the handle itself is not changed.
    const int own = region->rings.indexOf(const_cast<ImageMapDialogPoint *>(handle));
    if (own >= 0)
        return own;
    for (int i = region->rings.size() - 1; i >= 0; --i)
        if (joinRingHolds(region->rings.at(i), handle))
            return i;
    return -1;
}

QList<ImageMapAction> joinGroupActions(const QList<ImageMapAction> &actions, int group)
{
    QList<ImageMapAction> out;
    for (const ImageMapAction &action : actions)
        if (action.group == group)
            out.append(action);
    return out;
}

// False for actions a numbered sequence cannot show: none of group 0, or a
// single item without a detail window.
bool joinOrderSupported(const QList<ImageMapAction> &actions)
{
    const QList<ImageMapAction> items = joinGroupActions(actions, 0);
    if (items.isEmpty())
        return false;
    // Only a single item is tested for a detail window; two or more items pass whatever their
    // types are.
    if (items.size() == 1)
        return ShowItemDetail::hasDetail(VarnelFile::getItemType(items.first().id));
    return true;
}

} // namespace

// Keeps, in their order and without duplicates, the actions whose target lies on the active page.
// An action of group 1 names a group of items, one of group 0 or 2 names an item; other groups are
// dropped. Without an open title or a positive page id both sets stay empty, and so does the
// result.
QList<ImageMapAction> ImageMapDialog::pageActionsOnly(const QList<ImageMapAction> &actions)
{
    QSet<int> items;
    QSet<int> groups;
    const int page = openTitle ? openTitle->activePageId() : -1;
    if (page > 0)
        for (const FileItem &item : VarnelFile::readItems(-1, page)) {
            items.insert(item.id);
            if (item.groupId > 0)
                groups.insert(item.groupId);
        }
    QList<ImageMapAction> kept;
    for (const ImageMapAction &action : actions) {
        const bool onPage = action.group == 1 ? groups.contains(action.id) : items.contains(action.id);
        if (onPage && (action.group >= 0 && action.group <= 2) && !kept.contains(action))
            kept.append(action);
    }
    return kept;
}

void ImageMapDialog::toggleRegionMarks(ImageMapEditRegion *region)
{
    if (!region || region->rings.isEmpty())
        return;
    // Decided once, before the loop changes the head that joinRegionMarked reads, so that all
    // rings end up with the same mark.
    const bool on = !joinRegionMarked(region);
    for (ImageMapDialogPoint *head : region->rings)
        joinMarkRing(head, on);
}

void ImageMapDialog::unmarkAll()
{
    // Only marked regions are toggled, so the toggle can only clear marks here.
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
        if (joinRegionMarked(node))
            toggleRegionMarks(node);
    updateStatus();
}

// Changes just the back pointers of the handles. The caller has to move the head between the ring
// lists of the two regions, or handles and lists disagree.
void ImageMapDialog::setRingRegion(ImageMapDialogPoint *head, ImageMapEditRegion *region)
{
    ImageMapDialogPoint *h = head;
    do {
        h->region = region;
        h = h->next;
    } while (h && h != head);
}

// Works in two clicks: the first enters Joining and disables the other region buttons, the second
// merges the marked regions into the first of them in list order. A click in another mode does
// nothing.
void ImageMapDialog::on_butJoinReg_clicked()
{
    if (exercise)
        return;
    view->setFocus();
    if (mode == Idle) {
        mode = Joining;
        ui->butJoinReg->setText(tr("Sloučit označené"));
        ui->butDisjoinReg->setEnabled(false);
        ui->butOrd->setEnabled(false);
        ui->butAddRegion->setEnabled(false);
        clearCurrentPoint();
        return;
    }
    if (mode != Joining)
        return;
    QList<ImageMapEditRegion *> marked;
    QList<QList<ImageMapAction>> lists;
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next) {
        if (!joinRegionMarked(node))
            continue;
        marked.append(node);
        // Collects each distinct non-empty list once. Regions with the lists A, A and none give
        // just A, so no question is asked.
        if (!node->actions.isEmpty() && !lists.contains(node->actions))
            lists.append(node->actions);
    }
    QList<ImageMapAction> merged;
    if (lists.size() == 1) {
        merged = lists.first();
    } else if (lists.size() > 1) {
        // The user has to choose between differing lists. Cancelling returns before mode and marks
        // are touched, so the joining can go on with the same marks.
        ImageMapDialog2Dialog choice(&merged, lists, 0, false, false, true, 0, this);
        if (prompts::runDialog(&choice) != QDialog::Accepted)
            return;
    }
    mode = Idle;
    ui->butJoinReg->setText(joinText);
    ui->butOrd->setEnabled(true);
    ui->butAddRegion->setEnabled(true);
    // Has to come after marked is filled, since the marks are the only record of the choice. With
    // fewer than two regions the mode just ends and nothing is merged.
    unmarkAll();
    if (marked.size() < 2) {
        updateRegionButtons();
        updateDisjoinButton();
        return;
    }
    ImageMapEditRegion *first = marked.first();
    // The first region survives and takes the chosen actions, reduced to those that still have a
    // target on the active page.
    first->actions = pageActionsOnly(merged);
    for (int i = 1; i < marked.size(); ++i) {
        ImageMapEditRegion *other = marked.at(i);
        for (ImageMapDialogPoint *head : other->rings) {
            // Handles and ring list move to the surviving region before the other node is removed,
            // and the other list is emptied, so that each ring stays in exactly one region.
            setRingRegion(head, first);
            first->rings.append(head);
        }
        other->rings.clear();
        removeRegionNode(other);
    }
    // The merged region now has at least two rings, as a marked region has at least one, so there
    // is something to split.
    ui->butDisjoinReg->setEnabled(true);
    updateRegionButtons();
    updateStatus();
}

// Moves the mark to the region under the handle or, without a handle, at the position. A region
// with a single ring stays unmarked because it cannot be split.
void ImageMapDialog::markSplitCandidate(ImageMapDialogPoint *handle, const QPointF &pos)
{
    unmarkAll();
    ImageMapEditRegion *region = handle ? handle->region : regionAt(pos).region;
    if (region && region->rings.size() >= 2)
        toggleRegionMarks(region);
}

// Works in two clicks like the joining: the first enters Splitting, the second splits the first
// marked region into regions of one ring each. Without a marked region the second click just
// leaves the mode.
void ImageMapDialog::on_butDisjoinReg_clicked()
{
    if (exercise)
        return;
    view->setFocus();
    if (mode == Idle) {
        mode = Splitting;
        ui->butJoinReg->setEnabled(false);
        ui->butDisjoinReg->setText(tr("Rozdělit označenou"));
        ui->butOrd->setEnabled(false);
        ui->butAddRegion->setEnabled(false);
        clearCurrentPoint();
        return;
    }
    if (mode != Splitting)
        return;
    mode = Idle;
    ImageMapEditRegion *target = nullptr;
    for (ImageMapEditRegion *node = mapModel->regionList(); node && !target; node = node->next)
        if (joinRegionMarked(node))
            target = node;
    if (target) {
        unmarkAll();
        // Each pass takes one ring away until one is left: three rings give two new regions and
        // the old one. The break is needed because a failed split removes no ring and the loop
        // would not end.
        while (target->rings.size() >= 2)
            if (!disjoinOneCycle(target->rings.first()))
                break;
    }
    ui->butDisjoinReg->setText(disjoinText);
    updateRegionButtons();
    updateDisjoinButton();
    ui->butAddRegion->setEnabled(true);
    updateStatus();
}

// Moves the ring that holds the handle into a new region of the same kind, linked at the end of
// the model's list. Returns the new region, or null when the handle is null, has no region or is
// not found in its region's rings.
ImageMapEditRegion *ImageMapDialog::disjoinOneCycle(ImageMapDialogPoint *handle)
{
    ImageMapEditRegion *old = handle ? handle->region : nullptr;
    const int at = old ? joinRingIndex(old, handle) : -1;
    if (at < 0) {
        // No ring of the region holds the handle: nothing is split, so that
        // every ring stays in exactly one region.
        prompts::critical(this, QStringLiteral("Internal error"),
                          QStringLiteral("Internal error in ImageMapDialog::disjoinOneCycle() !!!"));
        return nullptr;
    }
    ImageMapDialogPoint *head = old->rings.takeAt(at);
    auto *node = new ImageMapEditRegion(old->kind);
    // The new region starts with a copy of the actions, so later changes to one region don't reach
    // the other. The order number is not copied.
    node->actions = old->actions;
    node->rings.append(head);
    ImageMapEditRegion *last = mapModel->firstRegion;
    while (last && last->next)
        last = last->next;
    if (last)
        last->next = node;
    else
        mapModel->firstRegion = node;
    setRingRegion(head, node);
    return node;
}

// Gives a region without a number the next one after the highest in use: with 1, 2 and 0 the last
// region gets 3. A region that already has a number keeps it, so repeated calls don't renumber.
void ImageMapDialog::assignNextOrder(ImageMapEditRegion *region)
{
    if (!region || region->ord != 0)
        return;
    int highest = 0;
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
        highest = qMax(highest, node->ord);
    region->ord = highest + 1;
    region->showLabels(mapModel->editorScene(), view, blinkPhase, mapModel->mapWidth, mapModel->mapHeight);
}

// The first click starts a new numbering, the second ends it and keeps the numbers given through
// assignNextOrder.
void ImageMapDialog::on_butOrd_clicked()
{
    if (exercise)
        return;
    view->setFocus();
    if (mode == Idle) {
        clearCurrentPoint();
        blinkPhase = 0;
        bool numbered = false;
        for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
            if (node->ord != 0) {
                numbered = true;
                node->showLabels(mapModel->editorScene(), view, blinkPhase, mapModel->mapWidth, mapModel->mapHeight);
            }
        // The old numbers are shown and the timer runs before the question, so the user sees the
        // order that would be lost. Declining stops the display but leaves the numbers as they
        // were.
        if (!orderTimer)
            orderTimer = startTimer(40, Qt::CoarseTimer);
        if (numbered
            && prompts::warning(this, tr("Nové seřazení"), tr("Stávající řazení bude zapomenuto. Pokračovat?"),
                                QMessageBox::Yes | QMessageBox::No)
                   != QMessageBox::Yes) {
            stopOrderBlink();
            return;
        }
        // All numbers go back to 0, which means unnumbered, so the next assignNextOrder begins at
        // 1.
        for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next) {
            node->ord = 0;
            node->clearLabels();
        }
        mode = Ordering;
        ui->butOrd->setText(tr("Hotovo"));
        ui->butJoinReg->setEnabled(false);
        ui->butDisjoinReg->setEnabled(false);
        ui->butAddRegion->setEnabled(false);
        return;
    }
    if (mode != Ordering)
        return;
    // The check only warns, once for the first region concerned; the order is kept and the mode
    // ends. Numbered regions without actions are passed over.
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
        if (node->ord != 0 && !node->actions.isEmpty() && !joinOrderSupported(node->actions)) {
            prompts::warning(this, tr("Do seřazení je zahrnuta nepodporovaná položka"),
                             tr("Jsou podporovány pouze sekvence obrázků, textů a matematických výrazů."));
            break;
        }
    stopOrderBlink();
    mode = Idle;
    ui->butOrd->setText(ordText);
    updateRegionButtons();
    updateDisjoinButton();
    ui->butAddRegion->setEnabled(true);
}

// Ends the display of the numbers, not the numbering: ord stays as it is. A timer id of 0 means
// that none runs, which lets the next ordering start one.
void ImageMapDialog::stopOrderBlink()
{
    if (orderTimer)
        killTimer(orderTimer);
    orderTimer = 0;
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
        node->clearLabels();
}

// The table edits a copy, so cancelling leaves the region unchanged.
void ImageMapDialog::editRegionActions(ImageMapEditRegion *region, ImageMapDialogPoint *handle)
{
    if (exercise || !region)
        return;
    QList<ImageMapAction> result = region->actions;
    // Making one ring independent is offered only when the region has other rings and the caller
    // knows which handle is meant.
    const bool offer = region->rings.size() > 1 && handle;
    ImageMapDialog2Dialog table(&result, QList<QList<ImageMapAction>>(), region->rings.size(), offer, false, true,
                                mapModel->imageId, this);
    if (prompts::runDialog(&table) != QDialog::Accepted)
        return;
    result = pageActionsOnly(result);
    if (offer && table.makeIndependent()) {
        // Only the split-off ring gets the edited actions; the other rings keep the old ones. If
        // the split fails, the edit is dropped.
        if (ImageMapEditRegion *split = disjoinOneCycle(handle)) {
            split->actions = result;
            updateRegionButtons();
            updateDisjoinButton();
        }
    } else {
        region->actions = result;
    }
    updateStatus();
}

// Edits the sound of a region, its action of group 2. A region without a sound gets the table only
// if it has several items of group 0, or a single one with a detail window.
void ImageMapDialog::editAudioItem(ImageMapEditRegion *region)
{
    if (exercise || !region)
        return;
    const QList<ImageMapAction> sounds = joinGroupActions(region->actions, 2);
    if (sounds.isEmpty()) {
        const QList<ImageMapAction> items = joinGroupActions(region->actions, 0);
        if (items.isEmpty())
            return;
        if (items.size() == 1 && !ShowItemDetail::hasDetail(VarnelFile::getItemType(items.first().id)))
            return;
    }
    QList<ImageMapAction> current;
    // The table works on a plain item, so the first sound goes in as group 0 and returns to group
    // 2 below: {7, 2} is edited as {7, 0} and stored as {7, 2}.
    if (!sounds.isEmpty())
        current.append({sounds.first().id, 0});
    QList<ImageMapAction> result = current;
    ImageMapDialog2Dialog table(&result, QList<QList<ImageMapAction>>(), 0, false, true, false, 0, this);
    if (prompts::runDialog(&table) != QDialog::Accepted || result == current)
        return;
    // Runs backwards so that a removal doesn't shift the indexes still to be visited. All old
    // sounds go, also when the result is empty, which is how a sound is taken off.
    for (int i = region->actions.size() - 1; i >= 0; --i)
        if (region->actions.at(i).group == 2)
            region->actions.removeAt(i);
    if (!result.isEmpty()) {
        region->actions.append({result.first().id, 2});
        region->actions = pageActionsOnly(region->actions);
    }
    updateStatus();
}

void ImageMapDialog::showRegionPreview(ImageMapEditRegion *region)
{
    if (!region)
        return;
    const ImageMapModel::CycleRects rects = mapModel->cycleRects(region);
    if (rects.isEmpty())
        return;
    int width = 0;
    int height = 0;
    QList<QPair<QRect, QByteArray>> texts;
    // The call fills texts through the reference, so placed can be built only after it.
    const QPixmap strip = mapModel->cycleStrip(width, height, texts, rects, chooser->bgColor());
    QList<SvgTextRegion> placed;
    for (const QPair<QRect, QByteArray> &text : texts)
        placed.append({text.first, text.second});
    const QPair<double, double> f = mapModel->scaleFactors();
    std::unique_ptr<ShowPixmapDetail> viewer(new ShowPixmapDetail(strip, placed, QTransform::fromScale(f.first, f.second)));
    // The window is listed only while it runs and is taken out before the unique_ptr deletes it,
    // so the list keeps no dangling pointer.
    prompts::pictureWindows.append(viewer.get());
    prompts::runDialog(viewer.get());
    prompts::pictureWindows.removeOne(viewer.get());
}

// Shows the picture of the region under the mouse if it has exactly one action of group 0;
// otherwise the popup is hidden.
void ImageMapDialog::showPreviewPopup(const QPointF &scenePos, const QPoint &screenPos)
{
    const RegionHit hit = regionAt(scenePos);
    const QList<ImageMapAction> items = hit.region ? joinGroupActions(hit.region->actions, 0) : QList<ImageMapAction>();
    if (items.size() != 1) {
        hidePreviewPopup();
        return;
    }
    const int id = items.first().id;
    // While the mouse stays on the same item, loading is skipped and the existing popup only
    // follows it.
    if (id != previewItem || !previewPopup) {
        if (!previewCache.contains(id)) {
            const FileItem row = VarnelFile::getItem(id);
            QPixmap picture;
            if (row.id == id && row.type == itemkind::image) {
                const QString path = NetUtils::itemFilePath(row.home, row.src);
                const QImage image = path.isEmpty() ? QImage()
                                                    : readLimitedThumbnail(path, maxPicturePixels(),
                                                                           FreeHandScene::previewPopupSide);
                if (image.isNull() && !path.isEmpty() && !QFileInfo::exists(path)) {
                    // The file may be on its way (a download): a later hover asks again.
                    hidePreviewPopup();
                    return;
                }
                // Fits the picture into a square and keeps its proportions: one twice as wide as
                // high becomes previewPopupSide wide and half as high.
                if (!image.isNull())
                    picture = QPixmap::fromImage(image.scaled(FreeHandScene::previewPopupSide,
                                                              FreeHandScene::previewPopupSide, Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation));
            }
            // A null pixmap is stored as well, so an item of another type or with an unreadable
            // file is not looked up again on each hover.
            previewCache.insert(id, picture);
        }
        const QPixmap cached = previewCache.value(id);
        if (cached.isNull()) {
            hidePreviewPopup();
            return;
        }
        if (!previewPopup) {
            previewPopup = new QLabel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
            previewPopup->setAttribute(Qt::WA_TranslucentBackground);
        }
        previewPopup->setPixmap(cached);
        previewPopup->resize(cached.size());
        previewItem = id;
    }
    // The position depends on the popup's size, so it is computed after the resize above.
    previewPopup->move(FreeHandScene::previewPopupPosition(screenPos, previewPopup->size()));
    previewPopup->show();
}

} // namespace vq
