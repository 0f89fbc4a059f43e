/*
 * Renders a picture from SVG text through a renderer that the item makes and deletes itself, and
 * offers a helper that wraps SVG elements into a full document of a given size.
 */
#include "tools/RoulettePtr.h"

#include <QSvgRenderer>

namespace vq {

RoulettePtr::RoulettePtr(const QString &svgText)
    : renderer(new QSvgRenderer(svgText.toLatin1()))
{
    setSharedRenderer(renderer);
}

// setSharedRenderer leaves ownership with the caller, so the renderer has to be deleted here.
RoulettePtr::~RoulettePtr()
{
    delete renderer;
}

QString RoulettePtr::svgDocument(int width, int height, const QString &content)
{
    return QStringLiteral("<?xml version=\"1.0\"?><svg width=\"%1\" height=\"%2\" "
                          "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">")
               .arg(width)
               .arg(height)
        + content + QStringLiteral("</svg>");
}

} // namespace vq
