#ifndef VQ_GUIDELINESLINE_H
#define VQ_GUIDELINESLINE_H

#include <QGraphicsLineItem>
#include <QObject>

namespace vq {

// A guide line, horizontal (its position its y) or vertical (its x). It is dragged across the page and never more than
// one scene unit into its ruler, whose inner edge the limit points at; let go
// over the ruler, it deletes itself.
class GuideLinesLine : public QObject, public QGraphicsLineItem
{
public:
    GuideLinesLine(const QLineF &line, const double *limit, bool horizontal);

    bool isHorizontal() const { return horizontal; }
    double position() const { return isHorizontal() ? line().y1() : line().x1(); }
    // The line dragged to the scene point, stopping one unit inside the
    // ruler.
    void dragTo(const QPointF &scenePoint);
    // The release at the scene point: over the ruler the line goes.
    void dropAt(const QPointF &scenePoint);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    const double *limit;
    bool horizontal;
};

} // namespace vq

#endif
