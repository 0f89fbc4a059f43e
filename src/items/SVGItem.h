#ifndef VQ_SVGITEM_H
#define VQ_SVGITEM_H

#include "items/GraphicsFileItemGI.h"

#include <QList>
#include <QSizeF>

class QPolygonF;
class QRect;
class QSvgRenderer;

namespace vq {

struct GlyphBox;
struct GlyphPageLayout;
struct HtmlPageImage;

// An SVG picture (type "svg"). The item's box is the drawing's natural size;
// the item transform scales it to the row's width and height.
class SVGItem : public GraphicsFileItemGI
{
public:
    // homeHint: where the file is looked for: negative decided from the
    // row's author, 0 the title folder, positive the home copy.
    SVGItem(QGraphicsView *view, const FileItem &row, bool fixedSize, int homeHint);
    ~SVGItem() override;

    // Reads the drawing from the title (a src that leaves the title folder
    // is not read); without a drawing the box is the row's size.
    bool loadSvg();
    bool hasDrawing() const { return renderer != nullptr; }
    QSizeF naturalSize() const { return natural; }
    // Scales the drawing so that its box fills the row's width and height
    // (SVGItemSize.cpp).
    void applySize();
    void scaleToRow() { applySize(); }
    // The row's size changes; the box stays the drawing's.
    void setSize(int width, int height) override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

    // --- glyph pages (SVGItemConvert.cpp)
    // Turns a glyph page into an SVG text definition: every glyph measured
    // in a hidden page that loads nothing, the placements kept by the clip
    // (and the region, in the clip's coordinates), the definition written to
    // definitionPath when one is given, and with rewritePage the page made
    // to draw only the kept glyphs. 0 on success; the page's and the
    // conversion's codes, -1 for a glyph that cannot be measured (error
    // names it) or -2 when the file cannot be written.
    static int convertHtmlToSvg(QString &error, QByteArray &definition, QByteArray &page, bool dropWrapper,
                                QList<HtmlPageImage> *pictures, const QString &definitionPath,
                                const QRect *clip, const QPolygonF *region, bool rewritePage);

    bool fixedSize;
    int homeHint;

private:
    QSvgRenderer *renderer = nullptr;
    QSizeF natural;
};

// The steps of SVGItem::convertHtmlToSvg on a layout the caller owns: the
// reader's records and the measured boxes stay in layout and boxes.
int buildSvgTextDefinition(QString &error, QByteArray &definition, QByteArray &page, bool dropWrapper,
                           QList<HtmlPageImage> *pictures, const QString &definitionPath, const QRect *clip,
                           const QPolygonF *region, bool rewritePage, GlyphPageLayout &layout,
                           QList<GlyphBox *> &boxes);

} // namespace vq

#endif
