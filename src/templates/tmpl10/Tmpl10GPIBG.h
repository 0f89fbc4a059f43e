#ifndef VQ_TMPL10GPIBG_H
#define VQ_TMPL10GPIBG_H

#include <QGraphicsPixmapItem>

namespace vq {

class Tmpl10Parent;

// The background of a template-10 scene: a white picture of the scene's
// size that the host paints with the background colour and picture.
class Tmpl10GPIBG : public QGraphicsPixmapItem
{
public:
    Tmpl10GPIBG(Tmpl10Parent *host, int width, int height);
    ~Tmpl10GPIBG() override;

    QPixmap *canvas = nullptr;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    Tmpl10Parent *host;
};

} // namespace vq

#endif
