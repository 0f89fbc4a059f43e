/*
 * The QObject parent, when given, deletes the picture; it has no parent item.
 */
#include "items/TurnPageItem.h"

namespace vq {

TurnPageItem::TurnPageItem(QObject *parent) : QObject(parent), QGraphicsPixmapItem(nullptr)
{
}

TurnPageItem::~TurnPageItem() = default;

} // namespace vq

#include "moc_TurnPageItem.cpp"
