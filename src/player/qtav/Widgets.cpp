#include "player/qtav/Widgets.h"

namespace QtAV {
namespace Widgets {

void registerRenderers()
{
}

} // namespace Widgets
} // namespace QtAV
