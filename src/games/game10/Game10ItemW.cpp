/*
 * Runs the game from its configuration file to the final picture. readXml fills levels, startLevel
 * spreads one level's words into letterList, and layoutLetters gives each letter its cell. Press,
 * drag and release mark a range of indexes in letterList; a right range leaves as a card, a wrong
 * one flashes. Putting a new card down calls checkLevelDone, which stops play when nothing wanted
 * is left, and the next press on the game goes on to the following level. The word number in a
 * letter is also the index of its word and flag in the level.
 */
#include "games/game10/Game10ItemW.h"

#include "app/AppWindow.h"
#include "games/common/GameConfigFile.h"
#include "games/common/GamePicture.h"
#include "games/common/SkipToEndElement.h"
#include "games/game10/Game10ItemProxy.h"
#include "items/games/Game10Item.h"
#include "items/games/GameItemFit.h"
#include "scene/ShownPage.h"
#include "scene/VarnelScene.h"
#include "util/PathConfinement.h"
#include "util/TimeScale.h"

#include <QFile>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QXmlStreamReader>

namespace vq {

namespace {

const char game10wContext[] = "vq::Game10ItemW";

QString game10Attribute(const QXmlStreamAttributes &attrs, const char *name)
{
    return attrs.value(QLatin1String(name)).toString();
}

} // namespace

Game10ItemW::Game10ItemW(QGraphicsView *view_, const QString &folder_, Game10Item *item_)
    : view(view_), folder(folder_), pageItem(item_), configPath(folder_ + QStringLiteral("/game10_config.xml"))
{
    // These defaults must come before loadConfig, which replaces the family and size where the
    // file names them.
    font.setFamily(QStringLiteral("Arial"));
    font.setPixelSize(1000);
    flashTimer.setSingleShot(true);
    flashTimer.setInterval(scaledMs(2000));
    connect(&flashTimer, &QTimer::timeout, this, &Game10ItemW::on_flashEnd);
    loadConfig();
    startLevel(0);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

Game10ItemW::~Game10ItemW()
{
    // Cards live in the scene and not under this widget, so they have to be deleted here.
    clearLevel();
}

QString Game10ItemW::filePath(const QString &name) const
{
    if (name.isEmpty())
        return QString();
    if (pageItem)
        return pageItem->gameFilePath(name);
    return folder.isEmpty() ? QString() : resolveInside(folder, name);
}

// --- the file

void Game10ItemW::loadConfig()
{
    levels.clear();
    QFile file(configPath);
    if (openGameConfig(file, !folder.isEmpty())) {
        QXmlStreamReader reader(&file);
        readXml(reader, QString());
    }
    layoutLetters();
}

void Game10ItemW::reload()
{
    loadConfig();
    if (levels.isEmpty()) {
        // A file without a level leaves nothing to play: the letters and
        // cards of the old file go with it.
        clearLevel();
        current = -1;
        playing = false;
        finished = false;
        flashTimer.stop();
        update();
        return;
    }
    startLevel(0);
}

// A nested call ends at the end tag of its element; the outermost one, with an empty endTag, goes
// on until the document ends or fails to parse.
void Game10ItemW::readXml(QXmlStreamReader &reader, const QString &endTag)
{
    while (true) {
        reader.readNext();
        if (reader.atEnd())
            return;
        if (reader.isEndElement() && reader.name() == endTag)
            return;
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        const QXmlStreamAttributes attrs = reader.attributes();
        if (name == QLatin1String("game")) {
            readGame(reader);
            readXml(reader, name);
        } else if (name == QLatin1String("level") && endTag == QLatin1String("game")) {
            Game10Level level;
            level.layout = game10Attribute(attrs, "layout");
            level.category = game10Attribute(attrs, "category");
            levels.append(level);
            readXml(reader, name);
        } else if (name == QLatin1String("item") && endTag == QLatin1String("level") && !levels.isEmpty()) {
            const QString word = game10Attribute(attrs, "src");
            if (!word.isEmpty()) {
                // Both lists grow together and empty words are left out of both, so a word and its
                // flag share an index. addWord counts the same words, which gives their letters
                // that same number.
                levels.last().words.append(word);
                levels.last().correct.append(game10Attribute(attrs, "correct") == QLatin1String("true"));
            }
            skipToEndElement(reader, name, game10wContext);
        } else {
            skipToEndElement(reader, name, game10wContext);
        }
    }
}

// Attributes the file leaves out keep the value they had. A mode that is no number reads as 0,
// which makes every word wanted.
void Game10ItemW::readGame(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attrs = reader.attributes();
    if (attrs.hasAttribute(QLatin1String("version")))
        version = game10Attribute(attrs, "version").toInt();
    if (attrs.hasAttribute(QLatin1String("mode")))
        mode = game10Attribute(attrs, "mode").toInt();
    if (attrs.hasAttribute(QLatin1String("final_image")))
        finalPicture = loadGamePicture(filePath(game10Attribute(attrs, "final_image")));
    if (attrs.hasAttribute(QLatin1String("font")))
        font.setFamily(game10Attribute(attrs, "font"));
    const int size = game10Attribute(attrs, "font_size").toInt();
    if (size > 0)
        font.setPixelSize(size);
}

// --- levels and letters

void Game10ItemW::startLevel(int n)
{
    if (levels.isEmpty())
        return;
    // With two levels, startLevel(1) plays the second and startLevel(2) sets finished; current
    // then stays 1, so later presses end up there again.
    n = qMax(n, 0);
    if (n < levels.size()) {
        current = n;
        playing = true;
        finished = false;
        // Has to come before addWord, which numbers words from wordCount and appends to
        // letterList.
        clearLevel();
        const Game10Level &level = levels.at(n);
        layout = level.layout;
        for (const QString &word : level.words)
            addWord(word);
        layoutLetters();
        // A level with nothing to find is over as soon as it starts: the
        // next press goes on.
        if (!wantedLetterLeft())
            playing = false;
    } else {
        finished = true;
        playing = false;
    }
    update();
}

void Game10ItemW::clearLevel()
{
    letterList.clear();
    // A card that the scene has already deleted is null here, and deleting null does nothing.
    for (const QPointer<Game10ItemProxy> &card : qAsConst(cardList))
        delete card.data();
    cardList.clear();
    selecting = false;
    selStart = selEnd = -1;
    wordCount = 0;
}

void Game10ItemW::addWord(const QString &word)
{
    if (word.isEmpty())
        return;
    for (const QChar c : word) {
        Game10Letter letter;
        letter.text = QString(c);
        letter.word = wordCount;
        letterList.append(letter);
    }
    ++wordCount;
}

// Measures the block at the unscaled font: the widest word in a column, the sum of the letters in
// a line. In mode 1 a line also counts a space per word; in mode 0 the words run together, so the
// player has to find where they part.
int Game10ItemW::textWidth() const
{
    const QFontMetrics metrics(font);
    const bool column = layout == QLatin1String("column");
    int total = 0;
    int widest = 0;
    int wordWidth = 0;
    int previous = -1;
    for (const Game10Letter &letter : letterList) {
        if (letter.word != previous) {
            widest = qMax(widest, wordWidth);
            wordWidth = 0;
            if (!column && mode == 1)
                total += metrics.horizontalAdvance(QLatin1Char(' '));
            previous = letter.word;
        }
        const int w = metrics.horizontalAdvance(letter.text);
        total += w;
        wordWidth += w;
    }
    // The loop takes in a word's width only when the next word starts, so the last one is still to
    // be counted.
    widest = qMax(widest, wordWidth);
    return column ? widest : total;
}

// Fits the block into 80 percent of the widget and centres it, with one row per word in a column.
// For a widget of 1000 by 500, three rows and a fitted block of 600 by 300, rows are 100 high and
// the first letter starts at (200, 100).
void Game10ItemW::layoutLetters()
{
    const int W = width();
    const int H = height();
    const int p = font.pixelSize();
    const int t = textWidth();
    const bool column = layout == QLatin1String("column");
    const int rows = column && wordCount > 0 ? wordCount : 1;
    const QSize block = scaleSizeToFit(QSize(t, p * rows), QSize(int(W * 0.8), int(H * 0.8)), false);
    const int h = block.height() / rows;
    QFont sized = font;
    sized.setPixelSize(qMax(1, h));
    const QFontMetrics metrics(sized);
    const int left = int((W - block.width()) * 0.5);
    int x = left;
    int y = int((H - block.height()) * 0.5);
    const int s = metrics.horizontalAdvance(QLatin1Char(' '));
    // Starts at 0, the number of a new level's first word, so no row or space is put before it.
    int previous = 0;
    for (Game10Letter &letter : letterList) {
        if (letter.word != previous) {
            if (column) {
                y += h;
                x = left;
            } else if (mode == 1) {
                x += s;
            }
            previous = letter.word;
        }
        const int w = metrics.horizontalAdvance(letter.text);
        letter.cell = QRect(x, y, w, h);
        x += w;
    }
}

void Game10ItemW::resizeGame(int w, int h)
{
    resize(w, h);
    layoutLetters();
}

QPixmap Game10ItemW::levelImage() const
{
    if (current < 0 || current >= levels.size())
        return QPixmap();
    return loadGamePicture(filePath(levels.at(current).category));
}

QList<Game10ItemProxy *> Game10ItemW::cards() const
{
    QList<Game10ItemProxy *> alive;
    for (const QPointer<Game10ItemProxy> &card : cardList) {
        if (card)
            alive.append(card.data());
    }
    return alive;
}

// --- marking

int Game10ItemW::letterAt(const QPointF &pos) const
{
    const QPoint point = pos.toPoint();
    for (int i = 0; i < letterList.size(); ++i) {
        const Game10Letter &letter = letterList.at(i);
        // Letters already sent off are passed over, so a marking cannot start or end on them.
        if (letter.active && letter.cell.contains(point))
            return i;
    }
    return -1;
}

void Game10ItemW::pressAt(QGraphicsSceneMouseEvent *event)
{
    if (!playing) {
        startLevel(current + 1);
        return;
    }
    if (selecting)
        return;
    const int index = letterAt(event->pos());
    if (index < 0)
        return;
    selecting = true;
    selStart = selEnd = index;
    update();
}

void Game10ItemW::dragTo(QGraphicsSceneMouseEvent *event)
{
    if (!selecting || !playing)
        return;
    // Off the letters the end stays on the last one touched, so the marking survives a slip of the
    // mouse.
    const int index = letterAt(event->pos());
    if (index >= 0)
        selEnd = index;
    update();
}

// Letters of one word lie side by side, so the same word at both ends and another just outside
// mean exactly one whole word. For ab and cd the letters carry 0, 0, 1, 1: marking indexes 2 to 3
// passes, 1 to 2 spans two words, and 2 alone leaves out letter 3.
bool Game10ItemW::isRightMarking(int first, int last) const
{
    const int w = letterList.at(first).word;
    if (w < 0 || letterList.at(last).word != w)
        return false;
    if (first > 0 && letterList.at(first - 1).word == w)
        return false;
    if (last + 1 < letterList.size() && letterList.at(last + 1).word == w)
        return false;
    if (mode != 0) {
        if (current < 0 || current >= levels.size())
            return false;
        const QList<bool> &flags = levels.at(current).correct;
        if (w >= flags.size() || !flags.at(w))
            return false;
    }
    return true;
}

void Game10ItemW::releaseAt(QGraphicsSceneMouseEvent *event)
{
    if (!selecting || !playing)
        return;
    const int first = selectionFirst();
    const int last = selectionLast();
    // The range is checked first because isRightMarking indexes the list without checking it.
    if (first >= 0 && last < letterList.size() && isRightMarking(first, last))
        sendOffWord(first, last, event->pos());
    else
        flashWrong(first, last);
    selecting = false;
    selStart = selEnd = -1;
    update();
}

void Game10ItemW::sendOffWord(int first, int last, const QPointF &releasePos)
{
    QString word;
    for (int i = first; i <= last; ++i) {
        Game10Letter &letter = letterList[i];
        if (!letter.active)
            continue;
        word += letter.text;
        letter.active = false;
        letter.word = -1;
    }
    QFont cardFont = font;
    cardFont.setPixelSize(qMax(1, int(letterList.at(first).cell.height() * 0.8)));
    const QFontMetrics metrics(cardFont);
    const int cardH = int(metrics.height() * 1.2);
    // The card draws the word in the default family, larger than the
    // letters: it is at least as wide as that word needs.
    const int cardW = qMax(metrics.horizontalAdvance(word + QStringLiteral("  ")),
                           Game10ItemProxy::widthFor(word, cardH));
    auto *card = new Game10ItemProxy(this);
    // The card goes to the scene that shows this game (the page, or the
    // full-screen game window).
    QGraphicsScene *scene = pageItem ? pageItem->scene() : nullptr;
    if (!scene && appwindow::exists())
        scene = shownpage::varnelScene();
    if (scene)
        scene->addItem(card);
    card->setCardSize(cardW, cardH);
    // The release point falls at nine tenths of the card, the same point that attachToCursor gets,
    // so the card does not start with a jump. A card of 200 by 100 released at (500, 300) gets its
    // corner at (320, 210) and hangs from (180, 90).
    const QPointF corner(int(releasePos.x() - 0.9 * cardW), int(releasePos.y() - 0.9 * cardH));
    card->setPos(pageItem ? pageItem->mapToScene(corner) : mapToParent(corner.toPoint()));
    card->setZValue((pageItem ? pageItem->zValue() : 0) + 1);
    card->setText(word);
    card->setVisible(true);
    card->attachToCursor(int(0.9 * cardW), int(0.9 * cardH));
    cardList.append(card);
}

void Game10ItemW::flashWrong(int first, int last)
{
    // Starting a running timer restarts it, and letters outside the new range are cleared below,
    // so a second wrong marking replaces the first and flashes for its full time.
    flashTimer.start();
    for (int i = 0; i < letterList.size(); ++i) {
        Game10Letter &letter = letterList[i];
        if (letter.active)
            letter.color = i >= first && i <= last ? QColor(Qt::red) : QColor(Qt::transparent);
    }
}

void Game10ItemW::on_flashEnd()
{
    for (Game10Letter &letter : letterList)
        letter.color = Qt::transparent;
    update();
}

// In mode 0 any letter still there is wanted; in mode 1 only those of a word flagged correct are,
// so the other words may stay.
bool Game10ItemW::wantedLetterLeft() const
{
    for (const Game10Letter &letter : letterList) {
        if (!letter.active)
            continue;
        if (mode != 1)
            return true;
        if (current >= 0 && current < levels.size()) {
            const QList<bool> &flags = levels.at(current).correct;
            if (letter.word >= 0 && letter.word < flags.size() && flags.at(letter.word))
                return true;
        }
    }
    return false;
}

// Runs inside the press handler of a card, so it must not delete cards; they stay until the next
// startLevel clears them.
void Game10ItemW::checkLevelDone()
{
    if (wantedLetterLeft())
        return;
    playing = false;
    flashTimer.stop();
    update();
}

void Game10ItemW::paintEvent(QPaintEvent *event)
{
    // The page item does the drawing; without one nothing is painted.
    if (pageItem)
        pageItem->paintWidget(event);
}

} // namespace vq

#include "moc_Game10ItemW.cpp"
