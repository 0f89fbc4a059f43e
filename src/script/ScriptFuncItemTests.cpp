// The script API's questions about the items of the shown page.

#include "scene/ShownPage.h"
#include "script/ScriptFunc.h"

#include "items/GraphicsFileItem.h"
#include "items/SingleChoiceImageItem.h"
#include "items/SingleChoiceItem.h"
#include "items/TextFieldItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "util/ColorText.h"

#include <QGraphicsItem>
#include <QPainterPath>

namespace vq {

namespace {

// Answers questions about items of the shown page, and sets the background of choice items and
// text fields. Most calls look up the item by id, and those about geometry, visibility or layer go
// on to its drawn object. When the item is missing or of another type, the answer is false, zero
// or an empty text, so a script cannot tell a missing item from one at position 0. The text of a
// field comes from the main window instead.
GraphicsFileItem *askedItem(int itemId)
{
    FreeHandScene *scene = shownpage::scene();
    return scene ? scene->getFileItemById(itemId) : nullptr;
}

QGraphicsItem *askedDrawn(int itemId)
{
    GraphicsFileItem *item = askedItem(itemId);
    return item ? item->graphicsItem() : nullptr;
}

} // namespace

bool ScriptFunc::getSingleChoiceImageValue(int id)
{
    auto *item = dynamic_cast<SingleChoiceImageItem *>(askedItem(id));
    return item && item->value() == QLatin1Char('Y');
}

bool ScriptFunc::getSingleChoiceValue(int itemId)
{
    auto *item = dynamic_cast<SingleChoiceItem *>(askedItem(itemId));
    return item && item->value() == QLatin1Char('Y');
}

QString ScriptFunc::getSingleChoiceText(int itemId)
{
    auto *item = dynamic_cast<SingleChoiceItem *>(askedItem(itemId));
    return item ? item->checkedText() : QString();
}

void ScriptFunc::setSingleChoiceBgCol(int itemId, const QString &color)
{
    auto *item = dynamic_cast<SingleChoiceItem *>(askedItem(itemId));
    if (!item)
        return;
    // "#AARRGGBB" with the alpha first, or any colour name Qt knows; an
    // empty or unknown colour takes the highlight away.
    item->setBgCol(colorFromScriptText(color));
}

bool ScriptFunc::isOverRect(int id, int x, int y, int width, int height)
{
    QGraphicsItem *drawn = askedDrawn(id);
    if (!drawn)
        return false;
    // The rectangle is given in page coordinates, but the collision test works in the item's own.
    // A turned item can map the corners in reverse order, hence the normalizing below.
    const QPointF from = drawn->mapFromScene(QPointF(x, y));
    const QPointF to = drawn->mapFromScene(QPointF(x + width, y + height));
    QPainterPath area;
    area.addRect(QRectF(from, to).normalized());
    return drawn->collidesWithPath(area, Qt::IntersectsItemShape);
}

bool ScriptFunc::isOverItem(int item1Id, int item2Id)
{
    QGraphicsItem *first = askedDrawn(item1Id);
    QGraphicsItem *second = askedDrawn(item2Id);
    if (!first || !second)
        return false;
    // Items that only touch, or overlap by a few pixels, are not over each other.
    const QRectF shrunk1 = first->sceneBoundingRect().adjusted(2, 2, -2, -2);
    const QRectF shrunk2 = second->sceneBoundingRect().adjusted(2, 2, -2, -2);
    // With both boxes shrunk by 2 on each side, an overlap of 3 pixels leaves a gap of 1 and
    // counts as apart, while an overlap of 5 goes on to the test of the exact shapes.
    if (!shrunk1.intersects(shrunk2))
        return false;
    return first->collidesWithItem(second, Qt::IntersectsItemShape);
}

bool ScriptFunc::isVisible(int id)
{
    QGraphicsItem *drawn = askedDrawn(id);
    return drawn && drawn->isVisible();
}

bool ScriptFunc::isLayer(int id, int layer)
{
    QGraphicsItem *drawn = askedDrawn(id);
    // The layer is compared exactly, so a fractional z value matches no layer number.
    return drawn && drawn->zValue() == layer;
}

double ScriptFunc::getX(int itemId)
{
    QGraphicsItem *drawn = askedDrawn(itemId);
    // This is the item's origin on the page, which need not be the left edge of its drawn bounds.
    return drawn ? drawn->scenePos().x() : 0;
}

double ScriptFunc::getY(int itemId)
{
    QGraphicsItem *drawn = askedDrawn(itemId);
    return drawn ? drawn->scenePos().y() : 0;
}

double ScriptFunc::getWidth(int itemId)
{
    GraphicsFileItem *item = askedItem(itemId);
    // The size comes from the item's own field, not from its drawn bounds, so a scaling transform
    // is not counted in by this call.
    return item ? item->width : 0;
}

double ScriptFunc::getHeight(int itemId)
{
    GraphicsFileItem *item = askedItem(itemId);
    return item ? item->height : 0;
}

QString ScriptFunc::getTextField(int itemId)
{
    // Values are kept by item id in the window, so no page item is needed; an id without a value
    // gives an empty text.
    return MainWindow::exists() ? MainWindow::instance()->textFieldValues.value(itemId) : QString();
}

void ScriptFunc::setTextFieldBgCol(int itemId, const QString &color)
{
    // Shown until the field is built again; never saved.
    if (auto *field = dynamic_cast<TextFieldItem *>(askedItem(itemId)))
        field->applyBackground(color);
}

} // namespace vq
