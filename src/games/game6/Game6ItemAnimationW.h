#ifndef VQ_GAME6ITEMANIMATIONW_H
#define VQ_GAME6ITEMANIMATIONW_H

#include <QWidget>

namespace vq {

class Game6ItemAnimation;

// What the answer box shows through its proxy; its animation paints it.
class Game6ItemAnimationW : public QWidget
{
public:
    explicit Game6ItemAnimationW(Game6ItemAnimation *animation);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Game6ItemAnimation *animation;
};

} // namespace vq

#endif
