// The property dialog of a handwriting field and the applying of edited
// values; the writing keeps its place on the page whatever changes.
#include "items/OCRItem.h"

#include "items/ItemGroup.h"
#include "props/DialogGeometry.h"
#include "props/ItemProp.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "items/ItemGeometry.h"

#include <QGraphicsItemGroup>
#include <QPainter>

namespace vq {

// Reads the stored row again so that the dialog starts from the title's values. The edited row
// reaches applyProp() only when the dialog ends with 1.
void OCRItem::editProp()
{
    FileItem row = VarnelFile::getItem(id);
    // A row with a different id isn't this item's; return before its values overwrite the members.
    if (row.id != id)
        return;
    // applyProp() compares the edited position and layer with these members, so they take the
    // stored values first.
    src = row.src;
    left = row.left;
    top = row.top;
    angle = row.angle;
    layer = row.layer;
    if (row.width != width || row.height != height)
        setSize(row.width, row.height);

    ItemProp dialog(id, QString(), nullptr, QString());
    dialog.setItemWidthMinimum(9);
    dialog.setItemHeightMinimum(9);
    showGeometry(dialog, row);
    dialog.enableHeight();
    dialog.setScriptIdVisible(true);
    const int oldScript = scriptItemId();
    dialog.setScriptId(oldScript);
    dialog.setColorsVisible(true);
    dialog.setOutlineVisible(true);
    dialog.setBgColor(background);
    dialog.setPenColor(frame);
    dialog.setPenWidth(row.penWidth);
    dialog.setAspectSize(QSize(row.width, row.height), false);
    if (execDialog(&dialog) == 1) {
        takeGeometry(dialog, row);
        row.brushColor = colorToString(dialog.bgColor());
        row.penColor = colorToString(dialog.penColor());
        row.penWidth = dialog.penWidth();
        row.refPoint = dialog.refPoint();
        const int newScript = dialog.scriptId();
        // An id below 1 is stored as an empty src. The src is written here because applyProp()
        // doesn't handle it.
        if (newScript != oldScript) {
            row.src = newScript >= 1 ? QString::number(newScript) : QString();
            src = row.src;
            if (openTitle)
                openTitle->setItemSrc(id, home, row.src);
        }
        applyProp(row, true);
    }
}

// The canvas moved by the change of the frame width, so that the writing
// stays where it was on the page.
void OCRItem::setCanvasPenWidth(int delta)
{
    // delta is the new frame width minus the old. With delta 2 a 100 x 50 canvas becomes 98 x 48
    // and old pixel (2, 2) moves to (0, 0); with delta -2 it becomes 102 x 52 and old (0, 0) moves
    // to (2, 2). A delta that would leave no canvas changes nothing.
    if (canvas.isNull() || canvas.width() - delta <= 0 || canvas.height() - delta <= 0)
        return;
    // The painter works on the canvas, so it must end before that image is replaced; a new one is
    // begun on success and on failure.
    canvasPainter.reset();
    const QImage old = canvas;
    if (!makeCanvas(old.width() - delta, old.height() - delta)) {
        canvas = old;
        beginCanvasPainter();
        return;
    }
    canvas.fill(background);
    QPainter copier(&canvas);
    // Copies the pixels as they are, alpha included, instead of blending them; whatever the old
    // picture doesn't cover keeps the background fill.
    copier.setCompositionMode(QPainter::CompositionMode_Source);
    if (delta >= 0)
        copier.drawImage(QPoint(0, 0), old, QRect(delta, delta, canvas.width(), canvas.height()));
    else
        copier.drawImage(QPoint(-delta, -delta), old);
    copier.end();
    beginCanvasPainter();
    displayPainter.reset();
    display = QImage();
    postprocess();
}

// Changes the item outside its group and puts it back at the end. With save set, the values that
// differ also go to the open title.
void OCRItem::applyProp(const FileItem &values, bool save)
{
    const FileItem stored = VarnelFile::getItem(id);
    QGraphicsItemGroup *owner = group();
    if (owner) {
        owner->removeFromGroup(this);
        setTransformOriginKeepPos(this, boundingRect().center());
    }
    // Saving comes before the item changes: the frame width and the colours are compared with the
    // item's own members, which the steps below overwrite.
    if (save && openTitle) {
        if (!stored.ignoreMove && !ignoreMove && (values.left != stored.left || values.top != stored.top))
            openTitle->setItemPos(id, values.left, values.top);
        if (values.width != stored.width || values.height != stored.height)
            openTitle->setItemSize(id, values.width, values.height);
        if (values.penWidth != penWidth)
            openTitle->setItemPenWidth(id, values.penWidth);
        if (values.angle != stored.angle)
            openTitle->setItemAngle(id, values.angle);
        if (values.layer != stored.layer)
            openTitle->setItemLayer(id, values.layer);
        if (colorFromString(values.brushColor) != background)
            openTitle->setItemBrushColor(id, colorToString(colorFromString(values.brushColor)));
        if (colorFromString(values.penColor) != frame)
            openTitle->setItemPenColor(id, colorToString(colorFromString(values.penColor)));
    }
    if (!ignoreMove && (values.left != left || values.top != top)) {
        left = values.left;
        top = values.top;
        setPos(left, top);
    }
    setSize(values.width, values.height);
    angle = values.angle;
    refPoint = values.refPoint;
    rotateItemAtRefPoint(this, refPoint, -angle);
    if (values.layer != layer) {
        layer = values.layer;
        setZValue(layer);
    }
    const QColor newBackground = colorFromString(values.brushColor);
    // A string that gives no valid colour leaves the current background in place; the frame colour
    // below follows the same rule.
    if (newBackground.isValid() && newBackground != background) {
        brushColor = values.brushColor;
        setBgColor(newBackground);
    }
    const QColor newFrame = colorFromString(values.penColor);
    if (newFrame.isValid() && newFrame != frame) {
        penColor = values.penColor;
        frame = newFrame;
    }
    if (values.penWidth != penWidth) {
        // Must be taken before penWidth is overwritten; going from 3 to 5 gives 2.
        const int delta = values.penWidth - penWidth;
        penWidth = values.penWidth;
        setCanvasPenWidth(delta);
    }
    fitContent();
    updateToolTip();
    if (owner) {
        setTransformOriginKeepPos(this, QPointF(0.0, 0.0));
        owner->addToGroup(this);
        if (auto *itemGroup = dynamic_cast<ItemGroup *>(owner))
            itemGroup->updateRacks();
    } else {
        updateRacks();
    }
    update();
}

} // namespace vq
