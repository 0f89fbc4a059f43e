#ifndef VQ_SVGTEXTITEM_H
#define VQ_SVGTEXTITEM_H

#include "items/GraphicsProxyWidgetFileItem.h"
#include "items/SvgTextDefinition.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;
class QSvgRenderer;

namespace vq {

class SvgTextItemW;

// A web row whose page folder holds an SVG text definition (file SVGTEXT):
// the page's text drawn from its vector glyphs, scaled to the item, with the
// highlights of the media list's text search and the item's image maps.
class SvgTextItem : public GraphicsProxyWidgetFileItem
{
    Q_OBJECT

public:
    // fixed: 0 on the main window's page scene and in the item detail
    // window, 1 on other scenes and in the picture detail window, 2 in the
    // image-map editor. A fixed item shows no tool tip, runs no region
    // actions and ignores the pointer hovering over it.
    SvgTextItem(QGraphicsView *view, const FileItem &row, const QByteArray &definition, int fixed);
    ~SvgTextItem() override;

    // The bytes of the file SVGTEXT in the folder of the file at the path;
    // empty when there is none, it is a link leading out of that folder, it
    // cannot be read whole or exceeds 500 MiB. The caller confines the path.
    static QByteArray readSvgTextFile(const QString &path);

    // The text of the selected placements, run by run, joined by line
    // feeds; empty without a selection.
    QString selectedText() const;
    // Drops the selection and repaints where it was.
    void clearSelection();

    // Draws the item into its widget: the error box, or the highlights and
    // the glyphs that meet the exposed rectangle.
    void paintContent(QPainter *painter, const QRect &exposed);

    void setSize(int width, int height) override;
    void addMenuEntries() override;
    void postprocess() override;
    void updateToolTip() override;
    bool imageMapDropAt(const QPointF &scenePoint) override;

    // --- size (SvgTextItemSize.cpp)
    // Sets the item's size like a resize of its box and renews the drawing
    // scale.
    void resizeTo(int width, int height);
    // Rewrites the row's zoom text for the current width.
    void updateZoom();
    // The zoom text "a:b" for the zoom pair (zx, zy) at a current width c of a
    // natural width n: both pairs reduced, then a x c and b x n, followed by
    // the tail of the old text from its first "&". A pair that never becomes
    // whole leaves the text as it is.
    static void rewriteZoomText(QString &zoomText, int naturalWidth, int currentWidth, double zx,
                                double zy);
    // The size of the picture that image maps of an item shown width x
    // height with that zoom text refer to; each side at least 1.
    static QSize imageMapSize(int width, int height, const QString &zoomText);

    // --- background (SvgTextItemBackground.cpp)
    // The pictures of the page's image items under the rectangle (lower
    // layers, or the same layer and lower ids than the item), composed in
    // their order; the item with replacementId shows replacement instead of
    // its file. Null for an empty rectangle or a picture that cannot be made.
    static QImage renderBackground(int pageId, int left, int top, int width, int height, int layer,
                                   int itemId, const QImage &replacement = QImage(),
                                   int replacementId = -1);
    // The pixel size of the composed picture for a target of that size at
    // that density, shrunk (as if one pixel at a time, the side that is
    // larger for its target first) to at most budget pixels.
    static QSize backgroundSize(int targetWidth, int targetHeight, long double density, qint64 budget);

    // --- highlights
    // Repaints the rectangles of a valid range.
    void updateRange(const SvgTextRange &range);
    // A rectangle of the definition in item coordinates.
    QRectF rangeItemRect(const QRectF &definitionRect) const;
    // Makes the highlight at the index blink (every 250 ms); an index outside
    // the list stops the blinking.
    void blinkHighlight(int index);
    // Runs the drop regions (action type 1) at the scene point: 1 when they
    // changed the active page, else 0 (also for a fixed item or one without
    // regions).
    int runDropRegions(const QPointF &scenePoint);

    SvgTextDefinition &definition() { return textDefinition; }
    bool hasRenderer() const { return renderer != nullptr; }
    QString errorMessage() const { return errorText; }
    int blinkTimer() const { return blinkTimerId; }
    // How often the blinking repainted its highlight (for tests).
    int blinkRepaintCount() const { return blinkRepaints; }

    int fixed;
    // Width of the row when the item was built, and the zoom pair read then.
    int naturalWidth = 0;
    double zoomX = 1.0;
    double zoomY = 1.0;
    double drawScale = 1.0;
    // The "x=" and "y=" view options: the definition point drawn at item 0, 0.
    int originX = 0;
    int originY = 0;
    SvgTextRange selection;
    // Put and removed by the media list's text search; owned by the item.
    QList<SvgTextRange *> highlights;

public slots:
    void editImageMaps();
    void editImageMapsExc();
    void editProp();

protected:
    void timerEvent(QTimerEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    // Runs the regions of the action type at a point of the image map; the
    // main window's region actions (tests look at the call here).
    virtual bool runRegions(int actionType, const QPointF &mapPoint);

private:
    void loadDefinition(const QByteArray &bytes);
    void releaseContent();
    // The rectangles of a range in item coordinates.
    QList<QRectF> rangeItemRects(const SvgTextRange &range);
    void drawRange(QPainter *painter, const SvgTextRange &range, const QRectF &exposed);
    void renderPlacements(QPainter *painter, const QRectF &exposed);
    void editImageMapsWith(bool exercise);

    SvgTextDefinition textDefinition;
    QSvgRenderer *renderer = nullptr;
    // A renderer for a selection of its own; nothing sets one.
    QSvgRenderer *selectionRenderer = nullptr;
    QByteArray svgPart;
    QString errorText;
    SvgTextItemW *textWidget = nullptr;
    int blinkIndex = -1;
    int blinkTimerId = 0;
    bool blinkPhase = false;
    int blinkRepaints = 0;
};

} // namespace vq

#endif
