/*
 * Draws a ruler as an SVG picture and keeps the list of lines pulled out of it. rebuild sets the
 * inner edge and span, stretches the lines to them and loads a new picture, so it has to run again
 * whenever the view scrolls or zooms. A drag that starts on the ruler stays with the ruler, which
 * makes the line and then steers it through draggedLine. Lines that delete themselves leave the
 * list through lineDeleted.
 */
#include "tools/GuideLinesRuler.h"

#include "tools/GuideLinesLine.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPen>
#include <QSvgRenderer>

#include <cmath>

namespace vq {

namespace {

QString guideRulerNumber(double value)
{
    // No "-0" in the picture.
    return QString::number(value == 0 ? 0.0 : value, 'g', 6);
}

double guideRulerFraction(double value)
{
    // Keeps the sign: 2.3 gives 0.3 and -2.3 gives -0.3, which the tick offset relies on.
    return value - std::trunc(value);
}

} // namespace

GuideLinesRuler::GuideLinesRuler(bool isVertical, const QColor &lineColor)
    : renderer(new QSvgRenderer), vertical(isVertical), color(lineColor)
{
    setZValue(255);
}

GuideLinesRuler::~GuideLinesRuler()
{
    // The lines point at innerX or innerY, so they go before the ruler does.
    deleteLines();
    delete renderer;
}

GuideLinesLine *GuideLinesRuler::addLine(double position)
{
    GuideLinesLine *line = nullptr;
    if (vertical) {
        // The line gets the address of the edge, not its value, and so follows later rebuilds.
        // Before the first rebuild the span is 0 and the line has no length.
        line = new GuideLinesLine(QLineF(position, innerY, position, innerY + span), &innerX, false);
        line->setCursor(Qt::SizeHorCursor);
    } else {
        line = new GuideLinesLine(QLineF(innerX, position, innerX + span, position), &innerY, true);
        line->setCursor(Qt::SizeVerCursor);
    }
    connect(line, &QObject::destroyed, this, &GuideLinesRuler::lineDeleted);
    lines.append(line);
    line->setPen(QPen(color));
    if (scene())
        scene()->addItem(line);
    return line;
}

void GuideLinesRuler::lineDeleted(QObject *line)
{
    for (int i = 0; i < lines.size(); ++i) {
        // The line is already in its QObject destructor, so its address is compared and nothing is
        // called on it.
        if (static_cast<QObject *>(lines.at(i)) == line) {
            if (draggedLine == lines.at(i))
                draggedLine = nullptr;
            lines.removeAt(i);
            return;
        }
    }
}

QByteArray GuideLinesRuler::rulerSvg(bool isVertical, double width, double height, double start, double d)
{
    QString svg = QStringLiteral("<?xml version=\"1.0\"?>");
    svg += QStringLiteral("<svg width=\"%1\" height=\"%2\" xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\">")
               .arg(guideRulerNumber(width), guideRulerNumber(height));
    svg += QStringLiteral("<g stroke=\"black\" stroke-width=\"1\" fill=\"none\">");
    svg += QStringLiteral("<polygon points=\"0,0 %1,0 %1,%2 0,%2\" fill=\"white\" fill-opacity=\"0.5\"/>")
               .arg(guideRulerNumber(width), guideRulerNumber(height));
    // A tick every 10 scene units, longer at multiples of 50 and 100.
    const double length = isVertical ? height : width;
    const double fraction = guideRulerFraction(start / 10);
    // Distance from the ruler's start to the first tick. A start of 23 gives 7 and the value 30; a
    // start of -23 gives 3 and the value -20. A start of 20 gives 10, so a tick right on the start
    // is left out.
    const double offset = start >= 0 ? 10 - 10 * fraction : -10 * fraction;
    const double firstValue = std::round(start + offset);
    const double count = std::trunc(length - offset);
    // Values that are not finite, or a huge length, leave the plain background without ticks.
    if (std::isfinite(firstValue) && std::isfinite(count) && count < 1e6) {
        const qint64 first = qint64(firstValue);
        const qint64 n = qint64(count);
        const QString tick = isVertical ? QStringLiteral("<line x1=\"%2\" y1=\"%1\" x2=\"%3\" y2=\"%1\"/>")
                                        : QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\"/>");
        for (qint64 k = 0; k < n; k += 10) {
            const qint64 v = first + k;
            // Ticks end at the inner edge d. With d = 15 they begin at 7, at 5 for multiples of 50
            // and at 3 for multiples of 100.
            const double a = v % 50 != 0 ? 0.5 : (v % 100 != 0 ? 0.35 : 0.2);
            svg += tick.arg(guideRulerNumber(double(k) + offset), QString::number(int(a * d)), guideRulerNumber(d));
        }
    }
    svg += QStringLiteral("</g></svg>");
    return svg.toUtf8();
}

void GuideLinesRuler::rebuild(double x0, double y0, double length, double scale)
{
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(length))
        return;
    // At scale 2 this is 7.5 scene units, which the view shows as 15 pixels; an unusable scale
    // counts as 1.
    const double d = std::isfinite(scale) && scale > 0 ? thicknessPixels / scale : double(thicknessPixels);
    innerY = y0 + d;
    innerX = x0 + d;
    span = length - d;
    double width = 0;
    double height = 0;
    if (vertical) {
        // Starts below the top ruler's thickness, so the corner where the two rulers meet stays
        // free.
        setPos(x0, innerY);
        for (GuideLinesLine *line : qAsConst(lines)) {
            const double x = line->line().x1();
            line->setLine(x, innerY, x, innerY + span);
        }
        width = d;
        height = span;
    } else {
        setPos(innerX, y0);
        for (GuideLinesLine *line : qAsConst(lines)) {
            const double y = line->line().y1();
            line->setLine(innerX, y, innerX + span, y);
        }
        width = span;
        height = d;
    }
    svgText = rulerSvg(vertical, width, height, vertical ? innerY : innerX, d);
    renderer->load(svgText);
    prepareGeometryChange();
    // Setting the same renderer again makes the item take its size from the newly loaded picture.
    setSharedRenderer(renderer);
    update();
}

void GuideLinesRuler::showLines()
{
    for (GuideLinesLine *line : qAsConst(lines))
        line->setVisible(true);
}

void GuideLinesRuler::hideLines()
{
    for (GuideLinesLine *line : qAsConst(lines))
        line->setVisible(false);
}

void GuideLinesRuler::deleteLines()
{
    const QList<GuideLinesLine *> gone = lines;
    // Emptied first, so that lineDeleted, called for each deletion, finds nothing to remove while
    // the copy is walked.
    lines.clear();
    draggedLine = nullptr;
    qDeleteAll(gone);
}

QList<double> GuideLinesRuler::linePositions() const
{
    QList<double> positions;
    for (const GuideLinesLine *line : lines)
        positions.append(vertical ? line->line().x1() : line->line().y1());
    return positions;
}

void GuideLinesRuler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    draggedLine = nullptr;
    event->accept();
}

void GuideLinesRuler::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF at = event->scenePos();
    if (draggedLine) {
        draggedLine->dragTo(at);
        return;
    }
    // With the inner edge at 15, a pointer at 12 makes nothing and one at 16 makes a line at 16.
    if (vertical && at.x() > innerX)
        draggedLine = addLine(at.x());
    else if (!vertical && at.y() > innerY)
        draggedLine = addLine(at.y());
}

void GuideLinesRuler::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Null when the drag never passed the inner edge. The pointer is kept after the drop; the next
    // press or lineDeleted clears it.
    if (draggedLine)
        draggedLine->dropAt(event->scenePos());
}

} // namespace vq
