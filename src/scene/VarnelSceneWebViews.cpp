// Waiting until the web views of a page have loaded, for rendering it.

#include "scene/VarnelScene.h"

#include "items/GraphicsWebViewOpt.h"
#include "items/VideoItem2QtAV.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace vq {

namespace {

const qint64 webViewNotWaiting = std::numeric_limits<qint64>::min();

// A video's bar grows in once it is made: drawn halfway, it is neither
// what the screen shows nor the same twice.
bool anyVideoBarSliding(const QList<QGraphicsItem *> &items)
{
    for (QGraphicsItem *item : items) {
        QGraphicsObject *object = item->toGraphicsObject();
        const auto *video = object ? qobject_cast<VideoItem2QtAV *>(object) : nullptr;
        if (video && video->isBarSliding())
            return true;
    }
    return false;
}

} // namespace

// 1 when a web view loads, -1 when there are web views and none loads, 0
// without web views. Each view reports the end of its loading once.
int VarnelScene::scanWebViews()
{
    int state = 0;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        QGraphicsObject *object = item->toGraphicsObject();
        auto *web = object ? qobject_cast<GraphicsWebViewOpt *>(object) : nullptr;
        if (!web)
            continue;
        connect(web, &GraphicsWebViewOpt::isLoadingChangedToFalse, this, &VarnelScene::checkWebViewsLoading,
                Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
        if (web->isLoading)
            state = 1;
        else if (state == 0)
            state = -1;
    }
    return state;
}

bool VarnelScene::waitForWebViews()
{
    const int state = scanWebViews();
    if (state == 0)
        return false;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    webViewWaitStart = now;
    if (state < 0) {
        webViewQuietSince = now;
        QTimer::singleShot(webViewQuietPeriod, this, &VarnelScene::checkWebViewsLoading);
    } else {
        webViewQuietSince = webViewNotWaiting;
        QTimer::singleShot(webViewTimeLimit, this, &VarnelScene::checkWebViewsLoading);
    }
    return true;
}

void VarnelScene::stopWaitingForWebViews()
{
    webViewWaitStart = webViewNotWaiting;
}

void VarnelScene::startSettling()
{
    if (settlingStarted)
        return;
    settlingStarted = true;
    waitForWebViews();
}

bool VarnelScene::settle(int limitMs)
{
    startSettling();
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    bool settled = false;
    const auto check = [&]() {
        // The wait for the web views is over (or never ran) once its start
        // time is gone.
        settled = webViewWaitStart == webViewNotWaiting && isPageSettled() && !anyVideoBarSliding(items());
        if (settled || clock.elapsed() >= limitMs)
            loop.quit();
    };
    connect(this, &VarnelScene::webViewsDone, &loop, check);
    // A video reports no end of its opening (nor of its bar's growing) to
    // the scene: it is looked at.
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, &loop, check);
    check();
    if (!settled && clock.elapsed() < limitMs) {
        poll.start();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    stopWaitingForWebViews();
    settlingStarted = false;
    return settled;
}

void VarnelScene::checkWebViewsLoading()
{
    if (webViewWaitStart == webViewNotWaiting)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 remaining = webViewWaitStart + webViewTimeLimit - now;
    const int state = remaining > 0 ? scanWebViews() : 0;
    if (state > 0) {
        webViewQuietSince = webViewNotWaiting;
        if (remaining <= webViewTimeLimit) {
            QTimer::singleShot(int(remaining), this, &VarnelScene::checkWebViewsLoading);
        } else {
            // The clock was set back: the wait starts over.
            webViewWaitStart = now;
            QTimer::singleShot(webViewTimeLimit, this, &VarnelScene::checkWebViewsLoading);
        }
        return;
    }
    if (state < 0) {
        if (webViewQuietSince == webViewNotWaiting) {
            webViewQuietSince = now;
            QTimer::singleShot(webViewQuietPeriod, this, &VarnelScene::checkWebViewsLoading);
            return;
        }
        const qint64 left = webViewQuietSince + webViewQuietPeriod - now;
        if (left > webViewQuietPeriod) {
            webViewQuietSince = now;
            QTimer::singleShot(webViewQuietPeriod, this, &VarnelScene::checkWebViewsLoading);
            return;
        }
        if (left > 0) {
            QTimer::singleShot(int(left), this, &VarnelScene::checkWebViewsLoading);
            return;
        }
    }
    webViewWaitStart = webViewNotWaiting;
    emit webViewsDone();
}

} // namespace vq
