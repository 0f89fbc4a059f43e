#include "scene/Rotator.h"

#include "scene/TransformHandles.h"

#include <QTransform>

namespace vq {

Rotator::Rotator(TransformHandles *holder, const QColor &gripColour, QObject *hoverTarget)
    : owner(holder), colour(gripColour), target(hoverTarget), turnedItem(holder ? holder->item() : nullptr)
{
}

Rotator::~Rotator() = default;

void Rotator::update(const QTransform &, const QTransform &)
{
    // Filled in with the turning grips; until then an item shows no grips.
}

} // namespace vq
