/*
 * Draws the rotation mark from SVG text made in memory, centred on (20, 20) of the drawing, the
 * point that placeAt and the transform origin both rely on.
 */
#include "templates/tmpl10/Tmpl10RotMark.h"

#include "tools/InstrumentSvg.h"

#include <QSvgRenderer>

namespace vq {

QByteArray Tmpl10RotMark::svgText()
{
    QString text = QStringLiteral("<?xml version=\"1.0\"?>"
                                  "<svg width=\"41\" height=\"41\" xmlns=\"http://www.w3.org/2000/svg\""
                                  " xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
                                  "<g stroke=\"black\" stroke-width=\"1\" opacity=\"0.5\" fill-opacity=\"0.5\">");
    text += rotationArrowSvg(20, 20, 20, 0, 1);
    text += QStringLiteral("<line x1=\"14\" y1=\"20\" x2=\"19\" y2=\"20\"/><line x1=\"21\" y1=\"20\" x2=\"26\" y2=\"20\"/>"
                           "<line x1=\"20\" y1=\"14\" x2=\"20\" y2=\"19\"/><line x1=\"20\" y1=\"21\" x2=\"20\" y2=\"26\"/>"
                           "</g></svg>");
    return text.toUtf8();
}

Tmpl10RotMark::Tmpl10RotMark()
{
    renderer = new QSvgRenderer(svgText());
    setSharedRenderer(renderer);
    setTransformOriginPoint(20, 20);
    setZValue(3);
}

Tmpl10RotMark::~Tmpl10RotMark()
{
    // A shared renderer is not owned by the item, so the mark frees its own.
    delete renderer;
}

void Tmpl10RotMark::placeAt(double x, double y)
{
    // placeAt(100, 50) sets the item's top-left corner at (80, 30).
    setPos(x - 20, y - 20);
}

} // namespace vq
