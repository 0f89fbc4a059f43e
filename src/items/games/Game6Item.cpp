/*
 * Ties together the game 6 runtime, its answer box and the page: it draws the tokens the runtime
 * supplies, passes clicks on to it, and carries size and position between the title's row and the
 * config file. takeGeometry brings the file's numbers into the row and the item, while setSize and
 * a mouse release send the item's numbers to the file through saveGeometry. The game pointer stays
 * null until the runtime's constructor returns, so methods that can be reached earlier test it
 * first.
 */
#include "items/games/Game6Item.h"

#include "app/AppWindow.h"
#include "games/game6/Game6Dialog.h"
#include "games/game6/Game6ItemAnimation.h"
#include "games/game6/Game6ItemW.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>

namespace vq {

Game6Item::Game6Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    bgColor = Qt::white;
    // The box first: the runtime's reader places it.
    box = new Game6ItemAnimation(this);
    box->setZValue(zValue() + 1);
    connect(box.data(), &Game6ItemAnimation::moved, this, &Game6Item::on_itemMoved);
    connect(box.data(), &Game6ItemAnimation::clicked, this, &Game6Item::on_submit);
    game = new Game6ItemW(view_, gameFolder(), this);
    setGameWidget(game);
    // Until here setSize does not add a missing geometry element, so merely opening a page leaves
    // such a file without one.
    constructing = false;
}

// The QPointer becomes null once the box is destroyed, and deleting null does nothing, so the box
// is not deleted twice.
Game6Item::~Game6Item()
{
    // The scene may have taken the box down already.
    delete box.data();
}

QVariant Game6Item::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The box follows the item into its new scene. On removal scene() is null and nothing is done;
    // a box that is already in the scene is not added again.
    if (change == QGraphicsItem::ItemSceneHasChanged && scene() && box && box->scene() != scene())
        scene()->addItem(box.data());
    return GameItem::itemChange(change, value);
}

void Game6Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game6Item::slot_configurator()
{
    const QString folder = gameFolder();
    if (folder.isEmpty())
        return;
    Game6Dialog dialog{QDir(folder), appwindow::widget()};
    dialog.loadConfig();
    if (runConfigurator(&dialog)) {
        game->loadConfig();
        game->move(left, top);
        // These are the present values, so setSize finds no resize and updates an existing
        // geometry element but adds none.
        setSize(width, height);
    }
}

void Game6Item::setSize(int w, int h)
{
    // Must be worked out before the base call, which takes over the new size. Negative values
    // count as 0, so a call with -5 on an item of width 0 is no resize.
    const bool resized = std::max(w, 0) != width || std::max(h, 0) != height;
    GameItem::setSize(w, h);
    if (!game)
        return;
    game->setGameSize(width, height);
    // A file without the element gets one only when the author resized.
    saveGeometry(!constructing && resized);
}

void Game6Item::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // Qt delivers the second press of a quick pair as a double click, so it is handed on as a
    // press; otherwise fast clicking would lose every other click.
    if (game)
        game->press(event);
    event->accept();
}

void Game6Item::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class handles the release first, so that the position saved below is the one the
    // item ends up with.
    GameItem::mouseReleaseEvent(event);
    if (!isLocked())
        saveGeometry(true);
}

void Game6Item::on_submit()
{
    if (game)
        game->submit();
}

void Game6Item::on_fix()
{
    if (game)
        game->fix();
}

void Game6Item::setBoxPictures(const QString &neutral, const QString &correct, const QString &wrong, int w, int h)
{
    if (!box)
        return;
    box->setImages(gameFilePath(neutral), gameFilePath(correct), gameFilePath(wrong));
    box->setAnimationSize(w, h);
}

void Game6Item::setBoxState(const QString &state)
{
    if (box)
        box->setState(state);
}

void Game6Item::placeBox(int x, int y)
{
    // In a window the place stored in the file is ignored; placeBoxDefault has no such test.
    if (box && !inWindow)
        box->setPos(x, y);
}

void Game6Item::placeBoxDefault()
{
    // Bottom right corner: an item of 800 by 600 with a box of 100 by 80 puts the box at 700, 520.
    if (box && box->widget())
        box->setPos(width - box->widget()->width(), height - box->widget()->height());
}

void Game6Item::setBorder(int w, const QString &colourName)
{
    borderWidth = w;
    borderColor = QColor();
    borderColor.setNamedColor(colourName);
}

void Game6Item::setColors(const QColor &choice, const QColor &choiceBg, const QColor &hover, const QColor &hoverBg,
                          const QColor &corrected, const QColor &correctedBg)
{
    choiceColor = choice;
    choiceBgColor = choiceBg;
    hoverColor = hover;
    hoverBgColor = hoverBg;
    correctedColor = corrected;
    correctedBgColor = correctedBg;
}

void Game6Item::takeGeometry(int l, int t, int w, int h)
{
    if (l == left && t == top && w == width && h == height)
        return;
    // The row changes only where the title may be written; its setter checks
    // the owner, and the item shows what the row then holds.
    if (!openTitle || !titlecontext::titleWritable() || id <= 0)
        return;
    openTitle->setItemGeometry(id, l, t, w, h);
    // Read back because the setter may have refused: unless the row now holds exactly these
    // numbers, the item keeps its old geometry and stays in step with the title.
    const FileItem stored = VarnelFile::getItem(id);
    if (stored.id != id || stored.left != l || stored.top != t || stored.width != w || stored.height != h)
        return;
    // The fields are set directly; going through setSize would write the geometry back to the file
    // it has just come from.
    left = l;
    top = t;
    width = w;
    height = h;
    setPos(l, t);
}

void Game6Item::paintWidget(QPaintEvent *)
{
    if (!game)
        return;
    QPainter painter(game);
    const int W = game->width();
    const int H = game->height();
    painter.setBrush(bgColor.isValid() ? QBrush(bgColor) : QBrush(Qt::NoBrush));
    if (borderWidth >= 1)
        painter.setPen(QPen(borderColor, borderWidth));
    else
        painter.setPen(Qt::NoPen);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(W - 1, H - 1)));
    if (!bgPixmap.isNull())
        painter.drawPixmap(QRect(0, 0, W, H), bgPixmap);

    const QFont font = game->gameFont();
    painter.setFont(font);
    const QFontMetrics fm(font);
    const int radius = int(fm.height() * 0.2);
    const QColor textColor = game->gameTextColor();
    const QList<Game6Token> tokens = game->currentTokens();
    const bool select = game->gameType() == QLatin1String("select");
    const bool fixMode = game->gameType() == QLatin1String("fix");
    const bool answering = game->isPlaying();
    for (int i = 0; i < tokens.size(); ++i) {
        const Game6Token &token = tokens.at(i);
        // Line breaks and tokens without a place are not drawn, but they still count in i, which
        // is compared with hoveredToken().
        if (token.text == QLatin1String("\n") || token.rect.isNull())
            continue;
        const QRectF r(token.rect.left(), token.rect.top(), token.rect.width(), token.rect.height());
        const bool gap = select && token.active;
        painter.setPen(Qt::NoPen);
        QColor colour = textColor;
        if (answering) {
            // The order sets the precedence: hover wins over the look of a gap, and that over a
            // correction mark.
            if (i == game->hoveredToken()) {
                painter.setBrush(hoverBgColor);
                painter.setPen(QPen(Qt::black, 1));
                painter.drawRoundedRect(r, radius, radius);
                colour = hoverColor;
            } else if (gap) {
                painter.setBrush(choiceBgColor);
                painter.setPen(QPen(Qt::black, 1));
                painter.drawRoundedRect(r, radius, radius);
                colour = choiceColor;
            } else if (fixMode && token.marked) {
                painter.setBrush(correctedBgColor);
                painter.drawRoundedRect(r, radius, radius);
            }
        }
        // Painted over the backgrounds above. A locked token shows its result even while the game
        // is still being played.
        if ((game->isEvaluated() || token.locked) && (gap || (fixMode && token.marked))) {
            painter.setBrush(token.good ? QColor(Qt::green) : QColor(Qt::red));
            painter.drawRoundedRect(r, radius, radius);
        }
        painter.setPen(QPen(colour.isValid() ? colour : QColor(Qt::black), 1));
        QRectF textRect = r;
        // The text is centred in its gap: 60 pixels of text in a gap of 100 move 20 to the right.
        if (gap)
            textRect.moveLeft(r.left() + int((r.width() - fm.horizontalAdvance(token.text)) * 0.5));
        // A marked token that was settled as good shows its first option in place of its own text,
        // and is not struck through below. The test for empty options must stay, as first() needs
        // an element.
        const bool corrected = fixMode && token.locked && token.good && token.marked && !token.options.isEmpty();
        painter.drawText(textRect, 0, corrected ? token.options.first().text : token.text);
        if (fixMode && token.marked && !corrected) {
            // The strike line is a tenth of the font height thick, 3 pixels for a height of 30,
            // and runs through the middle of the token.
            painter.setPen(QPen(correctedColor, int(fm.height() * 0.1)));
            const int y = int(token.rect.top() + token.rect.height() * 0.5);
            painter.drawLine(token.rect.left(), y, token.rect.right(), y);
        }
    }
    if (isSelected() && !group()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(QRect(QPoint(0, 0), QPoint(W - 2, H - 2)));
    }
}

} // namespace vq

#include "moc_Game6Item.cpp"
