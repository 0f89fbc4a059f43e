/*
 * Draws a picture that stands for one of three states and turns mouse input on it into signals.
 * setState() picks the current pixmap and asks the embedded widget to repaint; that widget's paint
 * event comes straight back to paintWidget(), which does the drawing. While the state is wrong,
 * blinkTimer swaps state and pixmap on each timeout. The mouse handlers ask the item for its lock
 * at each event: locked, a left press is a click; unlocked, it can start a drag that ends in
 * moved().
 */
#include "games/game6/Game6ItemAnimation.h"

#include "games/game6/Game6ItemAnimationW.h"
#include "items/GraphicsItemExtension.h"
#include "items/games/Game6Item.h"
#include "util/TimeScale.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>

#include <cmath>

namespace vq {

Game6ItemAnimationW::Game6ItemAnimationW(Game6ItemAnimation *animation_)
    : animation(animation_)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Game6ItemAnimationW::paintEvent(QPaintEvent *)
{
    animation->paintWidget();
}

Game6ItemAnimation::Game6ItemAnimation(Game6Item *item_)
    : item(item_)
{
    blinkTimer.setInterval(scaledMs(800));
    connect(&blinkTimer, &QTimer::timeout, this, &Game6ItemAnimation::on_animationChange);
    setWidget(new Game6ItemAnimationW(this));
    // Has to follow setWidget(), because setAnimationSize() does nothing without a widget. Called
    // from a constructor, the virtual call runs this class's version even when a derived class
    // overrides it.
    setAnimationSize(100, 100);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, item && !item->isLocked());
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
}

bool Game6ItemAnimation::itemLocked() const
{
    return item && item->isLocked();
}

void Game6ItemAnimation::setAnimationSize(int width, int height)
{
    if (QWidget *w = widget()) {
        w->resize(std::max(width, 0), std::max(height, 0));
        w->repaint();
    }
}

namespace {

// The picture of a state: the author's, or where the author chose none, the
// program's own (a tick to press, a green tick, a red cross). A picture that
// was chosen but does not load stays null and shows the placeholder.
QPixmap game6BoxPicture(const QString &path, const char *ownPicture)
{
    return QPixmap(path.isEmpty() ? QString::fromLatin1(ownPicture) : path);
}

} // namespace

void Game6ItemAnimation::setImages(const QString &neutral, const QString &correct, const QString &wrong)
{
    // The paths come confined from the item; an empty one names no picture.
    neutralPixmap = game6BoxPicture(neutral, ":/games/game6/resources/images/game6/check.png");
    correctPixmap = game6BoxPicture(correct, ":/test/resources/images/right2.png");
    wrongPixmap = game6BoxPicture(wrong, ":/test/resources/images/wrong.png");
    // Going through setState() replaces the old current pixmap and stops a blink that was still
    // running on the previous pictures.
    setState(QStringLiteral("neutral"));
}

void Game6ItemAnimation::setState(const QString &text)
{
    state = text;
    if (text == QLatin1String("wrong")) {
        current = wrongPixmap;
        blinkTimer.start();
    } else {
        blinkTimer.stop();
        current = text == QLatin1String("correct") ? correctPixmap : neutralPixmap;
    }
    if (widget())
        widget()->repaint();
}

// Changes state as well as the picture, so animationState() alternates between "wrong" and
// "neutral" during a blink; isBlinking() is what stays true throughout.
void Game6ItemAnimation::on_animationChange()
{
    if (state != QLatin1String("neutral")) {
        state = QStringLiteral("neutral");
        current = neutralPixmap;
    } else {
        state = QStringLiteral("wrong");
        current = wrongPixmap;
    }
    if (widget())
        widget()->repaint();
}

void Game6ItemAnimation::paintWidget()
{
    QWidget *w = widget();
    if (!w)
        return;
    QPainter painter(w);
    if (current.isNull()) {
        painter.setPen(QPen(Qt::black));
        painter.setBrush(QBrush(Qt::black, Qt::CrossPattern));
        painter.drawRect(QRect(QPoint(0, 0), QPoint(w->width() - 1, w->height() - 1)));
        return;
    }
    painter.drawPixmap(QRect(0, 0, w->width(), w->height()), current);
}

void Game6ItemAnimation::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Accepting the press makes this item the mouse grabber, which is what brings it the moves and
    // the release that follow.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    if (itemLocked()) {
        emit clicked();
        return;
    }
    pressPoint = event->screenPos();
}

void Game6ItemAnimation::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (itemLocked())
        return;
    // The distance is only needed to start: dragging then stays set until the release, so coming
    // back close to pressPoint still moves the box.
    if (QLineF(pressPoint, event->screenPos()).length() >= QApplication::startDragDistance())
        dragging = true;
    if (!dragging)
        return;
    const QPointF delta = event->scenePos() - event->lastScenePos();
    // Whole steps keep a whole position whole: a delta of (2.6, -0.3) moves the box by (3, 0).
    setPos(pos() + QPointF(std::round(delta.x()), std::round(delta.y())));
    itemDraggedSincePress = true;
}

void Game6ItemAnimation::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    // Reported once, at the end of a drag; a press that never reached the drag distance emits
    // nothing here.
    if (dragging)
        emit moved(QStringLiteral("animation"), int(pos().x()), int(pos().y()));
    dragging = false;
}

} // namespace vq

#include "moc_Game6ItemAnimation.cpp"
