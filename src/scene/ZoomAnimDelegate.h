#ifndef VQ_ZOOMANIMDELEGATE_H
#define VQ_ZOOMANIMDELEGATE_H

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QTimeLine>

class QGraphicsView;

namespace vq {

// Animates the page view to the free-hand zoom scale about a pressed point
// and back, keeping that scene point under the same viewport point. Free
// hand is blocked on the view's scene while an animation runs.
class ZoomAnimDelegate : public QObject
{
    Q_OBJECT

public:
    explicit ZoomAnimDelegate(QGraphicsView *view);

    bool isZoomedIn() const { return zoomedIn; }
    bool isRunning() const { return timeLine.state() == QTimeLine::Running; }

public slots:
    void slot_zoomIn(QPointF scenePoint, QPoint viewPoint);
    void slot_zoomOut();
    void slot_zoomStep(qreal value);
    void slot_zoomFinished();
    void slot_mouseMoved(QPoint point);

private:
    void start();
    void keepScenePoint();

    QGraphicsView *view;
    QTimeLine timeLine;
    QPointF scenePoint;
    QPoint viewPoint;
    double scaleFrom = 1.0;
    double scaleTo = 1.0;
    bool zoomedIn = false;
    int savedAnchor = -1;
};

} // namespace vq

#endif
