#include "script/FreeHandZoomScale.h"

#include "app/PrefStore.h"

namespace vq {

namespace {

// 0 while no page script has set a scale.
int &freeHandZoomScriptScale()
{
    static int scale = 0;
    return scale;
}

} // namespace

int freeHandZoomScale()
{
    const int script = freeHandZoomScriptScale();
    return script != 0 ? script : prefs.freeHandScale;
}

void setScriptFreeHandZoomScale(int scale)
{
    freeHandZoomScriptScale() = (scale >= 1 && scale <= 4) ? scale : 0;
}

} // namespace vq
