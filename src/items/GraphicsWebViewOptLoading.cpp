// Whether the page of a web view is still loading.
#include "items/GraphicsWebViewOpt.h"

namespace vq {

void GraphicsWebViewOpt::slot_loadStarted()
{
    isLoading = true;
}

void GraphicsWebViewOpt::slot_loadFinished()
{
    // One report per started load: a second loadFinished, or one without a
    // start, says nothing new.
    if (!isLoading)
        return;
    isLoading = false;
    emit isLoadingChangedToFalse();
}

} // namespace vq
