/*
 * Paints the answer line, level picture, cards and overlay of the game from the state of its
 * Game7ItemW, with pictures scaled to the view's zoom. Data also flows the other way: before
 * drawing, paintWidget tells the runtime which areas are taken by page items lying under the game,
 * so the piece positions are read after that call. drawCached keeps scaled copies inside the
 * runtime's picture objects, so they last from one paint to the next.
 */
#include "items/games/Game7Item.h"

#include "app/AppWindow.h"
#include "app/Prompts.h"
#include "games/game7/Game7Dialog.h"
#include "games/game7/Game7ItemW.h"
#include "items/games/GameItemFit.h"
#include "util/ImageFunctions.h"

#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vq {

Game7Item::Game7Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    bgColor = Qt::white;
    game = new Game7ItemW(view_, gameFolder(), this);
    game->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding));
    setGameWidget(game);
}

Game7Item::~Game7Item() = default;

double Game7Item::zoom() const
{
    QGraphicsView *v = pageView();
    return v ? v->transform().m11() : 1.0;
}

void Game7Item::drawCached(QPainter &painter, GameItemPixmap &picture, double zoom)
{
    if (picture.isNull() || picture.pictureRect.isEmpty())
        return;
    // The copy is made in zoomed pixels: at zoom 2 a rectangle 100 wide gets a copy 200 wide,
    // which stays sharp when the view enlarges it. Zoom is the sole key, so code that changes the
    // size of pictureRect must also clear scaled or cachedScale, or the old copy is drawn
    // stretched.
    if (picture.cachedScale != zoom || picture.scaled.isNull()) {
        picture.scaled = scalePixmap(picture, int(picture.pictureRect.width() * zoom),
                                     int(picture.pictureRect.height() * zoom), Qt::KeepAspectRatio,
                                     Qt::SmoothTransformation);
        picture.cachedScale = zoom;
    }
    painter.drawPixmap(picture.pictureRect, picture.scaled);
}

QList<QRect> Game7Item::pageItemsUnder() const
{
    QList<QRect> under;
    QGraphicsScene *onScene = scene();
    if (!game || !onScene)
        return under;
    const QRectF mine = sceneBoundingRect();
    // The runtime may sit below a header inside the embedded container.
    const QPoint origin = widget() && widget() != game ? game->mapTo(widget(), QPoint(0, 0)) : QPoint(0, 0);
    bool below = false;
    // The list runs from the top item down, so whatever comes after this item lies beneath it.
    for (QGraphicsItem *other : onScene->items(mine, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder)) {
        if (other == this) {
            below = true;
            continue;
        }
        // Child items are left out, as are items that cannot be seen.
        if (!below || other->parentItem() || !other->isVisible() || other->opacity() <= 0)
            continue;
        const QRectF bounds = other->sceneBoundingRect();
        // An item that covers the game completely would mark its whole area as taken, so it does
        // not count.
        if (bounds.contains(mine))
            continue;
        // Scene to item coordinates, rounded outwards to whole pixels, then to the runtime's own:
        // below a header 40 pixels high, a top edge at 100 becomes 60.
        under << mapFromScene(bounds).boundingRect().toAlignedRect().translated(-origin);
    }
    return under;
}

void Game7Item::paintWidget(QPaintEvent *)
{
    if (!game)
        return;
    // Asked at every paint: while a page loads, its items come after the game.
    game->setKeepClear(pageItemsUnder());
    QPainter painter(game);
    painter.setRenderHint(QPainter::Antialiasing);
    const double z = zoom();
    const int W = game->width();
    const int H = game->height();
    const QFont font = game->pieceFont();
    painter.setFont(font);
    const QFontMetrics fm(font);
    const QSize cell = game->pieceSize();
    const int cw = cell.width();
    const int ch = cell.height();
    const int sw = fm.horizontalAdvance(QLatin1Char(' '));
    const double radius = 0.1 * std::min(cw, ch);

    // The answer line.
    const QRect area = game->answerRect;
    // Centres the line: in an area 800 wide a lineWidth of 500 starts 150 from the left. The steps
    // taken in the loop below have to add up to lineWidth, or the line stands off centre.
    int x = area.left() + int((area.width() - game->lineWidth) * 0.5);
    const int top = area.top() + int((area.height() - ch) * 0.5);
    const int bottom = top + ch - 1;
    // right stays cw - 1 ahead of x: each branch moves both by the same amount, and the last one
    // takes the width of its box from them.
    int right = x + cw - 1;
    const QList<Game7Piece *> lineSlots = game->answerSlots();
    for (int j = 0; j < lineSlots.size() && cw > 0; ++j) {
        Game7Piece *slot = lineSlots.at(j);
        const QString &text = slot->text;
        // A leading "#" marks a fixed part of the line, which is shown without that sign.
        const bool fixed = text.startsWith(QLatin1Char('#'));
        if (!slot->picture.isNull() && fixed) {
            // A fixed picture stands one piece wide in its place of the line.
            fitGamePixmap(&slot->picture, QRect(x, top, cw, ch));
            drawCached(painter, slot->picture, z);
            x += cw;
            right += cw;
        } else if (slot->picture.isNull() && text == QLatin1String("-")) {
            painter.setPen(QPen(Qt::black, 1));
            painter.drawText(QRect(QPoint(x, top), QPoint(x + sw - 1, bottom)), Qt::AlignHCenter | Qt::AlignVCenter,
                             QStringLiteral("-"));
            x += sw;
            right += sw;
        } else if (slot->picture.isNull() && fixed) {
            painter.setPen(QPen(Qt::black, 1));
            const QString shown = text.mid(1);
            // Fixed text has a space on either side, except at the ends of the line. In mid-line,
            // with x 100, sw 5 and a text 40 wide, start is 105, edge 144 and the next x 150; as
            // the last slot it would give 145.
            const int start = j > 0 ? x + sw : x;
            const int edge = start + fm.horizontalAdvance(shown) - 1;
            painter.drawText(QRect(QPoint(start, top), QPoint(edge, bottom)), Qt::AlignHCenter | Qt::AlignVCenter,
                             shown);
            const int newX = j < lineSlots.size() - 1 ? edge + sw + 1 : edge + 1;
            right += newX - x;
            x = newX;
        } else if (slot->picture.isNull() && text == QLatin1String("_")) {
            // "_" draws nothing and leaves a gap one space wide.
            x += sw;
            right += sw;
        } else {
            // Whatever is left is a place for an answer, one piece wide, drawn as an empty box;
            // the cards painted later can cover it.
            painter.setBrush(game->solutionColor());
            painter.setPen(QPen(Qt::black, 3));
            painter.drawRoundedRect(QRect(x, top, right - x + 1, ch), radius, radius);
            x += cw;
            right += cw;
        }
    }

    // The level picture, framed green once solved.
    GameItemPixmap *level = game->levelImage();
    if (!level->isNull()) {
        drawCached(painter, *level, z);
        if (game->isSolved()) {
            painter.setPen(QPen(Qt::green, 5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(level->pictureRect);
        }
    }

    // The cards: the palette, then those taken from it.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    for (Game7Piece *piece : game->allPieces()) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(piece->rect, piece->corner, piece->corner);
        if (piece->picture.isNull())
            painter.drawText(piece->rect, Qt::AlignCenter, piece->text);
        else
            drawCached(painter, piece->picture, z);
    }

    const QPixmap overlay = game->overlayPixmap();
    if (!overlay.isNull()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.setOpacity(0.5);
        painter.drawRect(QRect(QPoint(0, 0), QPoint(W - 2, H - 2)));
        // Back to full opacity, or the overlay picture and everything drawn after it would be half
        // transparent.
        painter.setOpacity(1.0);
        const QRect box(int(0.1 * W), int(0.1 * H), int(0.8 * W), int(0.8 * H));
        const QSize size = scaleSizeToFit(overlay.size(), box.size(), true);
        // Centred in the middle 80 % of the widget: for 1000 by 500 the box starts at 100, 50 and
        // is 800 by 400, so a fitted size of 400 by 400 lands at 300, 50.
        const QRect target(box.left() + int(0.5 * (box.width() - size.width())),
                           box.top() + int(0.5 * (box.height() - size.height())), size.width(), size.height());
        // Unlike the level and card pictures, this one and the continue picture are scaled anew at
        // each paint.
        const QPixmap scaled = scalePixmap(overlay, int(size.width() * z), int(size.height() * z), Qt::KeepAspectRatio,
                                           Qt::SmoothTransformation);
        // White behind the picture keeps the darkened game from showing through its transparent
        // parts.
        if (game->fillBackground())
            painter.fillRect(target, Qt::white);
        painter.drawPixmap(target, scaled);
    }

    if (!game->continuePixmap.isNull()) {
        const QRect r = game->continueDrawRect;
        painter.drawPixmap(r, scalePixmap(game->continuePixmap, int(r.width() * z), int(r.height() * z),
                                          Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    if (isSelected() && !group()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // A one pixel outline reaches one pixel beyond the rectangle's size, so it is made smaller
        // by 1 to keep its right and bottom lines inside the widget.
        painter.drawRect(game->rect().adjusted(0, 0, -1, -1));
    }
}

void Game7Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game7Item::slot_configurator()
{
    const QString folder = gameFolder();
    if (folder.isEmpty())
        return;
    // Without a main window the dialog opens with no parent.
    Game7Dialog dialog{QDir(folder), appwindow::exists() ? prompts::dialogParent() : nullptr};
    dialog.loadConfig();
    if (runConfigurator(&dialog)) {
        // The new configuration is read first, so that the sizing that follows works on the new
        // content.
        game->loadConfig();
        setSize(width, height);
    }
}

} // namespace vq
