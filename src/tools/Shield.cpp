/*
 * Keeps one coloured rectangle that static calls show, slide and hide over the page view's scene.
 * A move runs on a time line; its end calls hideShieldAfterFinishedAnimation, which hides the
 * shield by the disappear type that the move stored. A fade ends in the same slot, and this second
 * pass takes the shield off. While hidden the shield is on no scene. Taking it off stops running
 * animations and raises a counter, so that an end still queued from an earlier showing does
 * nothing.
 */
#include "tools/Shield.h"

#include <QBrush>
#include <QGraphicsItemAnimation>
#include <QGraphicsOpacityEffect>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPropertyAnimation>
#include <QTimeLine>
#include <QTimer>

#include <cmath>

namespace vq {

namespace {

Shield *singleShield = nullptr;

// Steps of a move's path.
const int shieldMoveSteps = 200;

// One pair of hexadecimal digits of "#AARRGGBB" from its first character;
// missing or broken digits count as 0.
int shieldColorPart(const QString &color, int from)
{
    bool ok = false;
    const uint value = color.mid(from, 2).toUInt(&ok, 16);
    return ok ? int(value) : 0;
}

// The share of the way covered at step s of a move of the type.
double shieldMoveCurve(int type, double s)
{
    switch (type) {
    case 1:
        return s * std::pow(2.0, s - 1);
    case 2:
        return std::sin(s * M_PI / 2);
    default:
        return s;
    }
}

} // namespace

Shield::Shield(QGraphicsView *view)
    : QObject(nullptr), QGraphicsRectItem(0, 0, 0, 0), view(view)
{
    setZValue(999);
    singleShield = this;
}

Shield::~Shield()
{
    stopAnimations();
    // A scene deletes the items it still holds, so the shield leaves it before it goes.
    if (scene())
        scene()->removeItem(this);
    if (singleShield == this)
        singleShield = nullptr;
}

Shield *Shield::instance()
{
    return singleShield;
}

bool Shield::isShown()
{
    return singleShield && !singleShield->hidden;
}

void Shield::showShield(int left, int top, int width, int height, const QString &color)
{
    if (singleShield)
        singleShield->show(left, top, width, height, color);
}

bool Shield::moveShield(int dx, int dy, int type, int duration, int disappearType, int disappearDuration)
{
    return singleShield && singleShield->move(dx, dy, type, duration, disappearType, disappearDuration);
}

void Shield::hideShield()
{
    if (singleShield)
        singleShield->hide();
}

void Shield::leaveScene(QGraphicsScene *scene)
{
    if (singleShield && scene && singleShield->scene() == scene)
        singleShield->takeOff();
}

void Shield::show(int left, int top, int width, int height, const QString &color)
{
    if (!hidden)
        return;
    QGraphicsScene *target = view ? view->scene() : nullptr;
    if (!target)
        return;
    setRect(0, 0, width, height);
    setPos(left, top);
    setBrush(QBrush(QColor(shieldColorPart(color, 3), shieldColorPart(color, 5), shieldColorPart(color, 7),
                           shieldColorPart(color, 1))));
    target->addItem(this);
    emit showed();
    hidden = false;
}

bool Shield::move(int dx, int dy, int type, int duration, int disappearType_, int disappearDuration_)
{
    if (hidden)
        return false;
    // Stored before anything starts, because hide() reads them when the move ends.
    disappearType = disappearType_;
    disappearDuration = disappearDuration_;
    const QPointF start = pos();
    if (duration <= 0) {
        // Nothing to animate: the shield lands at once and the hide follows.
        if (type >= 0 && type <= 2)
            setPos(start + QPointF(dx * shieldMoveCurve(type, 1), dy * shieldMoveCurve(type, 1)));
        finishLater();
        emit movingStarted();
        return true;
    }
    // Time lines that finished have deleted themselves and left null pointers in the list.
    for (int i = moves.size() - 1; i >= 0; --i) {
        if (!moves.at(i))
            moves.removeAt(i);
    }
    auto *timeLine = new QTimeLine(duration, this);
    // The time line owns the animation, so deleting the time line removes both.
    auto *animation = new QGraphicsItemAnimation(timeLine);
    animation->setItem(this);
    animation->setTimeLine(timeLine);
    if (type >= 0 && type <= 2) {
        // Positions are computed from the start, not added up step by step. With dx = 400 and type
        // 1, step 100 lies 400 * 0.354, about 141 pixels, from the start.
        for (int i = 1; i <= shieldMoveSteps; ++i) {
            const double s = double(i) / shieldMoveSteps;
            const double f = shieldMoveCurve(type, s);
            animation->setPosAt(s, QPointF(start.x() + dx * f, start.y() + dy * f));
        }
    }
    connect(timeLine, &QTimeLine::finished, this, &Shield::hideShieldAfterFinishedAnimation);
    connect(timeLine, &QTimeLine::finished, timeLine, &QObject::deleteLater);
    moves.append(timeLine);
    timeLine->start();
    emit movingStarted();
    return true;
}

// Types 1 and 2 reset themselves to 0, so the next call takes the shield off. For a fade that call
// comes from its end, or earlier if a script hides the shield meanwhile; for type 2 the shield
// stays until someone hides it again.
void Shield::hide()
{
    if (hidden)
        return;
    switch (disappearType) {
    case 0:
        takeOff();
        emit wasHidden();
        break;
    case 1:
        disappearType = 0;
        startFade();
        emit hidingStarted();
        break;
    case 2:
        disappearType = 0;
        break;
    default:
        break;
    }
}

void Shield::startFade()
{
    auto *effect = new QGraphicsOpacityEffect(this);
    // Replaces and deletes the effect of an earlier fade, which takeOff left disabled.
    setGraphicsEffect(effect);
    if (disappearDuration <= 0) {
        effect->setOpacity(0);
        finishLater();
        return;
    }
    auto *animation = new QPropertyAnimation(effect, "opacity", this);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->setDuration(disappearDuration);
    // This curve overshoots its end value before settling, so the shield is fully transparent
    // before the duration is over.
    animation->setEasingCurve(QEasingCurve::OutBack);
    connect(animation, &QPropertyAnimation::finished, this, &Shield::hideShieldAfterFinishedAnimation);
    connect(animation, &QPropertyAnimation::finished, animation, &QObject::deleteLater);
    fade = animation;
    animation->start();
}

// Emits nothing itself; hide() reports wasHidden, while leaving a scene stays silent.
void Shield::takeOff()
{
    stopAnimations();
    ++showing;
    if (scene())
        scene()->removeItem(this);
    hidden = true;
    // The next showing is drawn without the faded opacity.
    if (graphicsEffect())
        graphicsEffect()->setEnabled(false);
}

// May run inside the finished signal of one of these very objects, so they are deleted later and
// not at once. Disconnecting first keeps them from calling back into the shield.
void Shield::stopAnimations()
{
    for (const QPointer<QTimeLine> &timeLine : qAsConst(moves)) {
        if (!timeLine)
            continue;
        timeLine->disconnect(this);
        timeLine->stop();
        timeLine->deleteLater();
    }
    moves.clear();
    if (fade) {
        fade->disconnect(this);
        fade->stop();
        fade->deleteLater();
        fade.clear();
    }
}

// The count is taken now and compared when the timer fires. If the shield was taken off in
// between, the numbers differ and the end is dropped, even if the shield is showing again.
void Shield::finishLater()
{
    const int current = showing;
    QTimer::singleShot(0, this, [this, current]() {
        if (current == showing)
            hideShieldAfterFinishedAnimation();
    });
}

// Runs after a move and again after a fade, so movingStopped is sent twice when a move ends in a
// fade.
void Shield::hideShieldAfterFinishedAnimation()
{
    emit movingStopped();
    hideShield();
}

} // namespace vq

#include "moc_Shield.cpp"
