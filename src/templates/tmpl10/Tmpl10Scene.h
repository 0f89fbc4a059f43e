#ifndef VQ_TMPL10SCENE_H
#define VQ_TMPL10SCENE_H

#include <QGraphicsScene>

namespace vq {

class Tmpl10Parent;

// The scene of a template-10 editor: presses go to the host before the
// items, moves and releases after them; Ctrl with the wheel zooms.
class Tmpl10Scene : public QGraphicsScene
{
public:
    explicit Tmpl10Scene(Tmpl10Parent *host);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    Tmpl10Parent *host;
};

} // namespace vq

#endif
