#include "items/OCRItemButton.h"

namespace vq {

OCRItemButton::OCRItemButton(QGraphicsItem *parent)
    : QGraphicsPixmapItem(parent)
{
}

OCRItemButton::~OCRItemButton() = default;

} // namespace vq
