#ifndef VQ_GUIDELINES_H
#define VQ_GUIDELINES_H

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

class QGraphicsView;

namespace vq {

// The guide lines of a page: horizontal lines (by their y) and vertical
// lines (by their x) in one colour, shown or hidden together.
class GuideLines
{
public:
    explicit GuideLines(const QColor &color);

    void show();
    void hide();
    bool isVisible() const { return visible; }
    // Follows the part of the scene the view shows.
    void placeAt(QGraphicsView *view);
    void removeAllLines();
    // The lines of the two lists, in the order given.
    void setLines(const QList<QPointF> &horizontal, const QList<QPointF> &vertical);
    QList<QPointF> horizontalLines() const { return horizontal; }
    QList<QPointF> verticalLines() const { return vertical; }
    QColor color() const { return lineColor; }
    QRectF placedArea() const { return area; }

private:
    QColor lineColor;
    QList<QPointF> horizontal;
    QList<QPointF> vertical;
    QRectF area;
    bool visible = false;
};

} // namespace vq

#endif
