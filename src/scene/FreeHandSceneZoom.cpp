// Refreshing the page items after a change of the view and the quality
// render hints of web views during step zoom.
#include "scene/FreeHandScene.h"


#include <QGraphicsItem>
#include <QGraphicsWebView>
#include <QPainter>

namespace vq {

void FreeHandScene::refreshItems()
{
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all)
        item->update();
    update();
}

void FreeHandScene::zoomStarting()
{
    const QPainter::RenderHints quality = QPainter::Antialiasing | QPainter::TextAntialiasing
                                          | QPainter::SmoothPixmapTransform
                                          | QPainter::RenderHint(0x08); // the former high-quality hint
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        auto *web = qgraphicsitem_cast<QGraphicsWebView *>(item);
        if (!web)
            web = dynamic_cast<QGraphicsWebView *>(item->toGraphicsObject());
        if (!web)
            continue;
        bool zooming = false;
        for (const auto &entry : qAsConst(zoomingWebViews))
            zooming = zooming || entry.first == web;
        if (zooming || web->property("keepZoomHints").toBool())
            continue;
        zoomingWebViews.append(qMakePair(QPointer<QObject>(web), int(web->renderHints())));
        web->setRenderHints(web->renderHints() & ~quality);
    }
}

bool FreeHandScene::restoreOneAfterZoom()
{
    while (!zoomingWebViews.isEmpty()) {
        const QPair<QPointer<QObject>, int> entry = zoomingWebViews.takeFirst();
        auto *web = qobject_cast<QGraphicsWebView *>(entry.first.data());
        if (!web)
            continue;
        web->setRenderHints(QPainter::RenderHints(entry.second));
        web->update();
        return true;
    }
    return false;
}

} // namespace vq
