/*
 * Supplies the empty default of applySize for box items.
 */
#include "items/GraphicsFileItemGI.h"

namespace vq {

void GraphicsFileItemGI::applySize()
{
}

} // namespace vq
