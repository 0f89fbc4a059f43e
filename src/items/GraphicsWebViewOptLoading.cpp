// Whether the page of a web view is still loading.
#include "items/GraphicsWebViewOpt.h"

namespace vq {

void GraphicsWebViewOpt::trackLoading()
{
    connect(this, &QGraphicsWebView::loadStarted, this, [this]() { loading = true; });
    connect(this, &QGraphicsWebView::loadFinished, this, [this](bool) {
        if (!loading)
            return;
        loading = false;
        emit isLoadingChangedToFalse();
    });
}

} // namespace vq
