/*
 * Plays the game from its configuration file: reading fills the levels, boxes and pictures, and
 * mouse presses then lead from level to level. choices holds just the levels still to come, since
 * nextLevel takes each one out, and restart reads the file again. Four flags steer the presses:
 * started after the first level is presented, waiting while no answer is expected, overlay while a
 * hint or the final picture covers the cards, and finished once no level is left. Timers drive the
 * movement, the feedback picture and the memory sounds.
 */
#include "games/game5/Game5ItemW.h"

#include "games/common/GameConfigFile.h"
#include "games/common/GamePicture.h"
#include "games/common/SkipToEndElement.h"
#include "items/games/Game5Item.h"
#include "items/games/GameItemFit.h"
#include "util/PathConfinement.h"
#include "util/TimeScale.h"

#include <QFile>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QXmlStreamReader>

namespace vq {

namespace {

const char game5Context[] = "vq::Game5ItemW";

// The random source of the levels: a non-negative integer; never seeded here.
int game5Random()
{
    // The mask clears the sign bit, so that game5Random() % n lies between 0 and n - 1 and can
    // serve as an index.
    return int(QRandomGenerator::global()->generate() & 0x7fffffff);
}

// Missing or non-numeric text gives 0, which readSpeaker and readResponse take as "no size given".
int game5Int(const QXmlStreamAttributes &attrs, const char *name)
{
    bool ok = false;
    const int n = attrs.value(QLatin1String(name)).toString().toInt(&ok);
    return ok ? n : 0;
}

bool game5Flag(const QXmlStreamAttributes &attrs, const char *name)
{
    return attrs.value(QLatin1String(name)) == QLatin1String("true");
}

QString game5Text(const QXmlStreamAttributes &attrs, const char *name)
{
    return attrs.value(QLatin1String(name)).toString();
}

QColor game5Colour(const QString &name)
{
    QColor c;
    if (!name.isEmpty())
        c.setNamedColor(name);
    return c;
}

// The text and the correct mark are left out, so two cards that differ in those alone count as one
// in the pool of prepareChoices.
bool game5SameCard(const Game5ChoiceItem &a, const Game5ChoiceItem &b)
{
    return a.hint == b.hint && a.src == b.src;
}

template <typename T>
void game5Shuffle(QList<T> &list)
{
    // Walks from the end and swaps each entry with one at 0 to n, itself included, which gives
    // every order the same chance apart from the tiny bias of the modulo. An empty list or a
    // single entry never enters the loop.
    for (int n = list.size() - 1; n >= 1; --n)
        list.swapItemsAt(n, game5Random() % (n + 1));
}

} // namespace

Game5ItemW::Game5ItemW(const QString &folder_, Game5Item *gameItem_)
    : QWidget(nullptr), folder(folder_), gameItem(gameItem_)
{
    font.setPixelSize(50);
    // Must be set before loadConfig() below, which opens this path.
    configPath = folder + QStringLiteral("/game5_config.xml");
    connect(&stepTimer, &QTimer::timeout, this, &Game5ItemW::on_step);
    connect(&feedbackTimer, &QTimer::timeout, this, &Game5ItemW::on_feedbackEnd);
    connect(&memorySoundTimer, &QTimer::timeout, this, &Game5ItemW::on_memorySound);
    stepTimer.start(scaledMs(16));
    feedbackTimer.setInterval(scaledMs(3000));
    // Single shot: each start shows the feedback picture for one interval, and a start while it is
    // running begins the interval anew.
    feedbackTimer.setSingleShot(true);
    memorySoundTimer.setInterval(scaledMs(100));
    loadConfig();
    setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,0)"));
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

Game5ItemW::~Game5ItemW()
{
    clearCards();
}

QString Game5ItemW::filePath(const QString &name) const
{
    // An empty name gives an empty path, not the folder itself. Without a game item and without a
    // folder the result is empty as well.
    if (name.isEmpty())
        return QString();
    // Every file the configuration names stays inside the title.
    if (gameItem)
        return gameItem->gameFilePath(name);
    return folder.isEmpty() ? QString() : resolveInside(folder, name);
}

QPixmap Game5ItemW::loadPicture(const QString &name) const
{
    return loadGamePicture(filePath(name));
}

// --- configuration

void Game5ItemW::loadConfig()
{
    QFile file(configPath);
    // If the file cannot be opened, the levels, boxes and flags stay as they were.
    if (!openGameConfig(file, !folder.isEmpty()))
        return;
    choices.clear();
    boxes.clear();
    QXmlStreamReader reader(&file);
    readConfig(reader, QString());
    // Needs the complete file: minAnswers comes from the game element, and the pool is gathered
    // from all levels.
    prepareChoices();
    current = Game5Choice();
    // No answer is taken before the first level; since started is false too, a press on the
    // speaker is what begins the game.
    waiting = true;
    finished = false;
}

// Handles the children of parentName and returns at its end tag, calling itself for the nested
// containers. The outermost call has an empty parentName and runs to the end of the file. An
// element under a parent it does not belong to falls to the last branch and is skipped.
void Game5ItemW::readConfig(QXmlStreamReader &reader, const QString &parentName)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.atEnd())
            return;
        if (reader.isEndElement() && !parentName.isEmpty() && reader.name() == parentName)
            return;
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        const QXmlStreamAttributes attrs = reader.attributes();
        if (name == QLatin1String("game")) {
            readGame(reader);
            readConfig(reader, name);
        } else if (name == QLatin1String("header-widget") && parentName == QLatin1String("game")) {
            if (gameItem)
                gameItem->readHeaderWidget(reader);
            else
                skipToEndElement(reader, name, game5Context);
        } else if (name == QLatin1String("graphics") && parentName == QLatin1String("game")) {
            readGraphics(reader);
            readConfig(reader, name);
        } else if (name == QLatin1String("speaker") && parentName == QLatin1String("graphics")) {
            readSpeaker(reader);
            skipToEndElement(reader, name, game5Context);
        } else if (name == QLatin1String("response") && parentName == QLatin1String("graphics")) {
            readResponse(reader);
            skipToEndElement(reader, name, game5Context);
        } else if (name == QLatin1String("continue") && parentName == QLatin1String("graphics")) {
            continuePixmap = loadPicture(game5Text(attrs, "src"));
            continueSize = QSize(game5Int(attrs, "width"), game5Int(attrs, "height"));
            skipToEndElement(reader, name, game5Context);
        } else if (name == QLatin1String("box") && parentName == QLatin1String("graphics")) {
            Game5Box box;
            box.icon = game5Text(attrs, "icon");
            box.color = game5Colour(game5Text(attrs, "color"));
            box.background = game5Text(attrs, "background");
            boxes.append(box);
            skipToEndElement(reader, name, game5Context);
        } else if (name == QLatin1String("choices")) {
            readConfig(reader, name);
        } else if (name == QLatin1String("choice") && parentName == QLatin1String("choices")) {
            Game5Choice choice;
            choice.type = game5Text(attrs, "type");
            choice.hintType = game5Text(attrs, "hint_type");
            choice.text = game5Text(attrs, "text");
            // Appended before the nested call, so that each item read there finds its level as
            // choices.last().
            choices.append(choice);
            readConfig(reader, name);
        } else if (name == QLatin1String("item") && parentName == QLatin1String("choice") && !choices.isEmpty()) {
            Game5ChoiceItem entry;
            entry.correct = game5Flag(attrs, "correct");
            entry.hint = game5Text(attrs, "hint");
            entry.src = game5Text(attrs, "src");
            entry.text = game5Text(attrs, "text");
            Game5Choice &last = choices.last();
            last.items.append(entry);
            // One card marked correct is enough to stop nextLevel from choosing the correct card
            // at random for this level.
            if (entry.correct && last.randomCorrect)
                last.randomCorrect = false;
            skipToEndElement(reader, name, game5Context);
        } else {
            skipToEndElement(reader, name, game5Context);
        }
    }
}

void Game5ItemW::readGame(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attrs = reader.attributes();
    mode = game5Text(attrs, "type");
    if (gameItem)
        gameItem->setBackground(game5Text(attrs, "background_color"), game5Text(attrs, "background"));
    font.setFamily(game5Text(attrs, "font"));
    fontColor = game5Colour(game5Text(attrs, "font_color"));
    if (gameItem)
        gameItem->setGameFont(font);
    random = game5Flag(attrs, "random");
    // A file without this attribute keeps the present value, whereas a missing random reads as
    // false.
    if (attrs.hasAttribute(QLatin1String("keep_cards")))
        keepCards = game5Flag(attrs, "keep_cards");
    minAnswers = game5Int(attrs, "min_answers");
}

void Game5ItemW::readGraphics(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attrs = reader.attributes();
    iconSize = game5Int(attrs, "icon_size");
    iconAlign = game5Text(attrs, "icon_align");
    showIcons = game5Flag(attrs, "show_icons");
    style = game5Text(attrs, "style");
    align = game5Text(attrs, "align");
    finalPixmap = loadPicture(game5Text(attrs, "final_image"));
}

void Game5ItemW::readSpeaker(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attrs = reader.attributes();
    QPixmap picture = loadPicture(game5Text(attrs, "src"));
    // A speaker without a loadable picture gets the built-in one, so there is something to press.
    if (picture.isNull())
        picture = QPixmap(QStringLiteral(":/general/resources/images/audio.png"));
    speaker.setPixmap(picture);
    if (attrs.hasAttribute(QLatin1String("halign")))
        speaker.halign = game5Text(attrs, "halign");
    if (attrs.hasAttribute(QLatin1String("valign")))
        speaker.valign = game5Text(attrs, "valign");
    // A size of 0, as the configurator writes a new game, counts as absent.
    int w = game5Int(attrs, "width");
    int h = game5Int(attrs, "height");
    if (w <= 0)
        w = int(0.1 * width());
    if (h <= 0)
        h = int(0.9 * height());
    // The box starts 5 % in from the left and top. In a widget of 1000 by 800 with no size given
    // it is 100 by 720 at 50, 40, and the picture is centred inside it.
    speaker.fitInto(QRect(int(0.05 * width()), int(0.05 * height()), w, h));
    placeElements();
}

void Game5ItemW::readResponse(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attrs = reader.attributes();
    correctPixmap = loadPicture(game5Text(attrs, "correct"));
    if (correctPixmap.isNull())
        correctPixmap = QPixmap(QStringLiteral(":/test/resources/images/right2.png"));
    wrongPixmap = loadPicture(game5Text(attrs, "wrong"));
    if (wrongPixmap.isNull())
        wrongPixmap = QPixmap(QStringLiteral(":/test/resources/images/wrong.png"));
    if (attrs.hasAttribute(QLatin1String("halign")))
        responseHAlign = game5Text(attrs, "halign");
    if (attrs.hasAttribute(QLatin1String("valign")))
        responseVAlign = game5Text(attrs, "valign");
    // If either side is 0 or less, the size of the correct picture is used for both. That picture
    // has to be loaded first, as it is above.
    QSize size(game5Int(attrs, "width"), game5Int(attrs, "height"));
    // A response of 0 by 0 (a new game's) shows its picture at its own size.
    if (size.width() <= 0 || size.height() <= 0)
        size = correctPixmap.size();
    responseRect = QRect(int(0.05 * width()), int(0.05 * height()), size.width(), size.height());
}

// Tops up each level to minAnswers cards with cards from the other levels. Nothing is added when
// the cards are to be kept as written or when fewer than two answers are asked for.
void Game5ItemW::prepareChoices()
{
    if (keepCards || minAnswers < 2)
        return;
    // The random correct card is settled before the topping up. Left to nextLevel, the draw could
    // fall on a borrowed card, whose hint does not belong to this level.
    for (Game5Choice &choice : choices) {
        if (choice.randomCorrect && !choice.items.isEmpty()) {
            choice.items[game5Random() % choice.items.size()].correct = true;
            choice.randomCorrect = false;
        }
    }
    QList<Game5ChoiceItem> pool;
    for (const Game5Choice &choice : choices)
        for (Game5ChoiceItem entry : choice.items) {
            // entry is a copy, so clearing the mark does not touch the level itself, yet a
            // borrowed card can never count as correct.
            entry.correct = false;
            bool known = false;
            for (const Game5ChoiceItem &p : pool)
                known = known || game5SameCard(p, entry);
            if (!known)
                pool.append(entry);
        }
    if (pool.isEmpty())
        return;
    for (Game5Choice &choice : choices) {
        QList<Game5ChoiceItem> copy = pool;
        // Cards are drawn without putting them back, so the loop ends even if the pool is too
        // small. With minAnswers 4, a level of two cards and a pool of three different ones
        // including those two, the level ends with three.
        while (choice.items.size() < minAnswers && !copy.isEmpty()) {
            const int r = game5Random() % copy.size();
            bool held = false;
            for (const Game5ChoiceItem &entry : choice.items)
                held = held || game5SameCard(entry, copy.at(r));
            if (!held)
                choice.items.append(copy.at(r));
            copy.removeAt(r);
        }
    }
}

// --- levels

void Game5ItemW::nextLevel()
{
    // No level is left: the overlay goes up, and the next press finds finished set and restarts
    // the game.
    if (choices.isEmpty()) {
        overlay = true;
        finished = true;
        return;
    }
    const int index = random ? game5Random() % choices.size() : 0;
    // Taking the level out of the list keeps it from coming up twice; without random, index 0
    // gives the file's order.
    current = choices.takeAt(index);
    if (!keepCards)
        game5Shuffle(current.items);
    memoryIndex = 0;
    if (mode == QLatin1String("memory")) {
        // Shuffled apart from the cards, so the order of the sounds does not give away the places
        // of the cards.
        memoryOrder = current.items;
        game5Shuffle(memoryOrder);
    }
    speaker.sound.clear();
    waiting = false;
    // Without this return the modulo below would divide by zero.
    if (current.items.isEmpty())
        return;
    const int r = game5Random() % current.items.size();
    for (int i = 0; i < current.items.size(); ++i) {
        Game5ChoiceItem &entry = current.items[i];
        // Overwrites every mark, so exactly one card is correct. Without randomCorrect the marks
        // from the file stand, r goes unused, and of several correct cards the last one supplies
        // the sound and the text.
        if (current.randomCorrect)
            entry.correct = (i == r);
        if (entry.correct) {
            speaker.sound = entry.hint;
            // The card's own text takes precedence over the level's. A '#' stands for a line
            // break, so "one#two" is shown on two lines.
            QString text = entry.text.isEmpty() ? current.text : entry.text;
            text.replace(QLatin1Char('#'), QLatin1Char('\n'));
            speaker.text = text;
        }
    }
}

void Game5ItemW::presentLevel()
{
    if (mode == QLatin1String("memory")) {
        // While the sequence is still playing, another press on the speaker does not start it
        // over.
        if (!memorySoundTimer.isActive()) {
            soundQueue.clear();
            for (const Game5ChoiceItem &entry : memoryOrder)
                soundQueue << entry.hint;
            memorySoundTimer.start();
        }
    } else if (current.hintType != QLatin1String("images")) {
        // An empty hint type is a sound, as the configurator means it.
        if (gameItem)
            gameItem->playSound(speaker.sound, false);
        hintPixmap = QPixmap();
    } else {
        hintPixmap = loadPicture(speaker.sound);
    }
    if (!started) {
        layoutCards(current);
        // From now on a press anywhere leads on from a solved level; before that it has to hit the
        // speaker.
        started = true;
    }
    hintText = speaker.text;
    // A hint picture or text covers the cards, and the next press merely closes it.
    if (!hintPixmap.isNull() || !hintText.isEmpty())
        overlay = true;
}

// Returns true only when the answer completes the level. In memory mode a right card in the middle
// of the sequence returns false just like a wrong one, so the caller must not read false as
// "wrong".
bool Game5ItemW::checkAnswer(const Game5ChoiceItem &answer)
{
    if (waiting)
        return false;
    if (mode != QLatin1String("memory")) {
        if (answer.correct) {
            feedbackPixmap = correctPixmap;
            feedbackTimer.start();
            waiting = true;
            return true;
        }
        feedbackPixmap = wrongPixmap;
        feedbackTimer.start();
        return false;
    }
    // Keeps at() below within the list, also for a level without cards.
    if (memoryIndex >= memoryOrder.size())
        return false;
    // Hints are compared, not cards, so two cards with the same hint can stand in for each other.
    if (answer.hint == memoryOrder.at(memoryIndex).hint) {
        ++memoryIndex;
        if (memoryIndex >= memoryOrder.size()) {
            feedbackPixmap = correctPixmap;
            feedbackTimer.start();
            // Blocks further answers until advance() has set up the next level.
            waiting = true;
            return true;
        }
        return false;
    }
    feedbackPixmap = wrongPixmap;
    for (Game5Card &card : cards)
        card.used = false;
    feedbackTimer.start();
    return false;
}

void Game5ItemW::advance()
{
    // Removes the feedback of the last level at once, without waiting for its timer. nextLevel()
    // then has to come before the other two calls, which use the current level and the speaker's
    // sound and text that it sets.
    on_feedbackEnd();
    nextLevel();
    if (finished)
        return;
    layoutCards(current);
    presentLevel();
}

void Game5ItemW::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->localPos().toPoint();
    // An overlay swallows the press, so nothing lying beneath it is triggered by the same click.
    if (overlay) {
        if (finished)
            restart();
        overlay = false;
        hintPixmap = QPixmap();
        hintText.clear();
        return;
    }
    if (!waiting) {
        for (int i = 0; i < cards.size(); ++i) {
            Game5Card &card = cards[i];
            if (card.used || !card.rect.contains(p))
                continue;
            if (checkAnswer(card.item)) {
                const QSize size = scaleSizeToFit(card.rect.size(), QSize(int(areaWidth), int(areaHeight)), true);
                // Centres the enlarged card in the card area: 200 wide in an area 600 wide that
                // starts at 100 gives a left edge of 300.
                card.target = QRect(int((areaWidth - size.width()) * 0.5 + areaLeft),
                                    int((areaHeight - size.height()) * 0.5 + areaTop), size.width(), size.height());
                card.moving = true;
                const Game5Card right = card;
                // The right card alone remains and moves to its target. card refers into the list
                // replaced here, so it must not be used after this line.
                cards = {right};
            } else {
                // Also reached by a right card in the middle of a memory sequence, which is
                // thereby used up.
                card.greyOut();
                card.used = true;
            }
            return;
        }
        // Moves on without an answer, as this is tested while the level is still open.
        if (continueRect.contains(p)) {
            advance();
            return;
        }
    } else if (started) {
        advance();
        return;
    }
    if (speaker.rect.contains(p)) {
        // A waiting game that has started has already returned above, so this advance() begins the
        // first level. Otherwise the press repeats the hint.
        if (waiting)
            advance();
        else
            presentLevel();
    } else if (!started || waiting) {
        speaker.startPulse();
    }
}

void Game5ItemW::on_step()
{
    for (Game5Card &card : cards)
        if (card.moving)
            card.step();
    // Repaints on every tick, even with no card moving; the speaker's pulse changes its scale
    // without asking for a repaint itself.
    repaint();
}

void Game5ItemW::on_feedbackEnd()
{
    feedbackPixmap = QPixmap();
}

void Game5ItemW::on_memorySound()
{
    if (soundQueue.isEmpty()) {
        memorySoundTimer.stop();
        return;
    }
    // Looks again on the next tick while a sound is playing, so the sounds follow one another.
    // Without a game item the queue simply empties, one entry per tick.
    if (gameItem && gameItem->isSoundPlaying())
        return;
    const QString next = soundQueue.takeFirst();
    if (gameItem)
        gameItem->playSound(next, false);
}

void Game5ItemW::restart()
{
    clearCards();
    started = false;
    overlay = false;
    waiting = false;
    // nextLevel has emptied choices, so the levels have to be read anew. A successful load sets
    // waiting again, and the speaker must be pressed as at the first start.
    loadConfig();
    placeElements();
}

void Game5ItemW::paintEvent(QPaintEvent *event)
{
    // All drawing is left to the game item; without one the widget paints nothing.
    if (gameItem)
        gameItem->paintWidget(event);
}

void Game5ItemW::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Positions are computed from the widget's size, so they have to be worked out again after
    // each change.
    relayout();
}

} // namespace vq

#include "moc_Game5ItemW.cpp"
