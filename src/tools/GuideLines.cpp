#include "tools/GuideLines.h"

#include <QGraphicsView>

namespace vq {

// The lines' items and the two rulers along the view's edges are filled in
// with the presentation tools.
GuideLines::GuideLines(const QColor &color)
    : lineColor(color)
{
}

void GuideLines::show()
{
    visible = true;
}

void GuideLines::hide()
{
    visible = false;
}

void GuideLines::placeAt(QGraphicsView *view)
{
    if (view && view->viewport())
        area = view->mapToScene(view->viewport()->rect()).boundingRect();
}

void GuideLines::removeAllLines()
{
    horizontal.clear();
    vertical.clear();
}

void GuideLines::setLines(const QList<QPointF> &horizontalPositions, const QList<QPointF> &verticalPositions)
{
    horizontal += horizontalPositions;
    vertical += verticalPositions;
}

} // namespace vq
