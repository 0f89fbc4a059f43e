#ifndef VQ_TMPL10POINT_H
#define VQ_TMPL10POINT_H

#include <QGraphicsEllipseItem>

class QGraphicsLineItem;

namespace vq {

class Tmpl10Img;
class Tmpl10Parent;
class Tmpl10Path;

// A point of a template-10 path: a small circle of a constant screen size,
// linked to the neighbours placed before and after it and to the lines
// drawn to them. The host creates, links and deletes points.
class Tmpl10Point : public QGraphicsEllipseItem
{
public:
    Tmpl10Point(Tmpl10Parent *host, Tmpl10Path *path, double x, double y, double zoom);

    // Keeps the circle 6 screen pixels across at the view's zoom.
    void setZoom(double zoom);
    // The picture stands on this point, centred on it.
    void attachPicture(Tmpl10Img *picture);
    // Moves the point with its lines and the picture standing on it.
    void movePoint(double dx, double dy);

    Tmpl10Point *older = nullptr;
    Tmpl10Point *newer = nullptr;
    QGraphicsLineItem *lineToOlder = nullptr;
    QGraphicsLineItem *lineToNewer = nullptr;
    Tmpl10Path *path = nullptr;
    Tmpl10Img *picture = nullptr;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    Tmpl10Parent *host;
};

} // namespace vq

#endif
