/*
 * Embeds the word-marking game widget in a page item and draws it: the widget keeps the letters,
 * the marking and the state of play, and paintWidget asks it for them. Double clicks, releases
 * and, on a locked item, moves are passed on to the widget; moves of an unlocked item go to the
 * base class. A new size passes through the base class first and then reaches the game, and an
 * accepted configurator ends with a reload of the game.
 */
#include "items/games/Game10Item.h"

#include "app/AppWindow.h"
#include "app/Prompts.h"
#include "games/game10/Game10Dialog.h"
#include "games/game10/Game10ItemW.h"
#include "items/games/GameItemFit.h"

#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QTextOption>

namespace vq {

Game10Item::Game10Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    game = new Game10ItemW(view_, gameFolder(), this);
    setGameWidget(game);
    setSize(width, height);
    bgColor = Qt::transparent;
}

Game10Item::~Game10Item() = default;

void Game10Item::setSize(int w, int h)
{
    GameItem::setSize(w, h);
    if (game)
        game->resizeGame(width, height);
}

void Game10Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game10Item::slot_configurator()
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

int Game10Item::execConfigurator(const QDir &folder, GraphicsFileItem *item)
{
    Game10Dialog dialog{folder, appwindow::widget()};
    dialog.loadConfig();
    return item ? item->execDialog(&dialog) : prompts::runDialog(&dialog);
}

void Game10Item::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // Qt sends a double click in place of the second press, so without this a quick second press
    // would not reach the game as one.
    if (game)
        game->pressAt(event);
    event->accept();
}

void Game10Item::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (isLocked()) {
        if (game)
            game->dragTo(event);
        event->accept();
        return;
    }
    GraphicsProxyWidgetFileItem::mouseMoveEvent(event);
}

void Game10Item::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (game)
        game->releaseAt(event);
    GraphicsProxyWidgetFileItem::mouseReleaseEvent(event);
}

void Game10Item::paintWidget(QPaintEvent *)
{
    if (!game)
        return;
    QPainter painter(game);
    const int W = game->width();
    const int H = game->height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(bgColor);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(W - 2, H - 2)));
    const QList<Game10Letter> letters = game->letters();
    QFont font = game->letterFont();
    QPixmap picture;
    if (game->isFinished())
        picture = game->finalImage();
    else if (!game->isPlaying())
        picture = game->levelImage();
    if (!picture.isNull()) {
        // The picture gets at most 60 percent of each side and is centred: at 800 wide the box is
        // 480, and a picture filling it begins at 160. Drawn before the letters, it lies under
        // them.
        const QSize size = scaleSizeToFit(picture.size(), QSize(int(W * 0.6), int(H * 0.6)), true);
        painter.drawPixmap(QRect(int((W - size.width()) * 0.5), int((H - size.height()) * 0.5), size.width(),
                                 size.height()),
                           picture);
    }
    const int first = game->selectionFirst();
    const int last = game->selectionLast();
    for (int i = 0; i < letters.size(); ++i) {
        const Game10Letter &letter = letters.at(i);
        if (!letter.active)
            continue;
        font.setPixelSize(qMax(1, int(letter.cell.height() * 0.8)));
        painter.setFont(font);
        painter.setPen(Qt::NoPen);
        // A negative first means that nothing is marked; otherwise both ends belong to the
        // marking.
        painter.setBrush(first >= 0 && i >= first && i <= last ? QColor(Qt::yellow) : letter.color);
        painter.drawRect(letter.cell);
        painter.setPen(QPen(Qt::black, 1));
        const int tw = painter.fontMetrics().horizontalAdvance(letter.text);
        const QRect textRect(int(letter.cell.left() + (letter.cell.width() - tw) * 0.5),
                             int(letter.cell.top() + letter.cell.height() * 0.05), tw, letter.cell.height());
        painter.drawText(QRectF(textRect), letter.text, QTextOption());
    }
    if (isSelected() && !group()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        // The corner at W - 2 leaves room for the pen: at 100 wide the rectangle is 99 wide and
        // its outline ends on pixel 99, the last one.
        painter.drawRect(QRect(QPoint(0, 0), QPoint(W - 2, H - 2)));
    }
}

} // namespace vq
