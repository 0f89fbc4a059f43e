#ifndef VQ_TMPL10GRI_H
#define VQ_TMPL10GRI_H

#include <QGraphicsPixmapItem>

namespace vq {

class Tmpl10Parent;

// One of the eight resize handles of the selected picture: a small white
// square with a black border that hands its presses and drags to the host.
class Tmpl10GRI : public QGraphicsPixmapItem
{
public:
    explicit Tmpl10GRI(Tmpl10Parent *host);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    Tmpl10Parent *host;
};

} // namespace vq

#endif
