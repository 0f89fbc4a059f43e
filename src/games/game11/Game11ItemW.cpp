/*
 * Plays the card game: it reads the configuration into levels and speeds, deals one level at a
 * time onto the board and turns mouse presses or timed clicks into card clicks. stepTimer drives
 * the cards' movement and the fading, while the single-shot autoTimer makes the clicks of
 * automatic play and is armed again as cards report their state. With speeds configured, play
 * waits for a choice in the menu; otherwise it starts right after loading. finalShowing and
 * levelIndex decide whether a press goes to the board, ends the level or moves on to the next one.
 * Painting is handed to the item.
 */
#include "games/game11/Game11ItemW.h"

#include "games/common/GameConfigFile.h"
#include "games/common/GamePicture.h"
#include "games/common/SkipToEndElement.h"
#include "items/games/Game11Item.h"
#include "items/games/GameItemFit.h"
#include "util/TimeScale.h"
#include "util/TitleLimits.h"

#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QMovie>
#include <QRandomGenerator>
#include <QXmlStreamReader>

#include <algorithm>

namespace vq {

namespace {

// Missing text, or text that is not entirely a decimal number, gives 0; "12px" is 0, not 12.
int game11Int(const QXmlStreamAttributes &attrs, const char *name)
{
    bool ok = false;
    const int value = attrs.value(QLatin1String(name)).toString().toInt(&ok, 10);
    return ok ? value : 0;
}

QString game11Text(const QXmlStreamAttributes &attrs, const char *name)
{
    return attrs.value(QLatin1String(name)).toString();
}

// The rectangle of size centred in box, the offsets truncated.
QRect game11Centred(const QSize &size, const QRect &box)
{
    // A 25 x 20 size in a 100 x 100 box at 10, 10 lands at 47, 50: the horizontal offset of 37.5
    // is cut to 37.
    return QRect(box.left() + int((box.width() - size.width()) * 0.5),
                 box.top() + int((box.height() - size.height()) * 0.5), size.width(), size.height());
}

} // namespace

Game11ItemW::Game11ItemW(const QString &folder, Game11Item *item_)
    : QWidget(nullptr), exerciseFolder(folder), item(item_),
      // A source that leaves the title gives no folder and so no file.
      configPath(folder.isEmpty() ? QString() : folder + QStringLiteral("/game11_config.xml")), board(this),
      menu(this)
{
    movie = new QMovie(this);
    connect(movie, &QMovie::frameChanged, this, [this] { update(); });
    stepTimer.setInterval(scaledMs(16));
    // Each start gives one click; startLevel, slot_speed or slot_card_ready must arm it for the
    // next.
    autoTimer.setSingleShot(true);
    autoTimer.setInterval(scaledMs(3000));
    connect(&menu, &GameSpeedSelectMenu::selected, this, &Game11ItemW::slot_speed);
    connect(&stepTimer, &QTimer::timeout, this, &Game11ItemW::slot_step);
    connect(&autoTimer, &QTimer::timeout, this, &Game11ItemW::slot_autoClick);
    // Has to follow the creation of movie, because loading reaches startLevel, whose stopMovie
    // uses that pointer unchecked.
    loadConfig();
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

Game11ItemW::~Game11ItemW() = default;

// Without an item there is no path, so pictures are then looked up under an empty name.
QString Game11ItemW::filePath(const QString &name) const
{
    return item ? item->gameFilePath(name) : QString();
}

QPixmap Game11ItemW::loadPicture(const QString &name) const
{
    return loadGamePicture(filePath(name));
}

void Game11ItemW::playSound(const QString &name)
{
    if (item)
        item->playSound(name, false);
}

// --- configuration

void Game11ItemW::reloadConfig()
{
    // readElement only appends, so without this startLevel(0) would deal the old file's first
    // level again. A finalShowing left set would make the first press skip the new level.
    levels.clear();
    finalShowing = false;
    // The new file starts as on a freshly shown page: the speed chosen for
    // the old one turns no card of the new levels, and the title and task
    // that the choice put away are back.
    autoMode = false;
    autoTimer.stop();
    if (item)
        item->showHeader();
    loadConfig();
}

void Game11ItemW::loadConfig()
{
    menu.clear();
    // The entry for playing by hand: slot_speed takes -1 as automatic play off. It is there even
    // when no speeds are configured.
    menu.addButton(QStringLiteral("0"), -1);
    speeds.clear();
    QFile file(configPath);
    if (!openGameConfig(file, !configPath.isEmpty()))
        return;
    QXmlStreamReader reader(&file);
    readElement(reader, QString());
    startLevel(0);
    // A count below 2 means that only the "0" entry exists, so there is nothing to choose and play
    // begins at once. Otherwise slot_speed starts the step timer after the choice.
    if (menu.count() < 2) {
        menu.hide();
        stepTimer.start();
    } else {
        menu.show();
        if (item)
            item->showHeader();
    }
}

// Reads on until the end tag of parentName, the end of the file or an error. Branches that do not
// skip to an end tag, such as speed and back, leave theirs to this loop, which passes over it
// because the name differs from parentName.
void Game11ItemW::readElement(QXmlStreamReader &reader, const QString &parentName)
{
    while (true) {
        reader.readNext();
        if (reader.atEnd() || reader.hasError())
            return;
        if (reader.isEndElement() && reader.name() == parentName)
            return;
        if (!reader.isStartElement())
            continue;
        const QStringRef name = reader.name();
        if (name == QLatin1String("game")) {
            // A file of a later version is not read at all, so no level comes from it. A missing
            // version counts as 0 and is accepted.
            if (game11Int(reader.attributes(), "version") > 1)
                return;
            readGame(reader);
            readElement(reader, QStringLiteral("game"));
        } else if (name == QLatin1String("level") && parentName == QLatin1String("game")) {
            const QXmlStreamAttributes attrs = reader.attributes();
            Game11Level level;
            level.finalImage = game11Text(attrs, "final_image");
            level.sound = game11Text(attrs, "sound");
            level.columns = game11Int(attrs, "width");
            level.rows = game11Int(attrs, "height");
            // Appended before its children are read, because each item is added to the last level
            // in the list.
            levels.append(level);
            readElement(reader, QStringLiteral("level"));
        } else if (name == QLatin1String("item") && parentName == QLatin1String("level")) {
            const QXmlStreamAttributes attrs = reader.attributes();
            Game11Card card;
            // Pictures of all levels are loaded here, while the file is read, so startLevel deals
            // cards without opening their files.
            card.image = loadPicture(game11Text(attrs, "src"));
            card.description = game11Text(attrs, "description");
            card.flipSound = game11Text(attrs, "snd_flip");
            card.clickSound = game11Text(attrs, "snd_click");
            // Its own children are read as if they stood beside it.
            if (!levels.isEmpty())
                levels.last().cards.append(card);
        } else if (name == QLatin1String("header-widget") && item) {
            item->readHeaderWidget(reader);
        } else if (name == QLatin1String("speed") && parentName == QLatin1String("game")) {
            readSpeed(reader);
        } else if (name == QLatin1String("back") && parentName == QLatin1String("game")) {
            readBack(reader);
        } else {
            skipToEndElement(reader, name.toString(), "vq::Game11ItemW");
        }
    }
}

void Game11ItemW::readGame(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attrs = reader.attributes();
    font.setFamily(game11Text(attrs, "font_family"));
    const QString cardBackName = game11Text(attrs, "card_back");
    finalImageName = game11Text(attrs, "final_image");
    shuffle = game11Text(attrs, "shuffle_cards") == QLatin1String("true");
    const QPixmap cardBackPicture = loadPicture(cardBackName);
    // A missing or unloadable picture leaves the board's present card back in use; an invalid fade
    // colour below likewise changes nothing.
    if (!cardBackPicture.isNull())
        board.cardBack = cardBackPicture;
    if (item)
        item->setBackground(game11Text(attrs, "background-color"), QString());
    QColor colour;
    colour.setNamedColor(game11Text(attrs, "fade-color"));
    if (colour.isValid())
        fadeColour = colour;
    noFlip = game11Text(attrs, "no_flip") == QLatin1String("true");
}

void Game11ItemW::readSpeed(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attrs = reader.attributes();
    const int value = game11Int(attrs, "value");
    Game11Speed speed{game11Int(attrs, "show"), game11Int(attrs, "description"), game11Int(attrs, "returned")};
    // With none of the three times positive, a single "value" fills in: 1500 becomes 1500, 1500,
    // 500. A value below 1 adds neither a speed nor a button.
    if (speed.show <= 0 && speed.description <= 0 && speed.returned <= 0) {
        if (value < 1)
            return;
        speed = Game11Speed{value, value, 500};
    }
    speeds.append(speed);
    // The label counts the "0" entry and the value is the index in speeds, so the first speed gets
    // label "1" and value 0. The speed must be appended first for that index to be right.
    menu.addButton(QString::number(menu.count()), speeds.size() - 1);
}

void Game11ItemW::readBack(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attrs = reader.attributes();
    const int w = game11Int(attrs, "width");
    const int h = game11Int(attrs, "height");
    // The lower right corner sits at 95 % of the widget: a width of 1000 and a button 100 wide
    // give a left edge of 850.
    const QRect rect(int(0.95 * width() - w), int(0.95 * height() - h), w, h);
    if (rect.size() == back.rect.size()) {
        back.pictureRect = game11Centred(back.pictureRect.size(), rect);
    } else {
        back.pictureRect = game11Centred(scaleSizeToFit(back.size(), rect.size(), true), rect);
        back.scaled = QPixmap();
    }
    back.rect = rect;
    // The cast assigns only the picture part of back, leaving its rectangles alone. pictureRect
    // then has to be fitted to the new picture's size, and the scaled copy of the old one dropped.
    static_cast<QPixmap &>(back) = loadPicture(game11Text(attrs, "src"));
    back.pictureRect = game11Centred(scaleSizeToFit(back.size(), rect.size(), true), rect);
    back.scaled = QPixmap();
}

// --- layout

QRect Game11ItemW::centredSquare() const
{
    // In a 1000 x 600 widget the side is 540 and the square starts at 230, 30.
    const int side = int(std::min(0.9 * width(), 0.9 * height()));
    return QRect(int((width() - side) * 0.5), int((height() - side) * 0.5), side, side);
}

// Needs the board's rows and columns to be set already, since they decide which side gives room to
// the back button. In a 1000 x 800 widget with a 100 x 50 button, 3 rows of 4 cards get 900 x 670,
// and 4 rows of 4 get 800 x 720.
void Game11ItemW::layoutBoard()
{
    const int W = width();
    const int H = height();
    QRect rect(int(0.05 * W), int(0.05 * H), int(0.9 * W), int(0.9 * H));
    if (!back.isNull()) {
        if (board.rows < board.columns)
            rect.setHeight(rect.height() - back.rect.height());
        else
            rect.setWidth(rect.width() - back.rect.width());
    }
    board.rect = rect;
    board.layoutCards();
}

void Game11ItemW::anchorBack()
{
    if (back.isNull())
        return;
    // Taken before the button moves, so the picture keeps its place inside it. readBack worked
    // with the widget's size at loading time, which is why each resize has to anchor the button
    // again.
    const QPoint offset = back.pictureRect.topLeft() - back.rect.topLeft();
    back.rect.moveTopLeft(QPoint(int(0.95 * width() - back.rect.width()), int(0.95 * height() - back.rect.height())));
    back.pictureRect.moveTopLeft(back.rect.topLeft() + offset);
}

void Game11ItemW::fitFinal(const QSize &pictureSize)
{
    const QSize size = scaleSizeToFit(pictureSize, QSize(int(0.9 * width()), int(0.9 * height())), true);
    finalRect = game11Centred(size, rect());
}

void Game11ItemW::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (menu.isShown())
        menu.updateLayout();
    layoutBoard();
    if (finalShowing && !finalStill.isNull())
        fitFinal(finalStill.size());
    anchorBack();
}

// --- levels and final pictures

void Game11ItemW::startLevel(int index)
{
    // An index out of range leaves the board, the movie and levelIndex as they are.
    if (index < 0 || index >= levels.size())
        return;
    stopMovie();
    board.clear();
    backActive = autoMode ? false : noFlip;
    const Game11Level &level = levels.at(index);
    for (const Game11Card &card : level.cards)
        board.addCard(card);
    // Shuffles from the end: with four cards, i = 3 swaps with one of 0 to 3, i = 2 with one of 0
    // to 2, and i = 0 needs no swap. Later swaps touch only lower places, so the card at i is
    // already final when its face is set.
    for (int i = board.count() - 1; i >= 0; --i) {
        if (i > 0 && shuffle)
            board.swapCards(i, QRandomGenerator::global()->bounded(i + 1));
        board.card(i)->faceUp = noFlip;
    }
    board.rows = level.rows;
    board.columns = level.columns;
    layoutBoard();
    levelIndex = index;
    if (autoMode && !noFlip)
        autoTimer.start();
}

void Game11ItemW::showFinalImage(const QString &name)
{
    if (name.endsWith(QLatin1String(".gif"))) {
        stopMovie();
        const QString path = filePath(name);
        if (path.isEmpty())
            return;
        // Only an animation whose frames are within the picture limit is decoded.
        const QSize frame = QImageReader(path).size();
        // The size comes from the file before any frame is decoded. The product is 64-bit because
        // 50000 x 50000 is 2,500,000,000, more than an int holds.
        if (!frame.isValid() || qint64(frame.width()) * frame.height() > maxPicturePixels())
            return;
        movie->setFileName(path);
        if (!movie->isValid()) {
            stopMovie();
            return;
        }
        movie->start();
        // The movie may not have a frame yet right after starting; the size read from the file
        // stands in for it.
        fitFinal(movie->currentPixmap().isNull() ? frame : movie->currentPixmap().size());
        return;
    }
    // A still picture replaces a running animation.
    stopMovie();
    finalStill = loadPicture(name);
    if (finalStill.isNull())
        return;
    fitFinal(finalStill.size());
}

void Game11ItemW::stopMovie()
{
    movie->stop();
    // Clearing the name is what makes isMovieShown false, so that finalPicture returns the still
    // picture again.
    if (!movie->fileName().isEmpty())
        movie->setFileName(QString());
}

QPixmap Game11ItemW::finalPicture() const
{
    if (isMovieShown())
        return movie->currentPixmap();
    return finalStill;
}

bool Game11ItemW::isMovieShown() const
{
    return movie->isValid() && !movie->fileName().isEmpty();
}

// --- play

void Game11ItemW::slot_step()
{
    for (int i = 0; i < board.count(); ++i)
        board.card(i)->step();
    // Steps of a tenth between 0.4 and 1.0, free of the sums' rounding.
    constexpr double game11Epsilon = 1e-9;
    // While a card is current the level drops from 1.0 to 0.4 in six ticks, and it climbs back
    // afterwards. The sixth subtraction leaves slightly more than 0.4, so a plain comparison would
    // go on to 0.3.
    if (board.current) {
        if (fadeLevel > 0.4 + game11Epsilon)
            fadeLevel -= 0.1;
    } else if (fadeLevel < 1.0 - game11Epsilon) {
        fadeLevel += 0.1;
    }
    repaint();
}

void Game11ItemW::slot_speed(int value)
{
    if (value == -1) {
        autoMode = false;
        autoTimer.stop();
    } else if (value >= 0 && value < speeds.size()) {
        autoMode = true;
        backActive = false;
        autoTimer.start();
        chosen = speeds.at(value);
        // Changing the interval of a running QTimer restarts it, so the first automatic click
        // comes after the chosen show time although start() was called earlier.
        autoTimer.setInterval(scaledMs(chosen.show));
    } else {
        return;
    }
    menu.hide();
    if (item)
        item->hideHeader();
    stepTimer.start();
}

void Game11ItemW::slot_autoClick()
{
    if (board.count() == 0)
        return;
    // A current card is clicked again before another is begun. If there is none and the first card
    // already shows its description, nothing is clicked and the timer is not armed here.
    if (board.current) {
        board.current->click();
        return;
    }
    Game11Card *first = board.card(0);
    if (!first->descriptionShown)
        first->click();
}

void Game11ItemW::slot_card_ready(const QString &state)
{
    // Once the board is complete backActive ends the automatic clicks, as the return below then
    // leaves the timer unarmed.
    if (board.isComplete())
        backActive = true;
    if (!autoMode || backActive)
        return;
    if (state == QLatin1String("returned"))
        autoTimer.start(scaledMs(chosen.returned));
    else if (state == QLatin1String("description"))
        autoTimer.start(scaledMs(chosen.description));
    else
        autoTimer.start(scaledMs(chosen.show));
}

void Game11ItemW::mousePressEvent(QMouseEvent *event)
{
    press(event->pos());
}

void Game11ItemW::press(const QPoint &pos)
{
    if (menu.isShown())
        return;
    if (finalShowing) {
        // The last level leads to the game's own final picture and sets levelIndex to -1, so the
        // next press computes 0 and starts again from the first level.
        if (levelIndex + 1 >= 0 && levelIndex + 1 < levels.size()) {
            startLevel(levelIndex + 1);
            finalShowing = false;
        } else {
            showFinalImage(finalImageName);
            levelIndex = -1;
        }
        return;
    }
    // A level ends only with all cards face up and none current. With a back button the press must
    // hit its picture; without one a press anywhere will do.
    if (board.allFaceUp() && !board.current && (back.isNull() || back.pictureRect.contains(pos))) {
        // Without a level there is nothing to end.
        if (levelIndex < 0 || levelIndex >= levels.size())
            return;
        finalShowing = true;
        const Game11Level &level = levels.at(levelIndex);
        showFinalImage(level.finalImage);
        playSound(level.sound);
        return;
    }
    // In automatic play, presses on cards count only after all of them are face up.
    if (autoMode && !board.allFaceUp())
        return;
    // Goes from last to first, so where cards overlap the later one gets the click, and only that
    // one.
    for (int i = board.count() - 1; i >= 0; --i) {
        Game11Card *card = board.card(i);
        if (card->rect.contains(pos)) {
            card->click();
            return;
        }
    }
}

void Game11ItemW::paintEvent(QPaintEvent *event)
{
    if (item)
        item->paintWidget(event);
}

} // namespace vq

#include "moc_Game11ItemW.cpp"
