#ifndef VQ_SHIELD_H
#define VQ_SHIELD_H

#include <QGraphicsRectItem>
#include <QList>
#include <QObject>
#include <QPointer>

class QGraphicsScene;
class QGraphicsView;
class QPropertyAnimation;
class QTimeLine;

namespace vq {

// The page shield: one coloured rectangle that page scripts lay over part of
// the page and later slide away, fade out or take off. There is one shield
// in the program; the main window makes it with its page view.
class Shield : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    explicit Shield(QGraphicsView *view);
    ~Shield() override;

    // Puts the shield over the page at (left, top) with the size and the
    // colour "#AARRGGBB"; nothing while it is shown.
    static void showShield(int left, int top, int width, int height, const QString &color);
    // Slides the shield by (dx, dy) over the duration along the curve of the
    // type (0 linear, 1 accelerating, 2 decelerating, others stand still),
    // then hides it by the disappear type (0 at once, 1 fading over the
    // disappear duration, 2 staying). False when no shield is shown.
    static bool moveShield(int dx, int dy, int type, int duration, int disappearType, int disappearDuration);
    // Hides the shield by the disappear type the last move left.
    static void hideShield();

    // The single shield, null before the main window made it.
    static Shield *instance();
    static bool isShown();
    // The scene is about to be cleared or deleted: a shield on it is taken
    // off with its moves and fades stopped, so that the clearing neither
    // deletes it nor leaves an animation driving it.
    static void leaveScene(QGraphicsScene *scene);

signals:
    void showed();
    void movingStarted();
    void movingStopped();
    void hidingStarted();
    void wasHidden();

public slots:
    void hideShieldAfterFinishedAnimation();

private:
    void show(int left, int top, int width, int height, const QString &color);
    bool move(int dx, int dy, int type, int duration, int disappearType, int disappearDuration);
    void hide();
    void takeOff();
    void startFade();
    void stopAnimations();
    // The end of a move or fade that takes no time, after the caller returns.
    void finishLater();

    QGraphicsView *view;
    bool hidden = true;
    int disappearType = 0;
    int disappearDuration = 0;
    // Counts the times the shield was taken off; an end queued before that
    // belongs to a former showing and is dropped.
    int showing = 0;
    QList<QPointer<QTimeLine>> moves;
    QPointer<QPropertyAnimation> fade;
};

} // namespace vq

#endif
