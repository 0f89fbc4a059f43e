/*
 * Shows a found word as a framed card and moves it by polling the cursor on a timer. Mouse events
 * only switch the flags following, pressed and placing; step reads them and does the moving, with
 * offset as the point of the card kept under the cursor. The card and its embedded widget work as
 * a pair: moving or resizing the widget moves or resizes the card, and the widget's paint event
 * comes back to paintCard.
 */
#include "games/game10/Game10ItemProxy.h"

#include "games/game10/Game10ItemProxyW.h"
#include "games/game10/Game10ItemW.h"
#include "items/GraphicsItemExtension.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelView.h"
#include "util/TimeScale.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineF>
#include <QPainter>

namespace vq {

Game10ItemProxy::Game10ItemProxy(Game10ItemW *game_)
    : game(game_)
{
    inner = new Game10ItemProxyW(this);
    setWidget(inner);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
    connect(&stepTimer, &QTimer::timeout, this, &Game10ItemProxy::step);
    stepTimer.start(scaledMs(25));
}

Game10ItemProxy::~Game10ItemProxy()
{
    stepTimer.stop();
    QWidget *w = widget();
    // The proxy owns its widget until this call releases it, so the delete below is the only one.
    setWidget(nullptr);
    delete w;
}

void Game10ItemProxy::setCardSize(int w, int h)
{
    if (!inner)
        return;
    inner->resize(qMax(w, 0), qMax(h, 0));
    inner->update();
}

void Game10ItemProxy::setText(const QString &text)
{
    word = text;
    if (inner)
        inner->update();
}

void Game10ItemProxy::attachToCursor(int x, int y)
{
    following = true;
    placing = true;
    offset = QPoint(x, y);
}

QGraphicsView *Game10ItemProxy::cursorView() const
{
    if (QGraphicsScene *s = scene()) {
        const QList<QGraphicsView *> views = s->views();
        for (QGraphicsView *v : views) {
            if (v->isVisible())
                return v;
        }
        if (!views.isEmpty())
            return views.first();
    }
    return MainWindow::exists() ? MainWindow::instance()->view() : nullptr;
}

void Game10ItemProxy::step()
{
    QGraphicsView *v = cursorView();
    if (!v)
        return;
    const QPointF p = v->mapToScene(v->viewport()->mapFromGlobal(QCursor::pos()));
    if (following) {
        // With offset (30, 10) and the cursor at scene point (230, 110), the card goes to (200,
        // 100).
        if (inner)
            inner->move(qRound(p.x() - offset.x()), qRound(p.y() - offset.y()));
        itemDraggedSincePress = true;
        return;
    }
    if (pressed) {
        const QPointF inside = mapFromScene(p);
        // A press becomes a drag only from the system's drag distance on, so a plain click leaves
        // the card in place. placing ends here, which lets the next release drop the card.
        if (QLineF(inside, QPointF(offset)).length() >= QApplication::startDragDistance()) {
            following = true;
            pressed = false;
            placing = false;
        }
    }
}

void Game10ItemProxy::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    if (!following) {
        pressed = true;
        offset = event->pos().toPoint();
    } else if (placing) {
        // placing stays true after the card is put down, so the release of this click changes
        // nothing; the next drag clears it.
        following = false;
        if (game)
            game->checkLevelDone();
    }
}

void Game10ItemProxy::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    pressed = false;
    // A card that hangs from the cursor is held by no button, so a release must not drop it.
    if (!placing)
        following = false;
}

// Must run inside the widget's paint event, because it opens a painter on that widget.
void Game10ItemProxy::paintCard()
{
    if (!inner)
        return;
    QPainter painter(inner);
    const int w = inner->width();
    const int h = inner->height();
    QPen pen(Qt::black, 5.0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::white);
    const QRect box(QPoint(0, 0), QPoint(w - 2, h - 2));
    painter.drawRect(box);
    painter.setFont(textFont());
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, word);
}

namespace {

// The frame's pen is drawn on the box's edge: this much of the card on
// each side is frame, not room for the word.
constexpr int game10CardFrame = 5;

QFont game10CardFont(int h)
{
    QFont font;
    font.setPixelSize(qMax(1, int(h * 0.8)));
    return font;
}

} // namespace

QFont Game10ItemProxy::textFont() const
{
    const int w = inner ? inner->width() : 0;
    QFont font = game10CardFont(inner ? inner->height() : 0);
    const int room = w - 2 * game10CardFrame;
    // A card sized by someone else than the game may be too narrow: the word
    // gets smaller rather than cut at both ends.
    int width = QFontMetrics(font).horizontalAdvance(word);
    while (width > room && font.pixelSize() > 1) {
        // Shrinks in proportion but by at least one pixel, so the loop ends: 40 pixels, a width of
        // 200 and room for 150 give 30.
        font.setPixelSize(qMax(1, qMin(font.pixelSize() - 1, font.pixelSize() * qMax(room, 1) / width)));
        width = QFontMetrics(font).horizontalAdvance(word);
    }
    return font;
}

// Measures with the font textFont starts from and leaves two pixels or more beyond the frame, so a
// card of this size shows the word unshrunk.
int Game10ItemProxy::widthFor(const QString &word, int h)
{
    const QFontMetrics metrics(game10CardFont(h));
    return qMax(metrics.horizontalAdvance(word + QStringLiteral("  ")),
                metrics.horizontalAdvance(word) + 2 * game10CardFrame + 2);
}

} // namespace vq

#include "moc_Game10ItemProxy.cpp"
