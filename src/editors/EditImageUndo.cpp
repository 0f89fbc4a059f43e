// The picture editor's undo and redo, and the crop with margins.
#include "editors/EditImage.h"

#include "editors/EditImageCrop.h"
#include "editors/EditImageGPI.h"
#include "editors/EditImageGRI.h"
#include "editors/EditImageUndoRecord.h"
#include "editors/EditImageUndoStore.h"
#include "app/Prompts.h"

#include <QAction>

#include <algorithm>
#include <cstring>

namespace vq {

QAction *EditImage::undoAction() const
{
    return actionWithTip(tr("Zpět"));
}

QAction *EditImage::redoAction() const
{
    return actionWithTip(tr("Znovu"));
}

// Puts the tiles a record holds back to its snapshots, without swapping:
// a change that could not be recorded whole is taken back.
void EditImage::restoreTiles(const EditImageUndoRecord *record)
{
    for (int index : record->tileIndexes()) {
        EditImageGPI *t = tiles.value(index);
        const QImage before = record->tileBefore(index);
        if (!t || before.size() != t->image.size())
            continue;
        t->image = before;
        t->refresh();
    }
}

void EditImage::abandonStroke()
{
    for (int index : stroke->tileIndexes()) {
        if (EditImageGPI *t = tiles.value(index))
            t->painter.end();
    }
    restoreTiles(stroke);
    delete stroke;
    stroke = nullptr;
    strokeFailed = true;
    // The history is as before the press.
    if (QAction *action = undoAction())
        action->setEnabled(!undo->isEmpty(EditImageUndoStore::Undo));
    if (QAction *action = redoAction())
        action->setEnabled(!undo->isEmpty(EditImageUndoStore::Redo));
    showAllocationFailure();
}

void EditImage::undoRedo(int which)
{
    // Ctrl+Z in the middle of a stroke waits for its release.
    if (stroke)
        return;
    EditImageUndoRecord *record = undo->take(which);
    if (!record)
        return;
    if (!applyRecord(record)) {
        // Nothing changed: the record goes back where it came from.
        undo->putBack(which == 0 ? 1 : 0, record);
        showAllocationFailure();
        return;
    }
    if (QAction *other = which == 0 ? redoAction() : undoAction())
        other->setEnabled(true);
    if (undo->isEmpty(which)) {
        if (QAction *own = which == 0 ? undoAction() : redoAction())
            own->setEnabled(false);
    }
    undo->putBack(which, record);
    renewToolCursor();
}

// Exchanges the state with the record: afterwards the record leads back to
// the state before. False, with nothing changed, when that failed.
bool EditImage::applyRecord(EditImageUndoRecord *record)
{
    switch (record->kind()) {
    case 1:
        mirrorHorizontally();
        break;
    case 2:
        mirrorVertically();
        break;
    case 3:
        if (!rotateLeft())
            return false;
        record->setKind(4);
        break;
    case 4:
        if (!rotateRight())
            return false;
        record->setKind(3);
        break;
    default:
        if (!swapSnapshots(record))
            return false;
        break;
    }
    const QPoint offset = record->offset();
    record->setOffset(originOffset);
    originOffset = offset;
    return true;
}

namespace {

struct EditImageSwap {
    int index;
    QImage loaded;
    QByteArray current;
};

} // namespace

bool EditImage::swapSnapshots(EditImageUndoRecord *record)
{
    // Everything is decoded and encoded first, so that a failure leaves
    // both the picture and the record as they were.
    QList<EditImageSwap> swaps;
    for (int index : record->tileIndexes()) {
        EditImageSwap swap{index, record->tileBefore(index), QByteArray()};
        if (swap.loaded.isNull())
            return false;
        if (index == EditImageUndoRecord::wholePicture) {
            swap.current = EditImageUndoRecord::pngBytes(composeImage());
        } else {
            const EditImageGPI *t = tiles.value(index);
            if (!t || t->image.size() != swap.loaded.size())
                return false;
            swap.current = EditImageUndoRecord::pngBytes(t->image);
        }
        if (swap.current.isEmpty())
            return false;
        swaps.append(swap);
    }
    for (const EditImageSwap &swap : swaps) {
        record->replaceSnapshot(swap.index, swap.current);
        if (swap.index == EditImageUndoRecord::wholePicture) {
            clearCanvas();
            buildCanvas(swap.loaded);
            updateViewLimits();
        } else {
            EditImageGPI *t = tiles[swap.index];
            t->image = swap.loaded;
            t->refresh();
        }
    }
    return true;
}

// --- crop

namespace {

// The part of the old picture inside (left, top, new width, new height)
// into the new picture, whose other pixels keep their fill.
void copyCropped(const QImage &old, QImage &cropped, int left, int top)
{
    const qint64 x0 = std::max<qint64>(left, 0);
    const qint64 x1 = std::min<qint64>(old.width(), qint64(left) + cropped.width());
    const qint64 y0 = std::max<qint64>(top, 0);
    const qint64 y1 = std::min<qint64>(old.height(), qint64(top) + cropped.height());
    if (x0 >= x1 || y0 >= y1)
        return;
    for (qint64 y = y0; y < y1; ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(old.constScanLine(int(y))) + x0;
        QRgb *to = reinterpret_cast<QRgb *>(cropped.scanLine(int(y - top))) + (x0 - left);
        std::memcpy(to, from, size_t(x1 - x0) * sizeof(QRgb));
    }
}

} // namespace

void EditImage::crop()
{
    if (stroke)
        return;
    if (!cropper)
        cropper = new EditImageCrop(this);
    int left = 0, top = 0, width = picW, height = picH;
    if (selRect && selRect->isVisible()) {
        const QRectF r = selRect->rect();
        left = int(r.x());
        top = int(r.y());
        width = int(r.width());
        height = int(r.height());
    }
    cropper->setLeft(left);
    cropper->setTop(top);
    cropper->setNewWidth(width);
    cropper->setNewHeight(height);
    if (prompts::runDialog(cropper) != QDialog::Accepted)
        return;

    const int l = cropper->left();
    const int t = cropper->top();
    const int w = std::max(1, cropper->newWidth());
    const int h = std::max(1, cropper->newHeight());
    if (l == 0 && t == 0 && w == picW && h == picH)
        return;

    // The new picture and the snapshot first: when either cannot be made,
    // picture, offset and history stay as they are.
    QImage cropped(w, h, QImage::Format_ARGB32);
    const QImage old = cropped.isNull() ? QImage() : composeImage();
    const QByteArray before = old.isNull() ? QByteArray() : EditImageUndoRecord::pngBytes(old);
    if (before.isEmpty()) {
        showAllocationFailure();
        return;
    }
    cropped.fill(eraserCol.alpha() == 0 ? QRgb(0) : eraserCol.rgba());
    copyCropped(old, cropped, l, t);

    EditImageUndoRecord *record = newUndoRecord(0);
    record->replaceSnapshot(EditImageUndoRecord::wholePicture, before);
    pushRecord(record);
    originOffset -= QPoint(l, t);
    clearCanvas();
    buildCanvas(cropped);
    updateViewLimits();
    renewToolCursor();
}

} // namespace vq
