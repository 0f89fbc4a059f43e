// The text, OCR area and text field tools on the page.
#include "props/toolbars/WindowToolBars.h"
#include "scene/VarnelScene.h"

#include "items/EditableTextItem.h"
#include "items/OCRItem.h"
#include "items/RectItem.h"
#include "items/TextFieldItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/NewShapeRow.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

#include <cmath>

namespace vq {

namespace {

// Halves go away from zero whatever the sign: 2.5 gives 3 and -2.5 gives -3. A plain int cast
// would cut both towards zero.
int roundHalfAway(double value)
{
    return int(std::lround(value));
}

// Ends a one-shot tool by going back to tool 0. Without a graphics toolbar it does nothing.
void selectSelectTool()
{
    if (windowtoolbars::graphics())
        windowtoolbars::graphics()->selectTool(0);
}

} // namespace

void VarnelScene::textBoxPress(QGraphicsSceneMouseEvent *event)
{
    freezeItems();
    // The box is only drawn, never saved: page -1.
    FileItem row = newShapeRow(QStringLiteral("rect"), int(pressPos.x()), int(pressPos.y()), 0, 0);
    row.pgId = -1;
    row.penColor = QStringLiteral("#ff000000");
    row.brushColor = QStringLiteral("#77ffffff");
    // A box left from a press that saw no release goes first, or it would stay on the page with
    // nothing pointing to it.
    delete previewRect.data();
    previewRect = new RectItem(pagingView(), row);
    addItem(previewRect);
    event->accept();
}

void VarnelScene::textBoxMove(QGraphicsSceneMouseEvent *event)
{
    if (previewRect) {
        const double px = pressPos.x();
        const double py = pressPos.y();
        const QPointF at = event->scenePos();
        // The corner is the smaller coordinate in each direction, so the box may be drawn up or
        // left. A press at (100, 80) with the pointer at (60, 120) gives position (60, 80) and
        // size 40 by 40.
        previewRect->setPos(at.x() > px ? px : at.x(), at.y() > py ? py : at.y());
        previewRect->setRect(0, 0, int(std::fabs(at.x() - px)), int(std::fabs(at.y() - py)));
    }
    event->accept();
}

// The saved geometry is worked out again from the press and release points, not read from the
// preview. The preview cuts fractions and this rounds them: a width of 40.6 is drawn as 40 and
// saved as 41.
void VarnelScene::textBoxRelease(QGraphicsSceneMouseEvent *event)
{
    const QPointF released = event->scenePos();
    const int x = roundHalfAway(qMin(pressPos.x(), released.x()));
    const int y = roundHalfAway(qMin(pressPos.y(), released.y()));
    const int w = roundHalfAway(std::fabs(released.x() - pressPos.x()));
    const int h = roundHalfAway(std::fabs(released.y() - pressPos.y()));
    if (previewRect) {
        RectItem *box = previewRect;
        // The member is cleared before the box is deleted, so it never points to a dying item.
        previewRect = nullptr;
        removeItem(box);
        delete box;
    }

    // Tool 2 makes an editable note; any other value ends as an OCR area.
    const bool note = gestureTool == 2;
    FileItem row = newShapeRow(note ? QStringLiteral("note") : QStringLiteral("ocr"), x, y, w, h);
    if (note) {
        row.src = QStringLiteral("<div style='font-size:30px'>___</div>");
        row.prevImg = QStringLiteral("N");
        row.brushColor = paletteBrushColourText();
        row.penColor = palettePenColourText();
        row.penWidth = palettePenWidth();
    } else {
        row.penWidth = 4;
    }
    // With no open title the id is -1, which takes the same path as a failed insert: no item is
    // made.
    const int id = openTitle ? openTitle->insertItem(row, -1) : -1;
    if (id < 1) {
        reportUnsavedShape();
    } else {
        row.id = id;
        if (note) {
            auto *text = new EditableTextItem(pagingView(), row);
            addItem(text);
            text->startEditing();
        } else {
            addItem(new OCRItem(pagingView(), row));
        }
    }
    selectSelectTool();
}

// Press and move both come here: the first call makes the one pending field, later calls only move
// it.
void VarnelScene::placeTextFieldPreview(const QPoint &position)
{
    if (pendingTextField) {
        pendingTextField->setPos(position);
        return;
    }
    FileItem row = newShapeRow(QStringLiteral("textfield"), position.x(), position.y(), 113, 22);
    row.pgId = openTitle ? openTitle->activePageId() : -1;
    row.home = false;
    QGraphicsView *pageView = MainWindow::exists() ? MainWindow::instance()->view() : nullptr;
    pendingTextField = new TextFieldItem(pageView ? pageView : pagingView(), row);
    pendingTextField->setPos(position);
    addItem(pendingTextField);
}

void VarnelScene::textFieldPress(QGraphicsSceneMouseEvent *event)
{
    if (QGraphicsView *pageView = pagingView())
        pageView->setDragMode(QGraphicsView::NoDrag);
    event->accept();
    placeTextFieldPreview(event->scenePos().toPoint());
}

void VarnelScene::textFieldMove(QGraphicsSceneMouseEvent *event)
{
    const QPoint at = event->scenePos().toPoint();
    placeTextFieldPreview(at);
    showStatusMessage(QString::number(at.x()) + QStringLiteral(", ") + QString::number(at.y()));
    event->accept();
}

void VarnelScene::textFieldRelease(QGraphicsSceneMouseEvent *event)
{
    // Restored ahead of the early return, so a release without a pending field still undoes the
    // NoDrag set by the press.
    if (QGraphicsView *pageView = pagingView())
        pageView->setDragMode(QGraphicsView::RubberBandDrag);
    if (!pendingTextField)
        return;
    TextFieldItem *field = pendingTextField;
    const QPointF released = event->scenePos();
    const QPoint at(roundHalfAway(released.x()), roundHalfAway(released.y()));
    field->setPos(at);
    // The row copied below is what gets saved, so the release position must be in its fields by
    // then.
    field->left = at.x();
    field->top = at.y();
    FileItem row = *static_cast<FileItem *>(field);
    const int id = openTitle ? openTitle->insertItem(row, -1) : -1;
    // Cleared on both outcomes. A saved field stays on the page as a normal item, and the next
    // placement must make a new one instead of moving it.
    pendingTextField = nullptr;
    if (id < 1) {
        // The field stays unsaved nowhere: it leaves the page.
        removeItem(field);
        // removeItem hands ownership back to the caller, so the field is deleted here.
        delete field;
        reportUnsavedShape();
    } else {
        field->setId(id);
        field->updateToolTip();
    }
    selectSelectTool();
}

} // namespace vq
