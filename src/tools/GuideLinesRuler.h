#ifndef VQ_GUIDELINESRULER_H
#define VQ_GUIDELINESRULER_H

#include <QColor>
#include <QGraphicsSvgItem>
#include <QList>

class QSvgRenderer;

namespace vq {

class GuideLinesLine;

// One of the two thin rulers of the guide lines: along the top edge of the
// visible page area (its lines horizontal) or along the left edge (its
// lines vertical), 15 screen pixels thick at any zoom, with a tick every 10
// scene units. A drag out of it past its inner edge pulls out a new line.
class GuideLinesRuler : public QGraphicsSvgItem
{
    Q_OBJECT

public:
    static const int thicknessPixels = 15;

    GuideLinesRuler(bool vertical, const QColor &color);
    ~GuideLinesRuler() override;

    GuideLinesLine *addLine(double position);
    // Lies from (x0, y0) along the visible area of the length (scene units)
    // at the view's scale; its lines stretch over the same length.
    void rebuild(double x0, double y0, double length, double scale);
    void showLines();
    void hideLines();
    void deleteLines();
    QList<double> linePositions() const;
    const QList<GuideLinesLine *> &lineItems() const { return lines; }

    bool isVertical() const { return vertical; }
    double innerEdgeX() const { return innerX; }
    double innerEdgeY() const { return innerY; }
    double rulerSpan() const { return span; }
    QByteArray svgDocument() const { return svgText; }
    // The ruler's picture: width and height in scene units, the ruler's start
    // along its length in scene units and its thickness d.
    static QByteArray rulerSvg(bool vertical, double width, double height, double start, double d);

public slots:
    void lineDeleted(QObject *line);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QSvgRenderer *renderer = nullptr;
    bool vertical = false;
    double innerY = 0;
    double innerX = 0;
    double span = 0;
    QColor color;
    QList<GuideLinesLine *> lines;
    GuideLinesLine *draggedLine = nullptr;
    QByteArray svgText;
};

} // namespace vq

#endif
