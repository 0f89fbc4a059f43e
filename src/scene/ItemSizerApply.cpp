// The end of a resize: the item is settled in whole pixels, its row copy
// follows and, with a title, the row is written kind by kind.

#include "scene/ItemSizer.h"

#include "dialogs/InsImgSetPic.h"
#include "items/ArcItem.h"
#include "items/GraphicsFileItemGI.h"
#include "items/GraphicsFilePixmapItem.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/PointItem.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "items/SvgTextItem.h"
#include "items/TextItem.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "items/ItemGeometry.h"

#include <QGraphicsWebView>
#include <QMetaObject>
#include <QPolygonF>
#include <QUrl>

#include <cmath>

namespace vq {

void ItemSizer::apply(VarnelFile *title)
{
    QGraphicsItem *item = sizedItem;
    if (!item)
        return;
    if (!file) {
        if (imageSetPicture)
            imageSetPicture->resizeFinished();
        return;
    }
    FileItem &row = *file;

    if (arc) {
        arc->storeArc();
        if (!row.ignoreMove) {
            const int x = qRound(item->pos().x());
            const int y = qRound(item->pos().y());
            item->setPos(x, y);
            row.left = x;
            row.top = y;
            if (title)
                title->setItemPos(row.id, x, y);
        }
        return;
    }

    if (polygon || polyline) {
        QPolygonF points = polyline ? polyline->points() : polygon->polygon();
        if (!row.ignoreMove) {
            const QPointF at = item->scenePos();
            translatePolygon(points, at.x(), at.y());
        } else {
            // An item that may not move keeps its stored place.
            const QPolygonF stored = row.regionPolygon();
            const QPointF centre = stored.isEmpty() ? QPointF() : stored.boundingRect().center();
            translatePolygon(points, centre.x(), centre.y());
        }
        const QString oldRegion = row.region;
        row.setRegionPolygon(points);
        if (title && row.region != oldRegion)
            title->setItemRegion(row.id, row.region);
        return;
    }

    const QRect r = pixelRect();
    if (!row.ignoreMove) {
        row.left = r.left();
        row.top = r.top();
        if (title)
            title->setItemPos(row.id, r.left(), r.top());
    }
    if (point)
        return;
    const int w = r.right() - r.left() + 1;
    int h = r.bottom() - r.top() + 1;

    if (webView) {
        auto *text = dynamic_cast<TextItem *>(file);
        if (w != row.width && !row.src2.isEmpty() && text) {
            // The positioned words are laid out once for the new width (the
            // shown text and its height need them) and stored as they are.
            // (A long text the item left in the title is read from there.)
            const QString whole = text->textSrc();
            const QString newSrc2 = VarnelFile::getSrc2(w, whole);
            if (newSrc2 != row.src2) {
                row.src2 = newSrc2;
                if (MainWindow::isAbsoluteTextMode()) {
                    TextItem::setHtmlMath(webView, row.src2.isEmpty() ? whole : row.src2, QUrl());
                    QMetaObject::invokeMethod(text, "slot_update", Qt::QueuedConnection);
                    h = int(std::round(item->boundingRect().height()));
                }
            }
            if (title)
                title->setItemSize(row.id, w, h, newSrc2);
        } else if (title) {
            title->setItemSize(row.id, w, h);
        }
        row.width = w;
        row.height = h;
        return;
    }

    if (title)
        title->setItemSize(row.id, w, h);
    if (imageItem) {
        GraphicsFileProxyImageItem::backgroundScaling = true;
        imageItem->setSize(w, h);
        if (layerItem) {
            layerItem->resizeTo(w, h);
            // A refused write shows a message; the layer is looked at again
            // after each one.
            if (title && layerItem && !layerItem->ignoreMove) {
                layerItem->left = r.left();
                layerItem->top = r.top();
                title->setItemPos(layerItem->id, r.left(), r.top());
            }
            if (title && layerItem)
                title->setItemSize(layerItem->id, w, h);
            if (title && layerItem) {
                layerItem->updateZoom();
                title->setItemZoom(layerItem->id, layerItem->zoom);
            }
        }
    } else if (iconItem) {
        // The final size is rendered smoothly again.
        pixmapScaleMode = 1;
        iconItem->setSize(w, h);
    } else if (ownItem) {
        ownItem->applySize();
    } else {
        // The row copy follows what was written (shapes, SVG and the rest).
        row.width = w;
        row.height = h;
    }
}

} // namespace vq
