#include "items/games/Game8Item.h"

#include "app/AppWindow.h"
#include "app/Prompts.h"
#include "games/game8/Game8Dialog.h"
#include "games/game8/Game8ItemW.h"

#include <QMenu>
#include <QPainter>
#include <QTextOption>

namespace vq {

Game8Item::Game8Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    bgColor = Qt::gray;
    game = new Game8ItemW(view_, gameFolder(), this);
    game->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding));
    setGameWidget(game);
}

Game8Item::~Game8Item() = default;

void Game8Item::setPanelColor(const QString &colourName)
{
    const QColor colour(colourName);
    if (colour.isValid())
        panelColour = colour;
}

void Game8Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game8Item::slot_configurator()
{
    const QString folder = gameFolder();
    if (folder.isEmpty())
        return;
    if (execConfigurator(QDir(folder), this) == QDialog::Rejected)
        return;
    configuratorAccepted();
    if (game)
        game->reload();
}

int Game8Item::execConfigurator(const QDir &folder, GraphicsFileItem *item)
{
    Game8Dialog dialog{folder, appwindow::widget()};
    dialog.loadConfig();
    return item ? item->execDialog(&dialog) : prompts::runDialog(&dialog);
}

void Game8Item::paintWidget(QPaintEvent *)
{
    if (!game)
        return;
    QPainter painter(game);
    const int W = game->width();
    const int H = game->height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(bgColor);
    painter.drawRect(QRectF(1, 1, W - 3, H - 3));
    painter.setBrush(panelColour);
    painter.drawRect(QRectF(game->panelRect()));
    for (const Game8Label &box : game->labelBoxes()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(box.boxColor);
        painter.setFont(box.font);
        painter.drawRect(QRectF(box.rect));
        painter.setPen(box.textColor);
        painter.drawText(QRectF(box.rect.adjusted(int(0.02 * box.rect.width()), 0, 0, 0)), box.text, QTextOption());
    }
    const QPixmap top = game->topPixmap();
    const QPixmap bottom = game->bottomPixmap();
    for (const Game8Card &card : game->cards()) {
        const Game8Label caption = card.caption();
        painter.drawPixmap(QRectF(caption.rect), bottom, QRectF());
        painter.setFont(caption.font);
        const QRect textRect(QPoint(caption.rect.left() + caption.textX, caption.rect.top() + caption.textY),
                             caption.rect.bottomRight());
        painter.drawText(QRectF(textRect), caption.text, QTextOption());
        painter.drawPixmap(QRectF(card.rect), top, QRectF());
        const QPixmap page = card.pageImage();
        if (!page.isNull())
            painter.drawPixmap(QRectF(card.imageRect()), page, QRectF());
    }
    const Game8ItemBall &ball = game->ball();
    painter.setBrush(ball.color());
    painter.drawEllipse(QRectF(ball.shadowRect()));
    const QRect face = ball.faceRect();
    if (!ball.face().isNull() && !face.isEmpty()) {
        painter.save();
        painter.translate((face.left() + face.right()) / 2, (face.top() + face.bottom()) / 2);
        painter.rotate(ball.angle());
        painter.drawPixmap(QRectF(int(-0.5 * face.width()), int(-0.5 * face.height()), face.width(), face.height()),
                           ball.face(), QRectF());
        painter.restore();
    }
    if (isSelected() && !group()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(game->rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace vq
