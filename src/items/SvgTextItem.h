#ifndef VQ_SVGTEXTITEM_H
#define VQ_SVGTEXTITEM_H

#include "items/GraphicsFileItemGI.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace vq {

// A web row whose page folder holds an SVG text definition (file SVGTEXT):
// the text is shown as SVG instead of the page.
class SvgTextItem : public GraphicsFileItemGI
{
public:
    // fixed: the item is shown outside the main page scene.
    SvgTextItem(QGraphicsView *view, const FileItem &row, const QByteArray &definition,
                bool fixed);
    ~SvgTextItem() override;

    // The bytes of the file SVGTEXT in the folder of the file at the path;
    // empty when there is none, it is a link leading out of that folder, it
    // cannot be read whole or exceeds 500 MiB. The caller confines the path.
    static QByteArray readSvgTextFile(const QString &path);

    // The text selected in the item, lines joined by newlines; empty when
    // nothing is selected.
    QString selectedText() const { return selection; }

    // --- size (SvgTextItemSize.cpp)
    // Sets the item's size like a resize of its box and renews the drawing
    // scale.
    void resizeTo(int width, int height);
    // Rewrites the row's zoom text for the current width.
    void updateZoom();
    // The zoom text "a:b" for the zoom pair (zx, zy) at a current width c of a
    // natural width n: both pairs reduced, then a x c and b x n, followed by
    // the tail of the old text from its first "&".
    static void rewriteZoomText(QString &zoomText, int naturalWidth, int currentWidth, double zx,
                                double zy);
    // The pixel size of the text of a row shown width x height with that
    // zoom text: the shown size divided by the zoom ratio, so that it is in
    // the coordinates the text's image maps use.
    static QSize sizeFor(int width, int height, const QString &zoomText);

    // The picture under a text laid over a page picture, to cut the text's
    // regions from: the part of the new page picture (the picture of the
    // picture item, shown at that item's stored place) that the text's area
    // (left, top, width, height on page pageId) covers, at the text's pixel
    // size. Only that picture is drawn, not the page's other items below the
    // layer. Null when the picture item is not on that page or the areas do
    // not meet.
    static QImage renderFromPage(int pageId, int left, int top, int width, int height, int layer,
                                 int textItemId, const QImage &newPagePicture, int pictureItemId);
    // Width of the row when the item was built, and the zoom pair read then.
    int naturalWidth = 0;
    double zoomX = 1.0;
    double zoomY = 1.0;
    double drawScale = 1.0;

    QByteArray definition;
    bool fixed;
    QString selection;
};

} // namespace vq

#endif
