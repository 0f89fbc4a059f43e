// Waiting until the web views of a page have loaded, for rendering it.

#include "scene/VarnelScene.h"

#include "items/GraphicsWebViewOpt.h"

#include <QDateTime>
#include <QTimer>

namespace vq {

namespace {

const int webViewPollMs = 100;
const qint64 webViewNotWaiting = std::numeric_limits<qint64>::min();

// Whether the scene holds a web view and whether one of them loads.
void sceneWebViewState(const QList<QGraphicsItem *> &all, bool *any, bool *loading)
{
    *any = false;
    *loading = false;
    for (QGraphicsItem *item : all) {
        QGraphicsObject *object = item->toGraphicsObject();
        const auto *web = object ? qobject_cast<GraphicsWebViewOpt *>(object) : nullptr;
        if (!web)
            continue;
        *any = true;
        if (web->loading)
            *loading = true;
    }
}

} // namespace

bool VarnelScene::waitForWebViews()
{
    bool any = false;
    bool loading = false;
    sceneWebViewState(items(), &any, &loading);
    if (!any)
        return false;
    const bool polling = webViewWaitStart != webViewNotWaiting;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    webViewWaitStart = now;
    webViewQuietSince = loading ? webViewNotWaiting : now;
    // A wait already under way keeps its poll and starts over.
    if (!polling)
        QTimer::singleShot(webViewPollMs, this, &VarnelScene::checkWebViewsLoading);
    return true;
}

void VarnelScene::checkWebViewsLoading()
{
    if (webViewWaitStart == webViewNotWaiting)
        return;
    bool any = false;
    bool loading = false;
    sceneWebViewState(items(), &any, &loading);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (loading)
        webViewQuietSince = webViewNotWaiting;
    else if (webViewQuietSince == webViewNotWaiting)
        webViewQuietSince = now;
    const bool quiet = webViewQuietSince != webViewNotWaiting && now - webViewQuietSince >= webViewQuietMs;
    if (quiet || now - webViewWaitStart >= webViewWaitLimitMs) {
        webViewWaitStart = webViewNotWaiting;
        webViewQuietSince = webViewNotWaiting;
        emit webViewsDone();
        return;
    }
    QTimer::singleShot(webViewPollMs, this, &VarnelScene::checkWebViewsLoading);
}

} // namespace vq
