#ifndef VQ_FREEHANDITEM_H
#define VQ_FREEHANDITEM_H

#include <QGraphicsProxyWidget>
#include <QPointF>

class QPaintEvent;

namespace vq {

class FreeHandScene;
class FreeHandTile;

// The free-hand layer item of a page scene: above all page items, covering
// the scene's free-hand tile bounds at the scene's free-hand scale. It takes
// no input of its own.
class FreeHandItem : public QGraphicsProxyWidget
{
    Q_OBJECT

public:
    explicit FreeHandItem(FreeHandScene *scene);
    ~FreeHandItem() override;

    // The shown tile with an ink pixel under the scene point, or null; the
    // layer index and the tile column where it was found go to the outputs.
    FreeHandTile *tileAt(const QPointF &scenePoint, int *layer = nullptr, int *column = nullptr) const;
    FreeHandTile *hitTest(const QPointF &scenePoint, int *layer = nullptr, int *column = nullptr) const
    {
        return tileAt(scenePoint, layer, column);
    }
    // Paints the part of the layers under the event's rectangle.
    void paintLayer(QPaintEvent *event, QWidget *widget);

    bool event(QEvent *event) override;

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private:
    FreeHandScene *freeHandScene;
    int fontCap = -1;
};

} // namespace vq

#endif
