// The main window's palette tool bar: remembered colours, pen widths per
// group of drawing tools, and the colours and widths applied to the
// selected page items and saved in the open title.

#include "props/toolbars/ColPalToolBarMainWindow.h"

#include "app/AppWindow.h"
#include "app/Prompts.h"
#include "items/GraphicsFileItem.h"
#include "items/LineItem.h"
#include "items/OCRItem.h"
#include "items/PointItem.h"
#include "items/TextFieldItem.h"
#include "props/toolbars/GeomToolBar.h"
#include "scene/ShownPage.h"
#include "scene/VarnelScene.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"

#include <QAbstractGraphicsShapeItem>
#include <QColorDialog>
#include <QGraphicsLineItem>
#include <QLineEdit>
#include <QPen>

namespace vq {

namespace {

// The page items of the main window's selection.
QList<QGraphicsItem *> selectedPageItems()
{
    // Without a window or a scene the list is empty, and the apply methods below then change
    // nothing.
    if (!appwindow::exists())
        return {};
    VarnelScene *scene = shownpage::varnelScene();
    return scene ? scene->selectedItems() : QList<QGraphicsItem *>();
}

bool hasSelection()
{
    return !selectedPageItems().isEmpty();
}

} // namespace

// The base gets false for horizontal, so the colour grid starts out vertical.
ColPalToolBarMainWindow::ColPalToolBarMainWindow(QToolBar *toolBar, GraphicsToolBar *graphicsToolBar)
    : ColPalToolBar(toolBar, false), tools(graphicsToolBar)
{
    // Nothing here moves the slider to the loaded widths: it stays at the base's 8 until
    // toolChanged picks one of them.
    widths.load();
    // Seeds the remembered colours from the chooser, so a tool change before the first pick brings
    // back the starting colours.
    lastPen = penColor();
    lastBrush = brushColor();
    connect(this, &ColPalToolBar::selPenColorDotClicked, this, &ColPalToolBarMainWindow::slot_selPenColorDotClicked);
    connect(this, &ColPalToolBar::selPenColorClicked, this, &ColPalToolBarMainWindow::slot_selPenColorClicked);
    connect(this, &ColPalToolBar::selBrushColorClicked, this, &ColPalToolBarMainWindow::slot_selBrushColorClicked);
    connect(this, &ColPalToolBar::penWidthChanged, this, &ColPalToolBarMainWindow::slot_penWidthChanged);
}

ColPalToolBarMainWindow::~ColPalToolBarMainWindow()
{
    // slot_penWidthChanged alters the widths without saving them; this is where the class writes
    // them out.
    widths.save();
}

int ColPalToolBarMainWindow::currentTool() const
{
    // Without a graphics tool bar the answer is 0, the number of the selection tool.
    return tools ? tools->tool() : 0;
}

// An invalid colour changes neither lastPen nor the chooser, but the selection still gets the
// colour already shown. An opaque red picked with the highlighter is remembered with alpha 255,
// while the chooser and the selection get it with alpha 112.
void ColPalToolBarMainWindow::setPenColor(const QColor &color)
{
    if (color.isValid()) {
        lastPen = color;
        QColor shown = color;
        // The highlighter draws translucently; the remembered colour keeps
        // its own alpha.
        if (currentTool() == 10)
            shown.setAlpha(112);
        ColPalToolBar::setPenColor(shown);
    }
    // Takes its colour from the chooser, not from the argument, so it has to follow the base call.
    applyPenColorToSelection();
}

void ColPalToolBarMainWindow::setBrushColor(const QColor &color)
{
    // A fill colour is used once, not remembered.
    if (currentTool() != 7)
        lastBrush = color;
    // The base call comes first because applyBrushColorToSelection reads the colour back through
    // brushColor().
    ColPalToolBar::setBrushColor(color);
    applyBrushColorToSelection();
}

// Loads the new tool's width and colours without treating them as the user's choice. It calls the
// base's colour setters directly: the overrides would overwrite lastPen and lastBrush and recolour
// the selected items. The graphics tool bar must already report the new tool.
void ColPalToolBarMainWindow::toolChanged()
{
    // setPenWidth reaches slot_penWidthChanged before it returns. While this flag is set, that
    // slot records the width but leaves the selected items alone.
    toolSwitching = true;
    QColor brush = lastBrush;
    QColor pen = lastPen;
    const int tool = currentTool();
    // With 4 stored in widths.freeHand and 15 in widths.eraser, going from tool 3 to tool 9 moves
    // the slider from 4 to 15, and the slot stores 15 for tool 9.
    switch (tool) {
    case 1:
    case 4:
    case 13:
        // Shapes chosen on the geometry tool bar are drawn unfilled.
        if (mouseInGeomToolBar)
            brush = QColor(0, 0, 0, 0);
        setPenWidth(widths.geomTools);
        break;
    case 5:
        setPenWidth(widths.geomTools);
        break;
    case 3:
        setPenWidth(widths.freeHand);
        break;
    case 9:
        setPenWidth(widths.eraser);
        break;
    case 10:
        setPenWidth(widths.highlighter);
        // The highlighter starts with its own yellow on each switch. lastPen is untouched, so the
        // next tool gets the remembered colour back.
        pen = highlighterColor;
        break;
    default:
        setPenWidth(widths.otherTools);
        break;
    }
    // The comparisons skip the setters, and so their signals, when the colour is already shown.
    if (brushColor() != brush)
        ColPalToolBar::setBrushColor(brush);
    if (penColor() != pen)
        ColPalToolBar::setPenColor(pen);
    toolSwitching = false;
}

void ColPalToolBarMainWindow::slot_penWidthChanged(int width)
{
    // forTool returns a reference, so this writes straight into the entry for the current tool.
    widths.forTool(currentTool()) = width;
    if (!toolSwitching)
        applyPenWidthToSelection();
}

void ColPalToolBarMainWindow::applyPenWidthToSelection()
{
    const int width = penWidth();
    const QList<QGraphicsItem *> selected = selectedPageItems();
    for (QGraphicsItem *item : selected) {
        auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
        if (!fileItem)
            continue;
        // Lines need their own branch: in Qt a line item is not a QAbstractGraphicsShapeItem. The
        // line keeps the colour, style and cap of the pen it is drawn with.
        if (auto *line = dynamic_cast<LineItem *>(item); line && fileItem->type == itemkind::line) {
            const QPen old = line->pen();
            line->setPen(QPen(QBrush(old.color()), width, old.style(), old.capStyle(), Qt::BevelJoin));
        } else if (auto *shape = dynamic_cast<QAbstractGraphicsShapeItem *>(item)) {
            // Here colour and style come from the values stored in the file item, not from the pen
            // in use.
            shape->setPen(QPen(QBrush(colorFromString(fileItem->penColor)), width, Qt::PenStyle(fileItem->penStyle),
                               Qt::RoundCap, Qt::RoundJoin));
        } else {
            // Items of other kinds are skipped before the lines below, so no width is recorded or
            // saved for them.
            continue;
        }
        fileItem->penWidth = width;
        fileItem->postprocess();
        if (openTitle)
            openTitle->setItemPenWidth(fileItem->id, width);
    }
}

void ColPalToolBarMainWindow::applyPenColorToSelection()
{
    const QColor color = penColor();
    const QList<QGraphicsItem *> selected = selectedPageItems();
    for (QGraphicsItem *item : selected) {
        auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
        if (!fileItem)
            continue;
        const QString &type = fileItem->type;
        // Kinds with a colour setter of their own are tested before the general shape branch,
        // which would otherwise take any of them that is also a shape.
        if (type == itemkind::point && dynamic_cast<PointItem *>(item)) {
            dynamic_cast<PointItem *>(item)->setColor(color);
        } else if (type == itemkind::line && dynamic_cast<QGraphicsLineItem *>(item)) {
            auto *line = dynamic_cast<QGraphicsLineItem *>(item);
            const QPen old = line->pen();
            line->setPen(QPen(QBrush(color), old.widthF(), old.style(), old.capStyle(), Qt::BevelJoin));
        } else if (type == itemkind::ocr && dynamic_cast<OCRItem *>(item)) {
            dynamic_cast<OCRItem *>(item)->setPenColor(color);
        } else if (auto *shape = dynamic_cast<QAbstractGraphicsShapeItem *>(item)) {
            // A shape without an outline keeps none.
            const QPen old = shape->pen();
            if (old != QPen(Qt::NoPen))
                shape->setPen(QPen(QBrush(color), old.widthF(), old.style(), Qt::RoundCap, Qt::RoundJoin));
        } else if (auto *field = dynamic_cast<TextFieldItem *>(item)) {
            if (field->lineEdit())
                setTextColor(field->lineEdit(), color);
        } else {
            continue;
        }
        // Reached for a shape without an outline too: its drawing stays as it is, but the colour
        // is recorded and saved.
        fileItem->penColor = colorToString(color);
        if (openTitle)
            openTitle->setItemPenColor(fileItem->id, fileItem->penColor);
    }
}

void ColPalToolBarMainWindow::applyBrushColorToSelection()
{
    const QColor color = brushColor();
    const QString text = colorToString(color);
    const QList<QGraphicsItem *> selected = selectedPageItems();
    for (QGraphicsItem *item : selected) {
        auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
        if (!fileItem)
            continue;
        if (fileItem->type == itemkind::ocr && dynamic_cast<OCRItem *>(item)) {
            dynamic_cast<OCRItem *>(item)->setBgColor(color);
        } else if (auto *shape = dynamic_cast<QAbstractGraphicsShapeItem *>(item)) {
            // Neither applyBrush nor applyBgColor is given the colour, so brushColor has to be set
            // before they are called.
            fileItem->brushColor = text;
            fileItem->applyBrush(shape);
            shape->update();
        } else if (auto *field = dynamic_cast<TextFieldItem *>(item)) {
            fileItem->brushColor = text;
            field->applyBgColor();
        } else {
            continue;
        }
        if (openTitle)
            openTitle->setItemBrushColor(fileItem->id, text);
    }
}

// With a selection, the dot stamps the current width and colour on it and opens no dialog; without
// one, it asks for a new pen colour.
void ColPalToolBarMainWindow::slot_selPenColorDotClicked()
{
    if (hasSelection()) {
        applyPenWidthToSelection();
        applyPenColorToSelection();
        return;
    }
    const QColor chosen =
        prompts::getColor(penColor(), toolBar(), tr("Barva tahu"), QColorDialog::ShowAlphaChannel);
    // The answer needs no check for a cancelled dialog: setPenColor remembers and shows only a
    // valid colour.
    setPenColor(chosen);
}

void ColPalToolBarMainWindow::slot_selPenColorClicked()
{
    if (hasSelection())
        applyPenColorToSelection();
}

void ColPalToolBarMainWindow::slot_selBrushColorClicked()
{
    if (hasSelection())
        applyBrushColorToSelection();
}

} // namespace vq
#include "moc_ColPalToolBarMainWindow.cpp"
