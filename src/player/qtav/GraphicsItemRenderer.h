#ifndef QTAV_GRAPHICSITEMRENDERER_H
#define QTAV_GRAPHICSITEMRENDERER_H

#include "player/qtav/VideoRenderer.h"

#include <QGraphicsObject>

namespace QtAV {

// A scene item that shows a player's pictures in a box of its size.
class GraphicsItemRenderer : public QGraphicsObject, public VideoRenderer
{
    Q_OBJECT

public:
    explicit GraphicsItemRenderer(QGraphicsItem *parent = nullptr);
    ~GraphicsItemRenderer() override;

    void resizeRenderer(int width, int height) override;
    // The viewport of the first view showing the item's scene.
    QWidget *widget() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

protected:
    void updateRenderer() override;

private:
    QSizeF m_size;
};

} // namespace QtAV

#endif
