/*
 * Draws the card game held by the embedded widget and opens its configurator. The widget keeps the
 * cards, the fading and the final picture; paintWidget fetches them at each paint and shows either
 * the legend or the back button, the cards and, at the end, the final layer over them. After an
 * accepted configurator the widget reads its configuration again and the item sets its size anew.
 */
#include "items/games/Game11Item.h"

#include "app/AppWindow.h"
#include "games/game11/Game11Dialog.h"
#include "games/game11/Game11ItemW.h"

#include <QFontMetrics>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace vq {

namespace {

// One card: its rectangle narrowed about its centre by the turn, its side
// and, with the caption shown, the band over its lower part.
void paintGame11Card(QPainter &painter, const Game11Card &card, const QPixmap &cardBack, const QFont &gameFont,
                     Game11ScaledCache &cache, double zoom)
{
    if (card.flipPhase <= 0.0)
        return;
    const QRect &r = card.rect;
    const int w = r.right() - r.left() + 1;
    // flipPhase is the visible share of the width. A card 100 wide from x 20 is 50 wide at phase
    // 0.5 and starts at 45, so it turns about its centre.
    const int narrowed = int(w * card.flipPhase);
    const int left = int(r.left() + (w - narrowed) * 0.5);
    const QRect rect(QPoint(left, r.top()), QPoint(left + narrowed - 1, r.bottom()));
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(rect);
    const QPixmap &side = card.faceUp ? card.image : cardBack;
    if (!side.isNull()) {
        // Cards at rest are drawn from a copy scaled once to their cell.
        const bool resting = !card.moving && card.flipState == 0;
        painter.drawPixmap(rect, resting ? cache.scaled(side, rect.size() * zoom) : side);
    }
    if (!card.descriptionShown)
        return;
    QRect band = rect;
    // The band starts 0.7 of the card's width below the top: a card 100 wide and 140 high has it
    // from 70 down. A card lower than that leaves no band, hence the check.
    band.setTop(int(rect.top() + (rect.right() - rect.left() + 1) * 0.7));
    if (band.height() <= 0)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawRect(band);
    if (card.description.isEmpty())
        return;
    painter.setPen(Qt::white);
    QFont font = gameFont;
    int pixels = std::max(1, int(band.height() * 0.8));
    font.setPixelSize(pixels);
    const int textWidth = QFontMetrics(font).horizontalAdvance(card.description);
    // A text wider than 90 percent of the band is shrunk in proportion: at 24 pixels, a text 200
    // wide in a band of 100 goes down to 10 pixels. The size stays at 1 or more, as Qt needs a
    // positive one.
    if (textWidth > 0.9 * band.width()) {
        pixels = std::max(1, int(pixels * 0.9 * band.width() / textWidth));
        font.setPixelSize(pixels);
    }
    painter.setFont(font);
    painter.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter, card.description);
}

} // namespace

Game11Item::Game11Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    game = new Game11ItemW(gameFolder(), this);
    game->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding));
    setGameWidget(game);
}

Game11Item::~Game11Item() = default;

void Game11Item::paintWidget(QPaintEvent *)
{
    if (!game)
        return;
    QPainter painter(game);
    const QRect frame(QPoint(0, 0), QPoint(game->width() - 2, game->height() - 2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(bgColor);
    painter.drawRect(frame);
    if (game->isMenuShown()) {
        game->paintLegend(painter);
    } else {
        const QPixmap cardBack = game->cardBack();
        const QList<Game11Card> cards = game->cards();
        const QFont font = game->gameFont();
        const GameItemPixmap back = game->backButton();
        const double opacity = std::min(1.0, game->fade());
        // Resting cards are scaled once for the view's zoom.
        QGraphicsView *v = pageView();
        // A mirrored or turned view can have m11 at or below 0 and then counts as 1. The cap of 4
        // bounds the cached copies: a card 100 wide is kept at 400 at most.
        const double zoom = v && v->transform().m11() > 0 ? std::min(4.0, v->transform().m11()) : 1.0;
        painter.setOpacity(opacity);
        if (!back.isNull()) {
            painter.setOpacity(game->isBackActive() ? opacity : 0.4);
            painter.drawPixmap(back.pictureRect, back);
            painter.setOpacity(opacity);
        }
        for (int i = 0; i < cards.size(); ++i) {
            // The last card of the list is drawn fully opaque, whatever the fade of the others.
            if (i == cards.size() - 1)
                painter.setOpacity(1.0);
            paintGame11Card(painter, cards.at(i), cardBack, font, scaledCards, zoom);
        }
        // Needed for an empty list too, where the loop has not reset the opacity.
        painter.setOpacity(1.0);
        if (game->isFinalShowing()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(game->fadeColor());
            painter.drawRect(frame);
            const QPixmap final = game->finalPicture();
            if (!final.isNull())
                painter.drawPixmap(game->finalRectangle(), final);
        }
    }
    if (isSelected() && !group()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::DashLine));
        painter.drawRect(frame);
    }
}

void Game11Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game11Item::slot_configurator()
{
    const QString folder = gameFolder();
    if (folder.isEmpty())
        return;
    Game11Dialog dialog{QDir(folder), appwindow::widget()};
    dialog.loadConfig();
    if (runConfigurator(&dialog)) {
        game->reloadConfig();
        setSize(width, height);
    }
}

} // namespace vq
