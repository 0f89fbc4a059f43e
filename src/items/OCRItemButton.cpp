/*
 * Shows the submit icon on a half-transparent white pixmap and turns a press into a call of the
 * owner's submit(). The press, move and release handlers accept their events so that they don't
 * pass to the parent field.
 */
#include "items/OCRItemButton.h"

#include "items/OCRItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace vq {

namespace {

QPixmap ocrSubmitPixmap()
{
    QPixmap picture(24, 24);
    picture.fill(QColor(255, 255, 255, 128));
    QPainter painter(&picture);
    painter.drawPixmap(QRect(0, 0, 24, 24), QPixmap(QStringLiteral(":/panel/resources/images/redo.png")));
    return picture;
}

} // namespace

OCRItemButton::OCRItemButton(OCRItem *owner_)
    : QGraphicsPixmapItem(ocrSubmitPixmap(), owner_), owner(owner_)
{
    // Zooming the view moves the button with the field but doesn't scale it.
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
}

OCRItemButton::~OCRItemButton() = default;

void OCRItemButton::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (owner)
        owner->submit();
}

void OCRItemButton::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void OCRItemButton::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

} // namespace vq
