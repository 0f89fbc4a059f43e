#ifndef VQ_PROXYWIDGETPRINT_H
#define VQ_PROXYWIDGETPRINT_H

#include <functional>

class QGraphicsProxyWidget;
class QPainter;
class QRectF;
class QStyleOptionGraphicsItem;

namespace vq {

// The finest grain, in dots per inch, at which a widget on a page is drawn
// as a picture for a printer: paper shows no more, and a finer printer
// would only make the job larger and slower.
constexpr int printPictureDpi = 300;

// Whether the painter draws onto a printer (or a PDF file printed to).
bool paintsOnPrinter(const QPainter *painter);

// Draws what draw paints in the area (in the painter's coordinates) onto a
// printer's painter as one picture at the grain paper needs (at most
// printPictureDpi), opaque where all of it is, and nothing where nothing
// shows. draw gets a painter onto the picture in the same coordinates.
void printAsPicture(QPainter *painter, const QRectF &area, const std::function<void(QPainter *)> &draw);

// Draws the proxied widget's exposed part onto a printer's painter as one
// picture at the grain paper needs (at most printPictureDpi), opaque where
// the widget is, and nothing where the widget draws nothing. Qt itself
// would send the widget at the printer's full grain with a mask over it.
void printProxyWidget(QGraphicsProxyWidget *proxy, QPainter *painter, const QStyleOptionGraphicsItem *option);

} // namespace vq

#endif
