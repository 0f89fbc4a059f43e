// The caterpillar game's turns: the choice of a turn, the parts placed on
// free cells, eating them in order, the hints, the win parade, the loss and
// the restart.

#include "games/game1/Game1ItemW.h"

#include "games/common/GamePicture.h"
#include "games/game1/Game1BoardItem.h"
#include "games/game1/Game1ItemHead.h"
#include "games/game1/Game1Segment.h"
#include "items/games/Game1Item.h"

#include <QFontMetrics>
#include <QRandomGenerator>
#include <QTimer>
#include <QtGlobal>

namespace vq {

QString Game1ItemW::filePath(const QString &name) const
{
    // Every file the game names goes through the item's confinement; with
    // no item, or a name that leaves the title, it is missing.
    return item ? item->gameFilePath(name) : QString();
}

QPixmap Game1ItemW::loadPicture(const QString &name) const
{
    return loadGamePicture(filePath(name));
}

void Game1ItemW::playSound(const QString &name)
{
    if (!name.isEmpty() && item)
        item->playSound(name, false);
}

bool Game1ItemW::isBlankPart(const Game1Choice &choice, int index)
{
    return choice.type == QLatin1String("text") && choice.partValue(index) == QLatin1String(" ");
}

int Game1ItemW::wordLength(int start) const
{
    const Game1Choice *choice = currentChoice();
    if (!choice)
        return 0;
    const int count = choice->partCount();
    if (choice->type != QLatin1String("text") || !wordMode)
        return count;
    int end = qMax(start, 0);
    while (end < count && !isBlankPart(*choice, end))
        ++end;
    return end - qMax(start, 0);
}

int Game1ItemW::freeCellCount() const
{
    int free = 0;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            if (!caterpillar->covers(boardLeft + c * cellWidth, boardTop + r * cellHeight))
                ++free;
    return free;
}

int Game1ItemW::placedParts(const Game1Choice &choice)
{
    int placed = 0;
    for (int i = 0; i < choice.partCount(); ++i)
        if (!isBlankPart(choice, i))
            ++placed;
    return placed;
}

bool Game1ItemW::choiceFits(const Game1Choice &choice) const
{
    const int placed = placedParts(choice);
    // A choice with nothing to place could never be played.
    return placed > 0 && placed <= freeCellCount();
}

void Game1ItemW::newTurn()
{
    currentIndex = -1;
    if (choices.isEmpty())
        return;
    const int count = choices.size();
    // A choice whose parts the board cannot hold is passed over; when none
    // fits, the turn has no choice.
    if (inOrder) {
        for (int tried = 0; tried < count; ++tried) {
            choiceNumber = choiceNumber < count ? choiceNumber + 1 : 1;
            if (choiceFits(choices.at(choiceNumber - 1))) {
                currentIndex = choiceNumber - 1;
                break;
            }
        }
    } else {
        QList<int> fitting;
        for (int i = 0; i < count; ++i)
            if (choiceFits(choices.at(i)))
                fitting.append(i);
        if (!fitting.isEmpty()) {
            choiceNumber = fitting.at(QRandomGenerator::global()->bounded(fitting.size()));
            currentIndex = choiceNumber;
        }
    }
    clearBoard();
    headerPictures.clear();
    const Game1Choice *choice = currentChoice();
    if (!choice)
        return;
    if (caterpillar->isGrow() || initialLength >= choice->partCount())
        caterpillar->setLength(initialLength);
    else
        caterpillar->setLength(wordLength(0));
    partIndex = 0;
    fitTextFont();
    for (int i = 0; i < choice->partCount(); ++i)
        placePart(i);
    passBlanks();
    hintTimer->stop();
    if (hintType != QLatin1String("off")) {
        slot_playHint();
        if (hintDelay > 0)
            hintTimer->start(hintDelay * 1000);
    }
    QString header = choice->header;
    bool pictures = choice->headerImage;
    if (header.isEmpty()) {
        header = choice->text;
        pictures = choice->type == QLatin1String("image");
    }
    if (pictures && item && item->headerHeight() > 0) {
        for (const QString &piece : header.split(QStringLiteral("//")))
            headerPictures.append(loadPicture(piece));
    }
}

void Game1ItemW::placePart(int index)
{
    const Game1Choice *choice = currentChoice();
    if (!choice || index < 0 || index >= choice->partCount() || isBlankPart(*choice, index))
        return;
    const QString value = choice->partValue(index);
    if (choice->type == QLatin1String("text") || choice->type == QLatin1String("image"))
        placeItem(choice->type, value);
}

// The parts to eat move past the blanks between words: in word mode the
// body starts the next word, otherwise a gap segment stands for the blank.
void Game1ItemW::passBlanks()
{
    const Game1Choice *choice = currentChoice();
    if (!choice)
        return;
    while (partIndex < choice->partCount() && isBlankPart(*choice, partIndex)) {
        if (wordMode) {
            caterpillar->clearLetters();
            caterpillar->setLength(wordLength(partIndex + 1));
        } else {
            const int empty = caterpillar->firstEmptySegment();
            Game1Segment *gap = empty < 0 ? caterpillar->appendSegment() : caterpillar->segments().at(empty);
            gap->setPixmap(QPixmap());
        }
        eaten.append(QPixmap());
        ++partIndex;
    }
}

int Game1ItemW::headCell() const
{
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            if (qRound(caterpillar->x()) == boardLeft + c * cellWidth
                && qRound(caterpillar->y()) == boardTop + r * cellHeight)
                return r * columns + c;
    return -1;
}

QList<int> Game1ItemW::cellNeighbours(int cell) const
{
    const int c = cell % columns;
    const int r = cell / columns;
    QList<int> next;
    const auto add = [&](int nc, int nr) {
        // Over a wrapping board the caterpillar comes in on the other side.
        if (caterpillar->isWrap()) {
            nc = (nc + columns) % columns;
            nr = (nr + rows) % rows;
        }
        const int n = nr * columns + nc;
        if (nc >= 0 && nr >= 0 && nc < columns && nr < rows && n != cell && !next.contains(n))
            next.append(n);
    };
    add(c + 1, r);
    add(c, r + 1);
    add(c - 1, r);
    add(c, r - 1);
    return next;
}

// Whether an item in the cell still lets the caterpillar eat every part in
// its order: each item lies beside the room it crawls in from its head, on
// two sides, as it cannot turn back and so leaves an item by another cell
// than the one it came from; the last part needs only the way in.
bool Game1ItemW::leavesPartsReachable(QVector<bool> items, int cell, bool last) const
{
    const int start = headCell();
    if (start < 0)
        return true;
    items[cell] = true;
    QVector<bool> room(items.size(), false);
    QList<int> queue{start};
    room[start] = true;
    while (!queue.isEmpty()) {
        for (int next : cellNeighbours(queue.takeFirst())) {
            if (!items.at(next) && !room.at(next)) {
                room[next] = true;
                queue.append(next);
            }
        }
    }
    for (int at = 0; at < items.size(); ++at) {
        if (!items.at(at))
            continue;
        int sides = 0;
        for (int next : cellNeighbours(at))
            sides += room.at(next) ? 1 : 0;
        if (sides < ((at == cell && last) ? 1 : 2))
            return false;
    }
    return true;
}

Game1BoardItem *Game1ItemW::placeItem(const QString &type, const QString &value)
{
    if (columns <= 0 || rows <= 0)
        return nullptr;
    // Uniformly among the free cells (neither on an item nor under the
    // caterpillar) that leave every part reachable; a board too crowded for
    // that takes any free cell, a full board nothing.
    QVector<bool> items(columns * rows, false);
    QList<int> free;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const int x = boardLeft + c * cellWidth;
            const int y = boardTop + r * cellHeight;
            bool taken = false;
            for (const Game1BoardItem *other : board)
                taken = taken || other->hitRect().contains(x, y);
            items[r * columns + c] = taken;
            if (!taken && !caterpillar->covers(x, y))
                free.append(r * columns + c);
        }
    }
    if (free.isEmpty())
        return nullptr;
    const bool last = !currentChoice() || board.size() + 1 >= placedParts(*currentChoice());
    QList<int> reachable;
    for (int cell : free)
        if (leavesPartsReachable(items, cell, last))
            reachable.append(cell);
    const QList<int> &from = reachable.isEmpty() ? free : reachable;
    const int cell = from.at(QRandomGenerator::global()->bounded(from.size()));
    const QPoint at(boardLeft + cell % columns * cellWidth, boardTop + cell / columns * cellHeight);
    Game1BoardItem *placed = nullptr;
    if (type == QLatin1String("text"))
        placed = new Game1BoardItem(value, type, textColour, textFont);
    else if (type == QLatin1String("image"))
        placed = new Game1BoardItem(filePath(value), type, Qt::white, QFont(QStringLiteral("Sans")));
    if (!placed)
        return nullptr;
    placed->setPos(at.x(), at.y());
    placed->setSize(caterpillar->cellWidth(), caterpillar->cellHeight());
    board.append(placed);
    return placed;
}

void Game1ItemW::fitTextFont()
{
    if (cellWidth < 1 || cellHeight < 1)
        return;
    textFont.setPixelSize(cellHeight);
    const QFontMetrics metrics(textFont);
    int widest = cellWidth;
    if (const Game1Choice *choice = currentChoice())
        for (const QString &part : choice->parts)
            widest = qMax(widest, metrics.horizontalAdvance(part));
    textFont.setPixelSize(qMax(int(double(cellHeight) / widest * cellHeight * 0.85), 1));
}

void Game1ItemW::eat(Game1BoardItem *boardItem, Game1Segment *segment)
{
    const Game1Choice *choice = currentChoice();
    if (!choice || !boardItem)
        return;
    QString expected = choice->partValue(partIndex);
    if (boardItem->type() == QLatin1String("image"))
        expected = filePath(expected);
    board.removeOne(boardItem);
    if (boardItem->value() != expected || partIndex >= choice->partCount()) {
        delete boardItem;
        playSound(wrongSound);
        turnLost();
        return;
    }
    if (segment)
        segment->setPixmap(boardItem->pixmap());
    eaten.append(boardItem->pixmap());
    delete boardItem;
    ++partIndex;
    passBlanks();
    const QString next = choice->partSound(partIndex);
    playSound(next.isEmpty() ? correctSound : next);
    if (board.isEmpty() || partIndex >= choice->partCount())
        turnWon();
}

void Game1ItemW::collided()
{
    playSound(collisionSound);
    turnLost();
}

void Game1ItemW::clearBoard()
{
    qDeleteAll(board);
    board.clear();
}

void Game1ItemW::turnWon()
{
    clearBoard();
    if (!winPicture.isEmpty())
        finalPicture = loadPicture(winPicture);
    finalMessage = winText;
    const int cw = caterpillar->cellWidth();
    const int across = cw > 0 ? width() / cw : 0;
    restartTimer->start((across + eaten.size() + 2) * 500);
    // The parade: the caterpillar enters from the right with what it ate.
    caterpillar->setAlive(false);
    caterpillar->setInterval(500);
    caterpillar->moveTo(width(), cellHeight);
    caterpillar->setDirection(-1, 0);
    caterpillar->dropBody();
    caterpillar->setWrap(false);
    for (const QPixmap &picture : eaten)
        caterpillar->appendSegment()->setPixmap(picture);
    update();
}

void Game1ItemW::turnLost()
{
    clearBoard();
    if (inOrder && choiceNumber > 0)
        --choiceNumber;
    if (!lossPicture.isEmpty())
        finalPicture = loadPicture(lossPicture);
    finalMessage = lossText;
    if (finalPicture.isNull() && finalMessage.isEmpty())
        slot_restart();
    else
        caterpillar->setAlive(false);
    update();
}

void Game1ItemW::slot_playHint()
{
    const Game1Choice *choice = currentChoice();
    if (!choice)
        return;
    if (hintType == QLatin1String("item"))
        playSound(choice->sound);
    else if (hintType == QLatin1String("part"))
        playSound(choice->partSound(partIndex));
}

void Game1ItemW::slot_restart()
{
    caterpillar->setDirection(0, 0);
    caterpillar->moveTo(boardLeft + left, boardTop + top);
    caterpillar->clearLetters();
    caterpillar->setAlive(true);
    applySpeed();
    restartTimer->stop();
    finalPicture = QPixmap();
    finalMessage.clear();
    eaten.clear();
    newTurn();
    update();
}

} // namespace vq
