// The plain view the drawing floors paint a page in.
#ifndef VQ_BENCHPLAINVIEW_H
#define VQ_BENCHPLAINVIEW_H

#include <QBrush>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QWidget>

// A QGraphicsView whose viewport is painted over whole by the background:
// the scene's background brush (opaque), filled without the antialiasing
// the items may be drawn with, as a plain fill of the view's pixels. The
// scroll area's own fill before it would be painted over anyway, so the
// viewport has none.
class BenchPlainView : public QGraphicsView
{
public:
    explicit BenchPlainView(QGraphicsScene *scene)
        : QGraphicsView(scene)
    {
        viewport()->setAutoFillBackground(false);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override
    {
        const QRect exposed = painter->worldTransform().mapRect(rect).toAlignedRect() & viewport()->rect();
        painter->save();
        painter->resetTransform();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->fillRect(exposed, scene()->backgroundBrush());
        painter->restore();
    }
};

#endif
