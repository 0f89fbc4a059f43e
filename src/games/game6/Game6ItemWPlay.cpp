// The pupil's side of the game-6 runtime: hover, presses, the choice box,
// the check, the return to play and the next level.

#include "games/game6/Game6ItemW.h"

#include "games/game6/Game6ItemSelect.h"
#include "items/games/Game6Item.h"

#include <QCursor>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

#include <cmath>

namespace vq {

// Plays the current level by changing copies of its token list and storing them back in levels.
// The flags steer it: presses and hover count only while playing, submit() ends play with a check,
// and fix() or the step to the next level starts it again. hoveredIndex has two uses: the token
// under the cursor, and, while the choice box is open, the place the choice will be written to.
// updateTimer drives the hover here and also the highlight in the box.
void Game6ItemW::on_update()
{
    // The hover must rest while the box is open, or moving the cursor would redirect the choice to
    // another token.
    if (!playing || currentLevel < 0 || currentLevel >= levels.size() || box || !item)
        return;
    // The widget is shown through the item's proxy: the cursor goes from the
    // screen through the view into the item's (the widget's) coordinates.
    int index = -1;
    if (view && view->viewport()) {
        const QPoint inView = view->viewport()->mapFromGlobal(QCursor::pos());
        const QPointF inItem = item->mapFromScene(view->mapToScene(inView));
        // Rounding down keeps a point just outside outside: -0.4 becomes -1, where a plain
        // conversion to int would give 0.
        index = activeTokenAt(QPoint(int(std::floor(inItem.x())), int(std::floor(inItem.y()))));
    } else {
        index = activeTokenAt(mapFromGlobal(QCursor::pos()));
    }
    if (index != hoveredIndex) {
        hoveredIndex = index;
        repaint();
    }
}

void Game6ItemW::press(QGraphicsSceneMouseEvent *event)
{
    if (!playing || currentLevel < 0 || currentLevel >= levels.size())
        return;
    const QPoint p(int(std::round(event->pos().x())), int(std::round(event->pos().y())));
    QList<Game6Token> tokens = levels.at(currentLevel);
    int index = -1;
    for (int i = 0; i < tokens.size(); ++i) {
        // Tokens locked by an earlier check no longer react, so a right answer can't be changed on
        // a retry.
        if (!tokens.at(i).locked && tokens.at(i).rect.contains(p)) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;
    Game6Token &token = tokens[index];
    if (type == QLatin1String("select") && !token.options.isEmpty()) {
        openBox(index, tokens);
    } else if (type == QLatin1String("fix") && token.active) {
        token.marked = !token.marked;
        // token refers into the local copy, so the changed mark counts only once the list is
        // stored back.
        levels[currentLevel] = tokens;
        repaint();
    }
}

void Game6ItemW::openBox(int index, QList<Game6Token> &tokens)
{
    QGraphicsScene *scene = item ? item->scene() : nullptr;
    if (!scene)
        return;
    const Game6Token &place = tokens.at(index);
    // An open box is reused: a press on another place refills and moves it without connecting the
    // signals again.
    if (!box) {
        box = new Game6ItemSelect;
        box->font = font;
        box->setColors(selectTextColor, selectBgColor, selectHoverColor);
        connect(&updateTimer, &QTimer::timeout, box.data(), &Game6ItemSelect::on_update);
        connect(box.data(), &Game6ItemSelect::signal_closed, this, &Game6ItemW::on_boxClosed);
        connect(box.data(), &Game6ItemSelect::signal_clicked, this, &Game6ItemW::on_boxClicked);
        QGraphicsProxyWidget *proxy = scene->addWidget(box.data());
        proxy->setZValue(item->zValue() + 1);
        box->setFocus(Qt::OtherFocusReason);
        repaint();
    }
    // Has to come before the position is worked out, as it gives the box the width and height used
    // below.
    box->setOptions(place.options);
    const QRect r = place.rect;
    const QPoint c((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
    int top = r.bottom();
    int left = r.left();
    if (view) {
        const QPoint v = view->mapFromScene(item->scenePos() + c);
        // The box opens below the place, but above it when the place's centre is in the lower half
        // of the view. In a view 600 high, a centre at 400 flips it: with r.top() = 390 and a box
        // height of 60, top is 330.
        if (v.y() > view->height() / 2)
            top = r.top() - box->height();
        if (v.x() > view->width() / 2)
            left = r.right() - box->width();
    }
    const QPointF base = item->scenePos();
    if (QGraphicsProxyWidget *proxy = box->graphicsProxyWidget())
        proxy->setPos(QPointF(left + std::round(base.x()), top + std::round(base.y())));
    box->repaint();
    // Remembers the place for on_boxClicked(), since the press may come without the hover having
    // reached this token.
    hoveredIndex = index;
    repaint();
}

void Game6ItemW::on_boxClicked(const QString &text)
{
    // An empty text is a press beside the rows: nothing is written and the box just closes.
    if (currentLevel >= 0 && currentLevel < levels.size() && !text.isEmpty() && hoveredIndex >= 0
        && hoveredIndex < levels.at(currentLevel).size()) {
        QList<Game6Token> tokens = levels.at(currentLevel);
        tokens[hoveredIndex].text = text;
        levels[currentLevel] = tokens;
    }
    // Comes last because closing resets hoveredIndex, which the write above still needs.
    on_boxClosed();
}

void Game6ItemW::on_boxClosed()
{
    if (!box)
        return;
    Game6ItemSelect *closing = box.data();
    // Cleared before the proxy leaves the scene: if losing the focus there emits signal_closed
    // again, the nested call finds no box and returns.
    box = nullptr;
    QGraphicsProxyWidget *proxy = closing->graphicsProxyWidget();
    if (proxy && proxy->scene())
        proxy->scene()->removeItem(proxy);
    // The box may still be delivering its click.
    if (proxy)
        proxy->deleteLater();
    else
        closing->deleteLater();
    hoveredIndex = -1;
    repaint();
}

// Does one of two things: with the level unsolved it checks the answers, and with the level solved
// it moves on to the next. After a failed check further calls are ignored until fix() restores
// play.
void Game6ItemW::submit()
{
    if (!solved) {
        if (!playing)
            return;
        // Assumed solved until a token in the loop proves otherwise.
        solved = true;
        if (currentLevel < 0 || currentLevel >= levels.size())
            return;
        QList<Game6Token> tokens = levels.at(currentLevel);
        const bool select = type == QLatin1String("select");
        const bool fixMode = type == QLatin1String("fix");
        for (Game6Token &token : tokens) {
            if (select && !token.options.isEmpty()) {
                bool right = false;
                for (const Game6Option &option : qAsConst(token.options)) {
                    // The first option with the chosen text decides. A place still showing "..."
                    // matches none of the offered forms unless one is spelled that way, and so
                    // counts as wrong.
                    if (option.text == token.text) {
                        right = option.correct;
                        break;
                    }
                }
                if (right) {
                    token.good = true;
                    token.locked = true;
                } else {
                    solved = false;
                }
            } else if (fixMode) {
                // A marked error is locked as found. A mark on a correct token and an error left
                // unmarked both fail the level; a token that is neither marked nor good changes
                // nothing.
                if (token.marked && token.good)
                    token.locked = true;
                else if (token.marked || token.good)
                    solved = false;
            }
        }
        if (item)
            item->setBoxState(solved ? QStringLiteral("correct") : QStringLiteral("wrong"));
        levels[currentLevel] = tokens;
        evaluated = true;
        playing = false;
        hoveredIndex = -1;
        repaint();
        if (!solved)
            fixTimer.start();
        return;
    }
    // Runs before the index moves, so the finished level is clean when play comes round to it
    // again.
    resetLevel();
    // Wraps after the last level: with three levels, index 2 goes to 3 and then to 0.
    if (++currentLevel >= levels.size())
        currentLevel = 0;
    evaluated = false;
    playing = true;
    solved = false;
    // Only the current level is ever laid out, so the new one may have no rectangles yet, or ones
    // for an older width.
    layoutLevel();
    repaint();
    if (item)
        item->setBoxState(QStringLiteral("neutral"));
}

// Returns to play after a failed check and keeps the choices, marks and locks. solved is still
// false from that check, so the next submit() checks again.
void Game6ItemW::fix()
{
    evaluated = false;
    playing = true;
    if (item)
        item->setBoxState(QStringLiteral("neutral"));
    repaint();
}

void Game6ItemW::resetLevel()
{
    if (currentLevel < 0 || currentLevel >= levels.size())
        return;
    QList<Game6Token> tokens = levels.at(currentLevel);
    for (Game6Token &token : tokens) {
        token.marked = false;
        token.locked = false;
        if (type == QLatin1String("select") && !token.options.isEmpty()) {
            token.text = QStringLiteral("...");
            // Only here is good a result of the check. In the "fix" type it comes from the
            // configuration and has to survive the reset, or the errors to find would be lost.
            token.good = false;
        }
    }
    levels[currentLevel] = tokens;
    repaint();
}

} // namespace vq
