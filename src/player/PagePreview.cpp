/*
 * Makes the small picture of a page and hands it to the open title. The page has to be in the
 * scene before rendering, because renderPagePreview takes whatever the scene holds and uses the
 * page id only for the height and for storing.
 */
#include "player/PagePreview.h"

#include "items/GraphicsFileProxyImageItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"

#include <QGraphicsScene>
#include <QTransform>

#include <QSize>
#include <QtGlobal>

#include <cmath>

namespace vq {

const QColor currentPageColor = highlightColor();

int PagePreview::heightForWidth(int width, int pageId)
{
    if (!openTitle)
        return 1;
    const QSize page = openTitle->pageSize(pageId);
    if (page.width() <= 0)
        return 1;
    // At width 212, a page of 1000 x 1414 gives 299.768, so 300.
    const double height = std::round(double(width) * page.height() / page.width());
    if (!(height >= 1.0))
        return 1;
    // The cap is applied while the value is still a double, since converting one beyond the int
    // range is undefined.
    return int(qMin(height, 2147483647.0));
}

QPixmap renderPagePreview(VarnelScene *scene, int pageId, bool *stored)
{
    if (stored)
        *stored = false;
    if (!scene || !openTitle)
        return QPixmap();
    const QPixmap page = scene->renderToPixmap();
    if (page.isNull())
        return QPixmap();
    const QPixmap preview = page.scaled(212, PagePreview::heightForWidth(212, pageId),
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const bool taken = openTitle->setPagePreview(pageId, preview);
    if (stored)
        *stored = taken;
    return preview;
}

void loadPageForPreview(VarnelScene *scene, int pageId)
{
    if (!scene || !openTitle)
        return;
    // The earlier value is put back instead of false, so a call made while the flag is already set
    // leaves it set.
    const bool wasOffscreen = MainWindow::renderingOffscreen;
    MainWindow::renderingOffscreen = true;
    openTitle->loadPageToScene(scene, pageId);
    MainWindow::renderingOffscreen = wasOffscreen;
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *item : items) {
        auto *picture = dynamic_cast<GraphicsFileProxyImageItem *>(item);
        if (!picture || item->rotation() != -90.0)
            continue;
        picture->setImage(picture->cachedImage().transformed(QTransform().rotate(180)));
        item->setRotation(-270.0);
    }
}

} // namespace vq
