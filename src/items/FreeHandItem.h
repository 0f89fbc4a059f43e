#ifndef VQ_FREEHANDITEM_H
#define VQ_FREEHANDITEM_H

#include <QGraphicsProxyWidget>
#include <QPointF>

class QPaintEvent;
class QPainter;

namespace vq {

class FreeHandLayer;
class FreeHandScene;
class FreeHandTile;
class FreeHandTileColumn;

// The free-hand layer item of a page scene: above all page items, covering
// the scene's free-hand tile bounds at the scene's free-hand scale. It paints
// the shown tiles of every layer for the active page, the eraser outline and
// the scene's overlay, and takes no input of its own.
class FreeHandItem : public QGraphicsProxyWidget
{
    Q_OBJECT

public:
    explicit FreeHandItem(FreeHandScene *scene);
    ~FreeHandItem() override;

    // Covers the scene's free-hand tile bounds at its free-hand scale, as a
    // new item would: also for an item taken up again by the next page.
    void fitTiles();

    // The shown tile with an ink pixel under the scene point, layers in the
    // scene's order, or null; the layer and the column where it was found go
    // to the outputs.
    FreeHandTile *tileAt(const QPointF &scenePoint, FreeHandLayer **layer = nullptr,
                         FreeHandTileColumn **column = nullptr) const;
    FreeHandTile *hitTest(const QPointF &scenePoint) const { return tileAt(scenePoint); }
    // Paints the part of the layers under the event's rectangle.
    void paintLayer(QPaintEvent *event, QWidget *widget);
    // On a printer the layer paints straight onto the paper; elsewhere the
    // widget paints as any proxied widget does.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    bool event(QEvent *event) override;

    // The automatic pixel size of an overlay text: the largest that lets the
    // text fit the rectangle, from 0.82 of its height, between 1 and cap.
    static int fittedTextPixelSize(QFont font, const QRectF &rect, const QString &text, int cap);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private:
    // The tiles, the eraser outline, the overlay and the answers under the
    // area, in the widget's pixels.
    void paintContent(QPainter &painter, const QRect &area);
    void paintTiles(QPainter &painter, const QRect &area) const;
    void paintOverlay(QPainter &painter, const QRect &area);
    // The answers overlay of the scene, from scene units to free-hand pixels.
    void paintAnswers(QPainter &painter, const QRect &area);

    FreeHandScene *freeHandScene;
    int fontCap = -1;
};

} // namespace vq

#endif
