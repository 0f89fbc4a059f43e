#ifndef VQ_GAME6ITEMANIMATION_H
#define VQ_GAME6ITEMANIMATION_H

#include <QGraphicsProxyWidget>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QTimer>

namespace vq {

class Game6Item;

// The answer box of game 6: the check button beside the text while its item
// is locked, a picture the author drags into place while it is not. Shows a
// neutral, a correct or a wrong picture; the wrong one blinks.
class Game6ItemAnimation : public QGraphicsProxyWidget
{
    Q_OBJECT

public:
    explicit Game6ItemAnimation(Game6Item *item);

    virtual void setAnimationSize(int width, int height);
    void setImages(const QString &neutral, const QString &correct, const QString &wrong);
    void setState(const QString &text);
    QString animationState() const { return state; }
    QPixmap currentPixmap() const { return current; }
    bool isBlinking() const { return blinkTimer.isActive(); }
    void paintWidget();

signals:
    void moved(const QString &name, int x, int y);
    void clicked();

public slots:
    void on_animationChange();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool itemLocked() const;

    Game6Item *item = nullptr;
    QPixmap current;
    QString state;
    QPixmap neutralPixmap;
    QPixmap correctPixmap;
    QPixmap wrongPixmap;
    QTimer blinkTimer;
    bool dragging = false;
    QPoint pressPoint;
};

} // namespace vq

#endif
