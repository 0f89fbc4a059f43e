/*
 * Embeds a game widget in a page item and paints that widget's background for it. The setters
 * store the start screen's texts, fonts, colours and picture, and painting reads them while the
 * game is not running. During a run the background comes from the game's own config instead. An
 * accepted configurator dialog makes the widget reload its config.
 */
#include "items/games/Game3Item.h"

#include "app/AppWindow.h"
#include "app/Prompts.h"
#include "games/common/GamePicture.h"
#include "games/game3/Game3Dialog.h"
#include "games/game3/Game3ItemW.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

namespace vq {

namespace {

// A size of 0 or less leaves the font's size as it was: after a call with 24, a call with 0 still
// gives 24 until resetMenu replaces the font.
void game3LineFont(QFont &font, const QString &family, int pointSize)
{
    font.setFamily(family);
    if (pointSize > 0)
        font.setPointSize(pointSize);
}

// An empty or unknown name gives an invalid colour, which paintWidget takes as "no fill".
QColor game3NamedColour(const QString &name)
{
    QColor colour;
    colour.setNamedColor(name);
    return colour;
}

} // namespace

Game3Item::Game3Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    folder = gameFolder();
    // Must be set before the embedding below, since setSize lays out the game only through this
    // pointer.
    game = new Game3ItemW(folder, this);
    // Embedding moves the runtime to the item's place and applies its size
    // through setSize, which lays the game out.
    setGameWidget(game);
}

Game3Item::~Game3Item() = default;

void Game3Item::setSize(int w, int h)
{
    GameItem::setSize(w, h);
    // Uses the item's stored size as it stands after the base call, not the arguments.
    if (game)
        game->relayout(width, height);
}

void Game3Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game3Item::setHeader(const QString &text, const QString &family, int pointSize, const QString &colour)
{
    header3Text = text;
    game3LineFont(header3Font, family, pointSize);
    header3Colour = game3NamedColour(colour);
}

void Game3Item::setTodo(const QString &text, const QString &family, int pointSize, const QString &colour)
{
    todo3Text = text;
    game3LineFont(todo3Font, family, pointSize);
    todo3Colour = game3NamedColour(colour);
}

void Game3Item::setMenuBackground(const QString &file, const QString &colour)
{
    menuColour = game3NamedColour(colour);
    // The picture stays inside the title like every file the game names.
    menuPixmap = file.isEmpty() ? QPixmap() : loadGamePicture(gameFilePath(file));
}

void Game3Item::resetMenu()
{
    menuColour = QColor();
    menuPixmap = QPixmap();
    header3Text.clear();
    header3Font = QFont();
    header3Colour = QColor();
    todo3Text.clear();
    todo3Font = QFont();
    todo3Colour = QColor();
}

void Game3Item::paintWidget(QPaintEvent *)
{
    if (!game)
        return;
    // Paints on the game widget, not on the item, so this has to run within that widget's own
    // paint event.
    QPainter painter(game);
    painter.setPen(Qt::NoPen);
    const int w = game->width();
    const int h = game->height();
    // Corner points are inclusive: a width of 400 gives x from 0 to 398, and the outline drawn
    // below then ends on the last pixel, 399.
    const QRect r(QPoint(0, 0), QPoint(w - 2, h - 2));
    if (game->isRunning()) {
        if (game->config().backgroundColor.isValid())
            painter.fillRect(r, game->config().backgroundColor);
        // Drawn after the colour, so the fill shows through transparent parts of the picture.
        if (!game->config().backgroundPicture.isNull())
            painter.drawPixmap(r, game->config().backgroundPicture);
    } else {
        if (menuColour.isValid())
            painter.fillRect(r, menuColour);
        if (!menuPixmap.isNull())
            painter.drawPixmap(r, menuPixmap);
        const QFontMetrics headerMetrics(header3Font);
        const int x1 = int((w - 1 - headerMetrics.horizontalAdvance(header3Text)) * 0.5);
        const int y1 = int(headerMetrics.height() + (h - 1) * 0.1);
        painter.setPen(header3Colour);
        painter.setFont(header3Font);
        painter.drawText(x1, y1, header3Text);
        const QFontMetrics todoMetrics(todo3Font);
        const int x2 = int((w - 1 - todoMetrics.horizontalAdvance(todo3Text)) * 0.5);
        const int y2 = int(todoMetrics.height() * 1.1 + y1);
        painter.setPen(todo3Colour);
        painter.setFont(todo3Font);
        painter.drawText(x2, y2, todo3Text);
    }
    if (isSelected() && !group()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
}

void Game3Item::slot_configurator()
{
    const QString current = gameFolder();
    if (current.isEmpty())
        return;
    // The folder is looked up afresh on every call; an empty result leaves the stored one alone
    // and opens no dialog.
    folder = current;
    // A result of 0 is a rejected dialog: the game keeps its loaded config.
    if (execConfigurator(QDir(folder), this) == 0)
        return;
    configuratorAccepted();
    if (game)
        game->reloadConfig();
}

int Game3Item::execConfigurator(const QDir &folder, GraphicsFileItem *item)
{
    Game3Dialog dialog{folder, appwindow::widget()};
    dialog.loadConfig();
    return item ? item->execDialog(&dialog) : prompts::runDialog(&dialog);
}

} // namespace vq

#include "moc_Game3Item.cpp"
