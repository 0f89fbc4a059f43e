#ifndef VQ_SVGITEM_H
#define VQ_SVGITEM_H

#include "items/GraphicsWebViewFileItem.h"

#include <QList>
#include <QSizeF>

class QMenu;
class QPolygonF;
class QRect;

namespace vq {

struct GlyphBox;
struct GlyphPageLayout;
struct HtmlPageImage;

// An SVG drawing (type "svg") drawn by the web engine. The web view has the
// drawing's natural size; the item transform scales it to the row's width
// and height. The view reads nothing but the drawing: files only inside the
// title's folders, no plug-ins, nothing from the network.
class SVGItem : public GraphicsWebViewFileItem
{
    Q_OBJECT

public:
    // homeHint (the folder mode): where the file is looked for: negative
    // decided from the row's author, 0 the title folder, positive the home
    // copy.
    SVGItem(QGraphicsView *view, const FileItem &row, bool fixedSize, int homeHint);
    ~SVGItem() override;

    // Reads the drawing into the view (a src that leaves the title folder is
    // not read), fetching a file the author's title misses; without a
    // drawing the view has the row's size. True when a drawing was read.
    bool loadSvg();
    // Pulls the drawing to the page's corner and sizes the view to it.
    void fitToDocument();
    // Scales the view so that it fills the row's width and height.
    void scaleToRow();
    void applySize() { scaleToRow(); }
    QSizeF naturalSize() const { return boundingRect().size(); }
    // The row's size changes; the view stays the drawing's.
    void setSize(int width, int height);
    bool isMissing() const { return missing; }
    int pressStateValue() const { return pressState; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    void buildContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void applyProp(const FileItem &row, bool save) override;
    void updateToolTip() override;
    void refresh() override;
    bool imageMapDropAt(const QPointF &scenePoint) override;

    // Saves the edited row's geometry and layer (save) and brings the item
    // (may be null) to it.
    static void applyRecord(const FileItem &row, SVGItem *item, bool save);
    // The property dialog of an SVG row, with or without its item.
    static void editRecord(FileItem &row, SVGItem *item);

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

public slots:
    void hoverLeavedSlot();
    void editProp();
    void setIgnoreMoveSlot();
    void hideSlot();
    void unhideSlot();
    void editScript();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    void confineDrawingView();
    void giveUpLoading();

    QMenu *menu = nullptr;
    int pressState = 0;
    bool missing = false;
};

// The steps of SVGItem::convertHtmlToSvg on a layout the caller owns: the
// reader's records and the measured boxes stay in layout and boxes.
int buildSvgTextDefinition(QString &error, QByteArray &definition, QByteArray &page, bool dropWrapper,
                           QList<HtmlPageImage> *pictures, const QString &definitionPath, const QRect *clip,
                           const QPolygonF *region, bool rewritePage, GlyphPageLayout &layout,
                           QList<GlyphBox *> &boxes);

} // namespace vq

#endif
