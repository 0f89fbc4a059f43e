#ifndef VQ_GAME10ITEMPROXYW_H
#define VQ_GAME10ITEMPROXYW_H

#include <QWidget>

namespace vq {

class Game10ItemProxy;

// The widget inside a found-word card of game 10; its card paints it.
class Game10ItemProxyW : public QWidget
{
    Q_OBJECT

public:
    explicit Game10ItemProxyW(Game10ItemProxy *card);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Game10ItemProxy *card = nullptr;
};

} // namespace vq

#endif
