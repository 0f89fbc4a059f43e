// Game 11, recognition cards: the speed menu, the reading of its file, the
// cards' turns and flights, manual and automatic play, the level and game
// end pictures and the painting of the page item.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"

#include "games/common/GameHeaderWidget.h"
#include "games/common/GameSpeedSelectMenu.h"
#include "games/game11/Game11Board.h"
#include "games/game11/Game11Card.h"
#include "games/game11/Game11ItemW.h"
#include "items/games/Game11Item.h"
#include "player/media/AbstractAudioPlayer.h"
#include "player/media/MultimediaAudioPlayer.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsView>
#include <QImage>
#include <QMediaPlayer>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

// QFETCH and QTest::addColumn carry values as QVariant, so the speed type has to be known to the
// meta-type system. Declaring the element type also lets Qt handle QList<vq::Game11Speed>, the
// column type used in speedsRead_data().
Q_DECLARE_METATYPE(vq::Game11Speed)

namespace {

// Both paths are relative to the title's folder. The same string goes into the item's src and
// names the file that placeGame() and the reload tests write, so the two must stay equal.
const char game11Source[] = "swf/user_swf/exc0011/game11_config.xml";
// Ends with a slash because file names are appended to it directly.
const char game11Folder[] = "swf/user_swf/exc0011/";

// Wraps the body in a game element of version 1. The attributes are pasted verbatim after the
// version, so they must be well-formed XML already, and an empty string leaves a plain game
// element. Tests that need another version write the element themselves, as the version 2 row of
// fileRead_data() does.
QString game11File(const QString &gameAttributes, const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game version=\"1\" ") + gameAttributes
           + QStringLiteral(">\n") + body + QStringLiteral("</game>\n");
}

// Two levels of four described cards in a 2 x 2 grid.
QString twoLevels(const QString &gameAttributes, const QString &extra = QString())
{
    // The same item text serves both levels, so level 2 has the same descriptions as level 1. One
    // arg() call replaces both %1 marks: i = 2 gives c2.png and "Karta 2".
    QString level;
    for (int i = 0; i < 4; ++i)
        level += QStringLiteral("<item src=\"c%1.png\" description=\"Karta %1\" snd_flip=\"flip.wav\" "
                                "snd_click=\"\"/>\n")
                     .arg(i);
    // The extra text lands after the second level but still inside the game element, which is
    // where speed, back and header-widget elements are expected.
    return game11File(gameAttributes,
                      QStringLiteral("<level final_image=\"level.png\" sound=\"level.wav\" width=\"2\" height=\"2\">\n")
                          + level
                          + QStringLiteral("</level>\n<level final_image=\"level.png\" sound=\"level.wav\" "
                                           "width=\"2\" height=\"2\">\n")
                          + level + QStringLiteral("</level>\n") + extra);
}

// Tells which local file a player has loaded, whichever engine it runs on. The result is empty for
// a null player, another player class or no engine, so a comparison with a sound's name then fails
// instead of crashing.
QString loadedSound(vq::AbstractAudioPlayer *player)
{
    auto *multimedia = qobject_cast<vq::MultimediaAudioPlayer *>(player);
    if (!multimedia)
        return QString();
    // The Qt engine is asked first, and the other one only when this pointer is null. Their file
    // names come from different places: the media request here, the "file" property below.
    if (QMediaPlayer *engine = multimedia->multimediaEngine())
        return engine->media().request().url().toLocalFile();
    if (QObject *engine = reinterpret_cast<QObject *>(multimedia->avEngine()))
        return engine->property("file").toString();
    return QString();
}

// A one-frame GIF of width x height (the size its header tells).
QByteArray gifOfSize(quint16 width, quint16 height)
{
    QByteArray gif("GIF89a");
    // GIF stores its 16-bit numbers low byte first: 300, which is 0x012c, becomes 2c 01.
    auto word = [&gif](quint16 v) {
        gif.append(char(v & 0xff));
        gif.append(char(v >> 8));
    };
    word(width);
    word(height);
    // The explicit lengths in these appends matter: the literals contain zero bytes, and an append
    // without a length would stop at the first one.
    gif.append("\x80\x00\x00", 3);
    gif.append("\xff\x00\xff\x00\x00\x00", 6);
    gif.append("\x2c", 1);
    word(0);
    word(0);
    // The size is written a second time, for the frame itself, so that the single frame covers the
    // whole picture.
    word(width);
    word(height);
    gif.append("\x00\x02\x02\x44\x01\x00\x3b", 7);
    return gif;
}

// Ticks until no card turns or moves (at most limit ticks).
void settle(vq::Game11ItemW *w, int limit = 300)
{
    for (int i = 0; i < limit; ++i) {
        bool busy = false;
        // A card is at rest when it neither flies nor turns. Both must be tested, because a turned
        // card begins its flight in the very step in which its turn ends.
        for (const vq::Game11Card &card : w->cards())
            busy = busy || card.moving || card.flipState != 0;
        if (!busy)
            return;
        w->slot_step();
    }
}

// Counts the red pixels of one whole row, whether or not they touch each other. The green and blue
// limits keep out white, whose red part is 255 too. The row must lie inside the picture.
int redRun(const QImage &shot, int y)
{
    int count = 0;
    for (int x = 0; x < shot.width(); ++x) {
        const QColor c(shot.pixel(x, y));
        if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
            ++count;
    }
    return count;
}

} // namespace

// QObject has to be the first base because moc requires it. The private fixture supplies the
// title, its folder and the scene that placeGame() works with.
class TestGame11 : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    // Set before the first game is placed, so that Qt's GStreamer player finds it when it is
    // created and sends the sound to a sink that discards it. The machine running the tests then
    // needs no sound device.
    void initTestCase() { qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink"); }
    // QtTest calls this after each test function and also after each data row, so every row begins
    // without an open title. Tests such as cardStep() open none, hence the check.
    void cleanup()
    {
        if (title)
            closeTitle();
    }

    void menuLayout_data();
    void menuLayout();
    void menuButtons();

    void speedsRead_data();
    void speedsRead();
    void fileRead_data();
    void fileRead();
    void backButton();
    void missingFile();

    void cardStep_data();
    void cardStep();
    void noCardWithoutAGrid_data();
    void noCardWithoutAGrid();
    void manualPlay();
    void automaticPlay();
    void speedMenuChoice_data();
    void speedMenuChoice();
    void noFlip();
    void clickedCardTakesTheLastCell();
    void noLevelPressDoesNothing();
    void finalPictures();

    void flipPhasePainting_data();
    void flipPhasePainting();
    void captionAndMenuPainting();
    void reloadLaysOutAnew();
    void configuratorEndsAutomaticPlay_data();
    void configuratorEndsAutomaticPlay();

private:
    vq::Game11Item *placeGame(const QString &config);
};

// Writes the configuration and its pictures and sounds, then inserts a game row into the title's
// active page and builds its scene item. Returns null when the title cannot be opened, the row
// gets no id or the item has another type; callers check it with QVERIFY before use.
vq::Game11Item *TestGame11::placeGame(const QString &config)
{
    // A title that is already open is used again; otherwise one is opened and its page shown, so
    // that the item gets a view to live in.
    if (!title) {
        if (!openNewTitle(QStringLiteral("Karty"), 800, 600))
            return nullptr;
        showPage(QSize(900, 700));
    }
    const QString folder = QString::fromLatin1(game11Folder);
    // The configuration must be on disk before the item is created, since the tests look at the
    // speeds and levels right after this function returns, without a reload.
    dir->writeFile(QString::fromLatin1(game11Source), config.toUtf8());
    // All four faces are the same red, so redRun() can find any card that shows its face, whatever
    // its place in the list.
    const unsigned colours[] = {0xff0000u, 0xff0000u, 0xff0000u, 0xff0000u};
    for (int i = 0; i < 4; ++i)
        dir->writePicture(folder + QStringLiteral("c%1.png").arg(i), 100, 100, colours[i]);
    dir->writePicture(folder + QStringLiteral("back.png"), 100, 100, 0x0000ffu);
    // The pictures differ in shape on purpose: 200 x 100 for a level's end and 100 x 200 for the
    // game's end. manualPlay() tells by the size alone which of the two is showing.
    dir->writePicture(folder + QStringLiteral("level.png"), 200, 100, 0x00ff00u);
    dir->writePicture(folder + QStringLiteral("final.png"), 100, 200, 0xff00ffu);
    dir->writePicture(folder + QStringLiteral("button.png"), 40, 20, 0x202020u);
    // Each sound is a 0.3 s tone of 440 Hz made by sox, and one that exists already is kept.
    // execute() waits for the process to end, so the item is not created while a file is still
    // being written.
    for (const char *name : {"flip.wav", "level.wav", "click.wav"}) {
        const QString wav = dir->filePath(folder + QString::fromLatin1(name));
        if (!QFileInfo::exists(wav))
            QProcess::execute(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"),
                                                      QStringLiteral("8000"), wav, QStringLiteral("synth"),
                                                      QStringLiteral("0.3"), QStringLiteral("sine"),
                                                      QStringLiteral("440")});
    }
    vq::FileItem row;
    row.type = QStringLiteral("game");
    row.src = QString::fromLatin1(game11Source);
    row.left = 0;
    row.top = 0;
    row.width = 800;
    row.height = 500;
    row.layer = 111;
    row.visible = true;
    // An id of zero or less means the row was not stored, and there would be nothing to build an
    // item from.
    const int id = title->insertItem(row, title->activePageId());
    if (id <= 0)
        return nullptr;
    return dynamic_cast<vq::Game11Item *>(title->createSceneItem(scene, vq::VarnelFile::getItem(id)));
}

// --- the speed menu

void TestGame11::menuLayout_data()
{
    // The expected numbers follow from one rule: n buttons and the n + 1 gaps around them are
    // equally wide, so the side is the owner's width / (2n + 1), rounded down. Four buttons over
    // 700 give 700 / 9 = 77, with lefts 77, 231, 385 and 539.
    QTest::addColumn<QSize>("owner");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("side");
    QTest::addColumn<QRect>("legend");
    QTest::addColumn<QString>("secondLine");
    // The row is centred vertically, (500 - 77) / 2 = 211, and the legend begins at its lower
    // edge, 211 + 77 = 288. The legend's left edge is a tenth of the width, 70. The second line
    // names the count of buttons less one, here 3.
    QTest::newRow("four over 700 x 500") << QSize(700, 500) << 4 << QList<int>{77, 231, 385, 539} << 211 << 77
                                         << QRect(70, 288, 630, 288)
                                         << QStringLiteral("1\u20133: rychlosti automatického přepínání");
    // A single button takes the middle third: 700 / 3 = 233, with its top at (500 - 233) / 2 =
    // 133.
    QTest::newRow("only 0") << QSize(700, 500) << 1 << QList<int>{233} << 133 << 233 << QRect(70, 366, 630, 366)
                            << QStringLiteral("1\u20130: rychlosti automatického přepínání");
    // Two buttons over 150 pixels give 150 / 5 = 30 for the side and lefts of 30 and 90. The small
    // width is what forces the legend's font to shrink.
    QTest::newRow("narrow") << QSize(150, 500) << 2 << QList<int>{30, 90} << 235 << 30 << QRect(15, 265, 135, 265)
                            << QStringLiteral("1\u20131: rychlosti automatického přepínání");
}

void TestGame11::menuLayout()
{
    QFETCH(QSize, owner);
    QFETCH(int, entries);
    QFETCH(QList<int>, lefts);
    QFETCH(int, top);
    QFETCH(int, side);
    QFETCH(QRect, legend);
    QFETCH(QString, secondLine);
    QWidget widget;
    widget.resize(owner);
    vq::GameSpeedSelectMenu menu(&widget);
    // The value is one less than the label: the button "0" carries -1, play by clicks, and the
    // others carry an index into the list of speeds.
    for (int i = 0; i < entries; ++i)
        menu.addButton(QString::number(i), i - 1);
    menu.show();
    QVERIFY(menu.isShown());
    const QList<QPushButton *> buttons = menu.buttonList();
    // Compared first, because the loop below uses the button index to read the list of expected
    // lefts.
    QCOMPARE(buttons.size(), lefts.size());
    for (int i = 0; i < buttons.size(); ++i) {
        // Buttons are square, and the font takes 80 % of the side rounded down: 77 gives int(61.6)
        // = 61 pixels.
        QCOMPARE(buttons.at(i)->geometry(), QRect(lefts.at(i), top, side, side));
        QCOMPARE(buttons.at(i)->font().pixelSize(), int(side * 0.8));
        // isHidden() is asked here, not isVisible(): the owner widget is not shown in this test,
        // so isVisible() would be false for each button whatever the menu did.
        QVERIFY(!buttons.at(i)->isHidden());
    }
    QCOMPARE(menu.legendRect(), legend);
    QCOMPARE(menu.legendText(), QStringLiteral("0: čeká se na kliknutí\n") + secondLine);
    // The legend starts at half the room below the row and shrinks until
    // its second line fits into 80 % of the owner's width.
    const int start = int((owner.height() * 0.9 - legend.top()) * 0.5);
    const QFont font = menu.legendFont();
    QVERIFY(font.pixelSize() <= start);
    // The width is measured on the text with its %n mark still in place, not on the finished
    // second line. For an owner 700 wide the limit is 560 pixels, with 2 more allowed for
    // rounding.
    QVERIFY2(QFontMetrics(font).horizontalAdvance(QStringLiteral("1\u2013%n: rychlosti automatického přepínání"))
                 <= int(owner.width() * 0.8) + 2,
             qPrintable(QString::number(font.pixelSize())));
    menu.hide();
    QVERIFY(!menu.isShown());
    for (QPushButton *b : buttons)
        QVERIFY(b->isHidden());
}

void TestGame11::menuButtons()
{
    QWidget widget;
    widget.resize(700, 500);
    vq::GameSpeedSelectMenu menu(&widget);
    menu.addButton(QStringLiteral("0"), -1);
    menu.addButton(QStringLiteral("1"), 0);
    QSignalSpy spy(&menu, &vq::GameSpeedSelectMenu::selected);
    // click() emits the signal even though the menu has not been shown, so the values can be
    // checked without any layout on the screen.
    menu.buttonList().at(0)->click();
    menu.buttonList().at(1)->click();
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), -1);
    QCOMPARE(spy.at(1).at(0).toInt(), 0);
    QVERIFY(!menu.isShown());

    menu.show();
    // With two buttons over 700 pixels the first one stands at 700 / 5 = 140; the third button
    // moves it to 700 / 7 = 100.
    const int before = menu.buttonList().at(0)->x();
    menu.addButton(QStringLiteral("2"), 1);
    QPushButton *added = menu.buttonList().last();
    // A button added while the menu is shown has to appear at once and make the whole row be laid
    // out again, not wait for the next show().
    QVERIFY(!added->isHidden());
    QCOMPARE(menu.buttonList().at(0)->x(), 700 / 7);
    QVERIFY(menu.buttonList().at(0)->x() != before);
    // Clearing removes the buttons and also closes the menu. The pointer kept in added must not be
    // used after this.
    menu.clear();
    QCOMPARE(menu.count(), 0);
    QVERIFY(!menu.isShown());
}

// --- reading

void TestGame11::speedsRead_data()
{
    QTest::addColumn<QString>("speedElements");
    QTest::addColumn<QList<vq::Game11Speed>>("speeds");
    QTest::addColumn<QStringList>("menuLabels");
    // The three numbers are the waits for show, description and returned. A lone value sets the
    // first two and gives 500 for the third, which does not depend on it: 1500 in a later row
    // gives 500 as well.
    QTest::newRow("value only") << QStringLiteral("<speed value=\"2000\"/>")
                                << QList<vq::Game11Speed>{{2000, 2000, 500}} << QStringList{"0", "1"};
    // One named wait is enough to make a speed; those left out count as 0 and are not filled with
    // the defaults that go with value.
    QTest::newRow("show only") << QStringLiteral("<speed show=\"3000\"/>") << QList<vq::Game11Speed>{{3000, 0, 0}}
                               << QStringList{"0", "1"};
    // A speed whose waits are all 0 is dropped, and the menu keeps just its "0" button.
    QTest::newRow("all zero") << QStringLiteral("<speed value=\"0\" show=\"0\" description=\"0\" returned=\"0\"/>")
                              << QList<vq::Game11Speed>{} << QStringList{"0"};
    // Named waits beat the value, so 2000 leaves no trace in the first speed, and a negative wait
    // is kept as long as not all are 0. The value "abc" is no number and adds no speed, hence two
    // speeds and three labels.
    QTest::newRow("steps win over value")
        << QStringLiteral("<speed value=\"2000\" show=\"-5\" description=\"0\" returned=\"700\"/>"
                          "<speed value=\"1500\"/><speed value=\"abc\"/>")
        << QList<vq::Game11Speed>{{-5, 0, 700}, {1500, 1500, 500}} << QStringList{"0", "1", "2"};
    QTest::newRow("speed under a level is skipped")
        << QStringLiteral("<level width=\"1\" height=\"1\"><speed value=\"2000\"/></level>")
        << QList<vq::Game11Speed>{} << QStringList{"0"};
}

void TestGame11::speedsRead()
{
    QFETCH(QString, speedElements);
    QFETCH(QList<vq::Game11Speed>, speeds);
    QFETCH(QStringList, menuLabels);
    vq::Game11Item *item = placeGame(game11File(QString(), speedElements));
    QVERIFY(item);
    vq::Game11ItemW *w = item->runtimeWidget();
    QCOMPARE(w->speedList(), speeds);
    QStringList labels;
    QList<int> values;
    // The list's order matters: labels and values are collected side by side, and the position in
    // the list gives the expected value, i - 1.
    for (QPushButton *b : w->speedMenu().buttonList()) {
        labels << b->text();
        values << b->property("gameSpeed").toInt();
    }
    QCOMPARE(labels, menuLabels);
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(values.at(i), i - 1);
    // Without a speed the game starts at once; with one it waits in the menu.
    QCOMPARE(w->isMenuShown(), !speeds.isEmpty());
    // Stepping and the menu exclude each other: while the menu waits for a choice, no cards may
    // turn or fly.
    QCOMPARE(w->isAnimating(), speeds.isEmpty());
}

void TestGame11::fileRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<int>>("cardsPerLevel");
    QTest::addColumn<bool>("shuffle");
    QTest::addColumn<bool>("noFlip");
    QTest::addColumn<QColor>("fade");
    QTest::addColumn<QString>("finalImage");
    const QString item = QStringLiteral("<item src=\"c0.png\" description=\"A\"/>");
    // The fade colour has its alpha first: #80ff0000 is red with alpha 0x80 = 128. Without a
    // usable colour the reader takes black with alpha 150, as the other rows expect.
    QTest::newRow("two levels") << twoLevels(QStringLiteral("final_image=\"final.png\" fade-color=\"#80ff0000\""))
                                << QList<int>{4, 4} << false << false << QColor(255, 0, 0, 128)
                                << QStringLiteral("final.png");
    // The inner level stands inside another level, not directly under game, so it is skipped
    // together with its item. The two items after it still belong to the outer level, which makes
    // 2.
    QTest::newRow("level outside game skipped")
        << game11File(QStringLiteral("shuffle_cards=\"true\""),
                      QStringLiteral("<level width=\"1\" height=\"1\"><level width=\"1\" height=\"1\">") + item
                          + QStringLiteral("</level>") + item + item + QStringLiteral("</level>"))
        << QList<int>{2} << true << false << QColor(0, 0, 0, 150) << QString();
    // The item directly under game has no level to join and is ignored. A colour that cannot be
    // parsed leaves the default fade.
    QTest::newRow("item under game skipped")
        << game11File(QStringLiteral("no_flip=\"true\" fade-color=\"nonsense\""),
                      item + QStringLiteral("<level width=\"1\" height=\"1\">") + item + QStringLiteral("</level>"))
        << QList<int>{1} << false << true << QColor(0, 0, 0, 150) << QString();
    // Items are not skipped by depth as levels are: the inner one is added to the same level as
    // the one around it, so the count is 2.
    QTest::newRow("nested in an item counts beside it")
        << game11File(QString(), QStringLiteral("<level width=\"2\" height=\"1\"><item src=\"c0.png\">") + item
                                     + QStringLiteral("</item></level>"))
        << QList<int>{2} << false << false << QColor(0, 0, 0, 150) << QString();
    // Just the exact lower-case "true" switches an option on. A game element without levels is
    // valid and gives an empty list.
    QTest::newRow("True is not true")
        << game11File(QStringLiteral("shuffle_cards=\"True\" no_flip=\"TRUE\""), QString()) << QList<int>{} << false
        << false << QColor(0, 0, 0, 150) << QString();
    // The version is checked before anything else is taken over: neither the attributes of the
    // same element nor the level may show up in the result.
    QTest::newRow("version 2 stops the reading")
        << QStringLiteral("<game version=\"2\" shuffle_cards=\"true\" final_image=\"final.png\"><level width=\"1\" "
                          "height=\"1\">")
               + item + QStringLiteral("</level><speed value=\"1000\"/></game>")
        << QList<int>{} << false << false << QColor(0, 0, 0, 150) << QString();
}

void TestGame11::fileRead()
{
    QFETCH(QString, file);
    QFETCH(QList<int>, cardsPerLevel);
    QFETCH(bool, shuffle);
    QFETCH(bool, noFlip);
    QFETCH(QColor, fade);
    QFETCH(QString, finalImage);
    vq::Game11Item *item = placeGame(file);
    QVERIFY(item);
    vq::Game11ItemW *w = item->runtimeWidget();
    QList<int> counts;
    for (const vq::Game11Level &level : w->levelList())
        counts << level.cards.size();
    QCOMPARE(counts, cardsPerLevel);
    QCOMPARE(w->isShuffled(), shuffle);
    QCOMPARE(w->isNoFlip(), noFlip);
    QCOMPARE(w->fadeColor(), fade);
    QCOMPARE(w->gameFinalImage(), finalImage);
    // The board holds the cards of the first level, not those of the whole game. With no level to
    // show, the current level is -1 and there is no first card to look at.
    if (!cardsPerLevel.isEmpty()) {
        QCOMPARE(w->currentLevel(), 0);
        QCOMPARE(w->cards().size(), cardsPerLevel.first());
        // Reading the file has to load the card's picture too, not merely remember its name.
        QVERIFY(!w->levelList().first().cards.first().image.isNull());
        for (const vq::Game11Card &card : w->cards())
            QCOMPARE(card.faceUp, noFlip);
    } else {
        QCOMPARE(w->currentLevel(), -1);
    }
}

void TestGame11::backButton()
{
    const QString level = QStringLiteral("<level width=\"2\" height=\"1\"><item src=\"c0.png\"/></level>");
    vq::Game11Item *item =
        placeGame(game11File(QString(), level + QStringLiteral("<back src=\"button.png\" width=\"60\" height=\"60\"/>")));
    QVERIFY(item);
    vq::Game11ItemW *w = item->runtimeWidget();
    // The button's right and lower edges lie at 95 % of the widget. For a widget 800 wide and a
    // button 60 wide the left edge is int(760 - 60) = 700.
    auto anchoredAt95 = [w](const vq::GameItemPixmap &b) {
        return b.rect.left() == int(0.95 * w->width() - b.rect.width())
               && b.rect.top() == int(0.95 * w->height() - b.rect.height());
    };
    // This is a copy, so it has to be fetched again after each resize or reload; the old one would
    // go on showing the former place.
    vq::GameItemPixmap back = w->backButton();
    QVERIFY(!back.isNull());
    QCOMPARE(back.rect.size(), QSize(60, 60));
    QVERIFY(anchoredAt95(back));
    // The 40 x 20 picture fills the button's width, centred.
    QCOMPARE(back.pictureRect.size(), QSize(60, 30));
    QCOMPARE(back.pictureRect.center(), back.rect.center());

    // One row: the board gives up the button's height at the bottom.
    QCOMPARE(w->cardBoard().rect.height(), int(0.9 * w->height()) - 60);

    // A new size re-anchors it and keeps its size.
    const QSize before = w->size();
    item->setSize(600, 400);
    // The item's new size reaches the widget through events, so they are delivered here before the
    // geometry is compared.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Guards the checks below: had the widget kept its size, the old anchoring would still match
    // and they would pass without proving anything.
    QVERIFY2(w->size() != before, "the widget kept its size");
    back = w->backButton();
    QVERIFY(anchoredAt95(back));
    QCOMPARE(back.pictureRect.center(), back.rect.center());

    // A reload without a back element keeps it; one of another size refits it.
    dir->writeFile(QString::fromLatin1(game11Source), game11File(QString(), level).toUtf8());
    w->reloadConfig();
    QCOMPARE(w->backButton().rect.size(), QSize(60, 60));
    // Of two back elements the last one counts. The picture is scaled to the button's new width:
    // 40 x 20 grows by 2.5 to 100 x 50 and stays centred in the height of 80.
    dir->writeFile(QString::fromLatin1(game11Source),
                   game11File(QString(), level + QStringLiteral("<back src=\"button.png\" width=\"60\" height=\"60\"/>"
                                                                "<back src=\"button.png\" width=\"100\" height=\"80\"/>"))
                       .toUtf8());
    w->reloadConfig();
    back = w->backButton();
    QCOMPARE(back.rect.size(), QSize(100, 80));
    QCOMPARE(back.pictureRect.size(), QSize(100, 50));
    QVERIFY(anchoredAt95(back));

    // A picture name that leaves the title gives no button.
    dir->writeFile(QString::fromLatin1(game11Source),
                   game11File(QString(), level + QStringLiteral("<back src=\"../../../../x.png\" width=\"60\" "
                                                                "height=\"60\"/>"))
                       .toUtf8());
    // Three steps up from the game's folder reach the title's folder and the fourth leaves it. A
    // real picture is put there, so an empty button shows that the name was refused and not merely
    // that no file was found.
    vqtest::writePictureAt(QDir(dir->path()).absoluteFilePath(QStringLiteral("../x.png")), 40, 20);
    w->reloadConfig();
    QVERIFY(w->backButton().isNull());
}

void TestGame11::missingFile()
{
    // Must exist before the game is placed: a message box is modal and would otherwise hold the
    // test up until somebody closed it.
    vqtest::ModalAnswerer answers;
    vq::Game11Item *item = placeGame(QString());
    QVERIFY(item);
    QFile::remove(dir->filePath(QString::fromLatin1(game11Source)));
    item->runtimeWidget()->reloadConfig();
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    // The escape is a soft hyphen inside the last word. It is invisible in most fonts but takes
    // part in the comparison, so it must stay.
    QCOMPARE(answers.last().text, QStringLiteral("Konfiguraci se nepodařilo načí\u00adst."));
    vq::Game11ItemW *w = item->runtimeWidget();
    // After a failed reading the widget is still usable: the menu has its "0" button and the list
    // of levels is empty.
    QCOMPARE(w->speedMenu().count(), 1);
    QVERIFY(w->levelList().isEmpty());
}

// --- the cards

void TestGame11::cardStep_data()
{
    QTest::addColumn<int>("flipState");
    QTest::addColumn<double>("phase");
    QTest::addColumn<bool>("faceUp");
    QTest::addColumn<QRect>("from");
    QTest::addColumn<QRect>("to");
    QTest::addColumn<int>("afterState");
    QTest::addColumn<double>("afterPhase");
    QTest::addColumn<bool>("afterFaceUp");
    QTest::addColumn<QRect>("after");
    QTest::addColumn<bool>("moving");
    // The cell's corners are (100, 100) and (199, 199), those of the target (0, 0) and (399, 399).
    // QRect's right and bottom are inclusive, which the numbers of the flight rows depend on.
    const QRect cell(100, 100, 100, 100);
    const QRect middle(0, 0, 400, 400);
    // A turn has two halves, each moving the phase by 0.1 a step: state 1 narrows the card from 1
    // to 0 and state 2 widens it again.
    QTest::newRow("closing") << 1 << 1.0 << false << cell << QRect() << 1 << 0.9 << false << cell << false;
    // The step that would go below 0 stops at 0, starts the second half and swaps the face. The
    // swap happens when the card is edge on, so it is not seen.
    QTest::newRow("closed turns over") << 1 << 0.05 << false << cell << QRect() << 2 << 0.0 << true << cell << false;
    QTest::newRow("opening") << 2 << 0.5 << true << cell << QRect() << 2 << 0.6 << true << cell << false;
    // The end of a turn depends on the face: a card that now shows its face starts to fly, while
    // the next row's card, face down, stays where it is.
    QTest::newRow("opened face up sets off") << 2 << 0.95 << true << cell << QRect() << 0 << 1.0 << true << cell
                                             << true;
    QTest::newRow("opened face down stays") << 2 << 0.95 << false << cell << QRect() << 0 << 1.0 << false << cell
                                            << false;
    // Each edge goes a fifth of its remaining way: left 100 - 100 / 5 = 80, right 199 + 200 / 5 =
    // 239. The card therefore slows down as it comes closer.
    QTest::newRow("far moves a fifth") << 0 << 1.0 << true << cell << middle << 0 << 1.0 << true
                                       << QRect(QPoint(80, 80), QPoint(239, 239)) << true;
    // All edges are 40 pixels away, and the card lands exactly instead of moving 8. Without such a
    // jump, steps of a fifth would keep getting smaller near the target.
    QTest::newRow("near arrives") << 0 << 1.0 << true << cell << QRect(140, 140, 100, 100) << 0 << 1.0 << true
                                  << QRect(140, 140, 100, 100) << false;
    // The left and top edges have arrived but the right one has 100 pixels to go, so the card must
    // keep moving: 199 + 100 / 5 = 219. Comparing the positions alone would stop it too early.
    QTest::newRow("only growing") << 0 << 1.0 << true << cell << QRect(100, 100, 200, 100) << 0 << 1.0 << true
                                  << QRect(QPoint(100, 100), QPoint(219, 199)) << true;
}

void TestGame11::cardStep()
{
    QFETCH(int, flipState);
    QFETCH(double, phase);
    QFETCH(bool, faceUp);
    QFETCH(QRect, from);
    QFETCH(QRect, to);
    QFETCH(int, afterState);
    QFETCH(double, afterPhase);
    QFETCH(bool, afterFaceUp);
    QFETCH(QRect, after);
    QFETCH(bool, moving);
    vq::Game11Board board(nullptr);
    // addCard() hands back a pointer to the card held by the board, so the fields are set on that
    // one and not on the temporary passed in.
    vq::Game11Card *card = board.addCard(vq::Game11Card());
    card->flipState = flipState;
    card->flipPhase = phase;
    card->faceUp = faceUp;
    card->rect = from;
    card->targetRect = to;
    // A null target stands for a row without a flight. Such a card may still end up moving, when
    // its turn ends face up.
    card->moving = !to.isNull();
    card->step();
    QCOMPARE(card->flipState, afterState);
    // The phases are sums of 0.1 in floating point, so they are compared with a small tolerance.
    QVERIFY2(qAbs(card->flipPhase - afterPhase) < 1e-9, qPrintable(QString::number(card->flipPhase)));
    QCOMPARE(card->faceUp, afterFaceUp);
    QCOMPARE(card->rect, after);
    QCOMPARE(card->moving, moving);
    // A card that lands on its target must be marked as shown, because that is the state in which
    // the next click brings the caption or sends it home.
    if (!to.isNull() && !moving)
        QVERIFY(card->shown);
}

void TestGame11::noCardWithoutAGrid_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("no width") << 0 << 2;
    QTest::newRow("negative height") << 2 << -1;
}

void TestGame11::noCardWithoutAGrid()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    // A board of its own, with a size but no level, checks that the layout copes with a grid that
    // was not set at all.
    vq::Game11Board empty(nullptr);
    empty.rect = QRect(0, 0, 500, 500);
    empty.addCard(vq::Game11Card());
    empty.layoutCards();   // before any level: no grid
    QVERIFY(empty.card(0)->rect.isNull());
    vq::Game11Item *item = placeGame(game11File(
        QString(), QStringLiteral("<level width=\"%1\" height=\"%2\"><item src=\"c0.png\"/><item src=\"c1.png\"/></level>")
                       .arg(columns)
                       .arg(rows)));
    QVERIFY(item);
    vq::Game11ItemW *w = item->runtimeWidget();
    // The cards are kept even though there are no cells to put them in. Their rectangles stay
    // null, so they have no place where they could be hit.
    QCOMPARE(w->cards().size(), 2);
    for (const vq::Game11Card &card : w->cards())
        QVERIFY(card.rect.isNull());
    // The resize runs the layout again with the same unusable grid, and the click after it must
    // still find no card.
    w->resize(300, 300);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(!w->cardBoard().current);
}

void TestGame11::manualPlay()
{
    vq::Game11Item *item = placeGame(twoLevels(QStringLiteral("final_image=\"final.png\"")));
    QVERIFY(item);
    vq::Game11ItemW *w = item->runtimeWidget();
    // Without a speed element there is nothing to choose, so play starts with no menu.
    QVERIFY(w->isAnimating());
    QVERIFY(!w->isMenuShown());
    // In file order, 2 x 2 square cells centred in 90 % of the widget.
    const QList<vq::Game11Card> start = w->cards();
    // Cells are square, so the tighter direction decides: for a widget of 800 x 500 it is min(720
    // / 2, 450 / 2) = 225.
    const int cell = std::min(int(0.9 * w->width()) / 2, int(0.9 * w->height()) / 2);
    QCOMPARE(start.at(0).description, QStringLiteral("Karta 0"));
    QCOMPARE(start.at(3).description, QStringLiteral("Karta 3"));
    QCOMPARE(start.at(0).rect.size(), QSize(cell, cell));
    QCOMPARE(start.at(1).rect.left(), start.at(0).rect.right() + 1);
    QCOMPARE(start.at(2).rect.top(), start.at(0).rect.bottom() + 1);

    for (int round = 0; round < 4; ++round) {
        // A copy on purpose: the click moves this card to the end of the list, and cards().first()
        // is then a different card.
        const vq::Game11Card first = w->cards().first();
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, first.rect.center());
        vq::Game11Card *current = w->cardBoard().current;
        QVERIFY(current);
        QCOMPARE(current->description, first.description);
        // Clicking rotates the list: 0 1 2 3 becomes 1 2 3 0. The next round again takes the first
        // card, so four rounds visit each card once.
        QCOMPARE(w->cards().last().description, first.description);
        QCOMPARE(current->flipState, 1);
        // While one card is current another is not taken.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->cards().first().rect.center());
        QCOMPARE(w->cardBoard().current, current);
        // This covers the whole way: both halves of the turn and the flight to the middle.
        settle(w);
        QVERIFY(current->faceUp);
        QVERIFY(current->shown);
        QCOMPARE(current->rect, w->centredSquare());
        QCOMPARE(QFileInfo(loadedSound(item->audioPlayer())).fileName(), QStringLiteral("flip.wav"));
        // The others fade while it is up; not below 0.4.
        for (int i = 0; i < 10; ++i)
            w->slot_step();
        QVERIFY2(qAbs(w->fade() - 0.4) < 1e-6, qPrintable(QString::number(w->fade())));
        // The second click brings the caption and leaves the card in the middle; the third one
        // starts the flight home.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, current->rect.center());
        QVERIFY(current->descriptionShown);
        QVERIFY(!current->moving);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, current->rect.center());
        QVERIFY(current->returning);
        settle(w);
        QVERIFY(!w->cardBoard().current);
        // The card goes back to its own cell although it is now the last in the list. The order
        // takes effect at the next layout, as clickedCardTakesTheLastCell() shows.
        QCOMPARE(current->rect, current->homeRect);
        QVERIFY(current->descriptionShown);
        // The level can be left when all its cards are face up and home again, which is after the
        // fourth round and not before.
        QCOMPARE(w->isBackActive(), round == 3);
    }
    // With no card in the middle the fade climbs back to full strength.
    for (int i = 0; i < 10; ++i)
        w->slot_step();
    QVERIFY2(qAbs(w->fade() - 1.0) < 1e-6, qPrintable(QString::number(w->fade())));
    // The clicked cards went to the end in turn: the file order again.
    QCOMPARE(w->cards().first().description, QStringLiteral("Karta 0"));

    // The level ends with its picture and sound.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(w->isFinalShowing());
    QCOMPARE(w->finalPicture().size(), QSize(200, 100));
    // The 200 x 100 picture is limited by the width: 90 % of the widget's width, and half of that
    // for the height.
    QCOMPARE(w->finalRectangle().size(), QSize(int(0.9 * w->width()), int(0.9 * w->width()) / 2));
    QCOMPARE(QFileInfo(loadedSound(item->audioPlayer())).fileName(), QStringLiteral("level.wav"));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!w->isFinalShowing());
    QCOMPARE(w->currentLevel(), 1);
    QCOMPARE(w->cards().size(), 4);
    QVERIFY(!w->cards().first().faceUp);

    // Level 2 played at once: all face up ends it; after it the game's picture.
    for (int i = 0; i < 4; ++i)
        w->cardBoard().card(i)->faceUp = true;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(w->isFinalShowing());
    // The first press closes the last level's picture, and the game's own picture follows at once.
    // The level is -1 by then, so this state is told from a level's end by both values together.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(w->isFinalShowing());
    QCOMPARE(w->currentLevel(), -1);
    QCOMPARE(w->finalPicture().size(), QSize(100, 200));
    // And the next press begins again.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!w->isFinalShowing());
    QCOMPARE(w->currentLevel(), 0);
}

void TestGame11::automaticPlay()
{
    vq::Game11Item *item = placeGame(
        twoLevels(QString(), QStringLiteral("<speed show=\"3000\" description=\"1200\" returned=\"400\"/>")));
    QVERIFY(item);
    vq::Game11ItemW *w = item->runtimeWidget();
    QVERIFY(w->isMenuShown());
    QVERIFY(!w->isAnimating());
    // Presses wait for the menu.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->cards().first().rect.center());
    QVERIFY(!w->cardBoard().current);
    // The argument is an index into the speeds, so 0 is the first speed and not the menu's button
    // "0", which stands for -1.
    w->slot_speed(0);
    QVERIFY(!w->isMenuShown());
    QVERIFY(w->isAnimating());
    QVERIFY(w->isAutoMode());
    QVERIFY(w->isAutoTimerActive());
    // The cycle begins with the show wait, even before the first card has been turned.
    QCOMPARE(w->autoInterval(), 3000);

    // A press on a card is ignored until all are face up.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->cards().first().rect.center());
    QVERIFY(!w->cardBoard().current);

    for (int round = 0; round < 4; ++round) {
        // The timer's slot is called directly, so the rounds need not wait out their seconds. Each
        // call does what a click would do next: turn, caption, home.
        w->slot_autoClick();   // turns the next card
        vq::Game11Card *current = w->cardBoard().current;
        QVERIFY(current);
        settle(w);
        QVERIFY(current->shown);
        QVERIFY(w->isAutoTimerActive());
        // The timer runs again once the card has landed, and the wait that fits the state is set
        // each time: 3000 with the card up, 1200 with its caption, 400 after it is home.
        QCOMPARE(w->autoInterval(), 3000);
        w->slot_autoClick();   // caption
        QVERIFY(current->descriptionShown);
        QCOMPARE(w->autoInterval(), 1200);
        w->slot_autoClick();   // home
        settle(w);
        QVERIFY(!w->cardBoard().current);
        // After the last card there is no next one to wait for, so the timer is checked in the
        // first three rounds only.
        if (round < 3) {
            QVERIFY(w->isAutoTimerActive());
            QCOMPARE(w->autoInterval(), 400);
            QVERIFY(!w->isBackActive());
        }
    }
    // The cycle stops with the last card home.
    QVERIFY(w->isBackActive());
    // One more tick must not start the cards over again; leaving the level is left to the player's
    // press.
    w->slot_autoClick();
    QVERIFY(!w->cardBoard().current);
    // Now a press ends the level.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(w->isFinalShowing());
}

void TestGame11::speedMenuChoice_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("menuAfter");
    QTest::addColumn<bool>("autoAfter");
    QTest::newRow("0 plays by clicks") << -1 << false << false;
    QTest::newRow("first speed") << 0 << false << true;
    // The file has two speeds, with indexes 0 and 1, so 2 is the first value past the end. A value
    // out of range leaves the menu open and starts nothing.
    QTest::newRow("beyond the list") << 2 << true << false;
    QTest::newRow("below -1") << -2 << true << false;
}

void TestGame11::speedMenuChoice()
{
    QFETCH(int, value);
    QFETCH(bool, menuAfter);
    QFETCH(bool, autoAfter);
    vq::Game11Item *item = placeGame(twoLevels(QString(), QStringLiteral("<speed value=\"2000\"/><speed show=\"3000\"/>")));
    QVERIFY(item);
    vq::Game11ItemW *w = item->runtimeWidget();
    QCOMPARE(w->speedMenu().count(), 3);
    QSignalSpy chosen(&w->speedMenu(), &vq::GameSpeedSelectMenu::selected);
    // The value plus one is the button's index. Values for which no button exists go straight to
    // the slot, as there is nothing to click.
    if (value >= -1 && value + 1 < w->speedMenu().count())
        w->speedMenu().buttonList().at(value + 1)->click();
    else
        w->slot_speed(value);
    QCOMPARE(w->isMenuShown(), menuAfter);
    QCOMPARE(w->isAutoMode(), autoAfter);
    QCOMPARE(w->isAnimating(), !menuAfter);
    if (autoAfter)
        QCOMPARE(w->chosenSpeed(), (vq::Game11Speed{2000, 2000, 500}));
}

void TestGame11::noFlip()
{
    vq::Game11Item *item = placeGame(twoLevels(
        QStringLiteral("no_flip=\"true\""), QStringLiteral("<back src=\"button.png\" width=\"60\" height=\"60\"/>")));
    QVERIFY(item);
    vq::Game11ItemW *w = item->runtimeWidget();
    for (const vq::Game11Card &card : w->cards())
        QVERIFY(card.faceUp);
    // All cards are face up from the start, so the level may be left at once, before a single card
    // was looked at.
    QVERIFY(w->isBackActive());
    // A click flies the card at once.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->cards().first().rect.center());
    QVERIFY(w->cardBoard().current);
    // With nothing to turn over, the click skips both halves of the turn and the card is already
    // flying.
    QCOMPARE(w->cardBoard().current->flipState, 0);
    QVERIFY(w->cardBoard().current->moving);
    settle(w);
    // The first click on the card in the middle shows the caption, the second sends it home.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->centredSquare().center());
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->centredSquare().center());
    settle(w);
    QVERIFY(!w->cardBoard().current);
    // A press beside the back button plays on; on it the level ends.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QVERIFY(!w->isFinalShowing());
    // When a back button exists, the level ends through it alone. In manualPlay(), which has none,
    // a press anywhere did it.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->backButton().pictureRect.center());
    QVERIFY(w->isFinalShowing());
}

void TestGame11::clickedCardTakesTheLastCell()
{
    vq::Game11Item *item = placeGame(game11File(
        QString(),
        QStringLiteral("<level width=\"2\" height=\"2\"><item src=\"c0.png\" description=\"\"/>"
                       "<item src=\"c1.png\" description=\"b\"/><item src=\"c2.png\" description=\"c\"/>"
                       "<item src=\"c3.png\" description=\"d\"/></level>")));
    QVERIFY(item);
    vq::Game11ItemW *w = item->runtimeWidget();
    // Taken before the click, while the last cell still belongs to the fourth card.
    const QRect lastCell = w->cards().last().rect;
    vq::Game11Card *first = w->cardBoard().card(0);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, first->rect.center());
    settle(w);
    // Without a caption the second click sends it home.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, first->rect.center());
    // A card with no description skips the caption step, so it needs one click less than the cards
    // in manualPlay().
    QVERIFY(!first->descriptionShown);
    QVERIFY(first->returning);
    settle(w);
    QCOMPARE(w->cards().last().description, QString());
    // Home is still the old cell: the list has changed its order, but no card is moved until a new
    // layout is made.
    QVERIFY(first->rect != lastCell);
    // A new layout puts it into the last cell.
    item->setSize(700, 500);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const vq::Game11Card moved = w->cards().last();
    QCOMPARE(moved.description, QString());
    const int cell = std::min(int(0.9 * w->width()) / 2, int(0.9 * w->height()) / 2);
    QCOMPARE(moved.rect.size(), QSize(cell, cell));
    // To the right of the first card and below it: in a 2 x 2 grid this is the bottom right cell.
    QVERIFY(moved.rect.left() > w->cards().first().rect.left());
    QVERIFY(moved.rect.top() > w->cards().first().rect.top());
}

void TestGame11::noLevelPressDoesNothing()
{
    vq::Game11Item *item = placeGame(game11File(QStringLiteral("final_image=\"final.png\""), QString()));
    QVERIFY(item);
    vq::Game11ItemW *w = item->runtimeWidget();
    // The game has a closing picture but no level to finish, and a press must not jump to that
    // picture.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QVERIFY(!w->isFinalShowing());
    QVERIFY(w->finalPicture().isNull());
    QCOMPARE(w->currentLevel(), -1);
}

void TestGame11::finalPictures()
{
    vq::Game11Item *item = placeGame(game11File(
        QStringLiteral("final_image=\"final.png\""),
        QStringLiteral("<level final_image=\"huge.gif\" width=\"1\" height=\"1\"></level>"
                       "<level final_image=\"anim.gif\" width=\"1\" height=\"1\"></level>")));
    QVERIFY(item);
    // The animations are written after the item was created. This works because a closing picture
    // is read when it is shown, not when the configuration is read.
    dir->writeFile(QString::fromLatin1(game11Folder) + QStringLiteral("anim.gif"), gifOfSize(1, 1));
    // The file is tiny and its header is readable, but the size it tells is far too large, so the
    // refusal has to come from the size before any frame is decoded.
    dir->writeFile(QString::fromLatin1(game11Folder) + QStringLiteral("huge.gif"), gifOfSize(65535, 65535));
    vq::Game11ItemW *w = item->runtimeWidget();
    // An empty level ends at the first press; its animation is beyond the
    // picture limit and is not decoded.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The closing state is entered even though there is no picture to show; the next press leaves
    // it in the usual way.
    QVERIFY(w->isFinalShowing());
    QVERIFY(!w->isMovieShown());
    QVERIFY(w->finalPicture().isNull());
    // The next level's animation plays.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(w->currentLevel(), 1);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(w->isFinalShowing());
    QVERIFY(w->isMovieShown());
    QCOMPARE(w->finalPicture().size(), QSize(1, 1));
    // A square picture is enlarged to the shorter of the two 90 % limits, so the single pixel
    // fills that whole square.
    const int side = std::min(int(0.9 * w->width()), int(0.9 * w->height()));
    QCOMPARE(w->finalRectangle().size(), QSize(side, side));
    // The game's still picture after it is what shows.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(w->currentLevel(), -1);
    // The animation has to be dropped here, or it would go on covering the still picture.
    QVERIFY(!w->isMovieShown());
    QCOMPARE(w->finalPicture().size(), QSize(100, 200));
    // A name that leaves the title shows nothing.
    vqtest::writeFileAt(QDir(dir->path()).absoluteFilePath(QStringLiteral("../anim.gif")), gifOfSize(1, 1));
    w->showFinalImage(QStringLiteral("../../../../anim.gif"));
    QVERIFY(!w->isMovieShown());
}

// --- painting

void TestGame11::flipPhasePainting_data()
{
    QTest::addColumn<double>("phase");
    QTest::newRow("full") << 1.0;
    QTest::newRow("half") << 0.5;
    QTest::newRow("a fifth") << 0.2;
    QTest::newRow("edge on") << 0.0;
}

void TestGame11::flipPhasePainting()
{
    QFETCH(double, phase);
    // The no_flip option shows the red face without a click, and the white background keeps other
    // red pixels out of the count.
    vq::Game11Item *item = placeGame(game11File(
        QStringLiteral("no_flip=\"true\" background-color=\"#ffffffff\""),
        QStringLiteral("<level width=\"1\" height=\"1\"><item src=\"c0.png\"/></level>")));
    QVERIFY(item);
    vq::Game11ItemW *w = item->runtimeWidget();
    vq::Game11Card *card = w->cardBoard().card(0);
    // The phase is set on the board's own card and painted straight away. No step may run in
    // between, as the test wants exactly this width.
    card->flipPhase = phase;
    const QImage shot = w->grab().toImage();
    const int y = card->rect.center().y();
    const int w0 = card->rect.width();
    // The card narrows in proportion to the phase: 400 pixels at 0.2 leave 80.
    const int painted = int(w0 * phase);
    // The picture fills the narrowed card inside its one-pixel frame.
    const int run = redRun(shot, y);
    // The frame may cost a pixel on each side, hence the tolerance of 2. Edge on there is no
    // tolerance: not one red pixel may remain.
    QVERIFY2(painted == 0 ? run == 0 : qAbs(run - painted) <= 2,
             qPrintable(QStringLiteral("%1 red for %2").arg(run).arg(painted)));
    if (painted > 0) {
        // The middle of the cell must still be red, which shows that the card narrows towards its
        // centre and not towards one edge.
        const QColor mid(shot.pixel(card->rect.center().x(), y));
        QVERIFY(mid.red() > 200 && mid.green() < 60);
    }
}

void TestGame11::captionAndMenuPainting()
{
    vq::Game11Item *item = placeGame(game11File(
        QStringLiteral("no_flip=\"true\" background-color=\"#ffffffff\""),
        QStringLiteral("<level width=\"1\" height=\"1\"><item src=\"c0.png\" description=\"Dlouhý popis karty, "
                       "který se nevejde na šířku\"/></level><speed value=\"1000\"/>")));
    QVERIFY(item);
    vq::Game11ItemW *w = item->runtimeWidget();
    // With the menu shown only the background and the legend are painted.
    QImage shot = w->grab().toImage();
    QCOMPARE(redRun(shot, w->cards().first().rect.center().y()), 0);
    QVERIFY(w->speedMenu().legendText().startsWith(QStringLiteral("0: čeká se na kliknutí")));
    // Choosing -1 closes the menu and starts play by clicks, so the cards are painted from now on.
    w->slot_speed(-1);
    vq::Game11Card *card = w->cardBoard().card(0);
    // Set directly instead of by clicks, so the card stays in its cell and its rectangle is known.
    card->descriptionShown = true;
    shot = w->grab().toImage();
    const QRect r = card->rect;
    // One sample is taken at 60 % of the height, above the caption's band, and one at 80 %, inside
    // it. The second lies 3 pixels from the left edge to keep clear of the text.
    const QColor above(shot.pixel(r.center().x(), r.top() + int(r.width() * 0.6)));
    const QColor band(shot.pixel(r.left() + 3, r.top() + int(r.width() * 0.8)));
    QVERIFY2(above.red() > 200 && above.green() < 60, qPrintable(above.name()));
    // The band darkens the picture: red under 150 black.
    QVERIFY2(band.red() < 140 && band.red() > 60 && band.green() < 40, qPrintable(band.name()));
}

void TestGame11::reloadLaysOutAnew()
{
    vq::Game11Item *item = placeGame(twoLevels(QString()));
    QVERIFY(item);
    vq::Game11ItemW *w = item->runtimeWidget();
    // Leaves a card in the middle of its turn, so that the reload has a current card to forget.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->cards().first().rect.center());
    QVERIFY(w->cardBoard().current);
    dir->writeFile(QString::fromLatin1(game11Source),
                   game11File(QString(), QStringLiteral("<level width=\"3\" height=\"1\"><item src=\"c0.png\"/>"
                                                        "<item src=\"c1.png\"/><item src=\"c2.png\"/></level>"))
                       .toUtf8());
    w->reloadConfig();
    QCOMPARE(w->levelList().size(), 1);
    QCOMPARE(w->cards().size(), 3);
    // The old cards are replaced by the reload, so a current card kept from before would point to
    // one that is no longer there.
    QVERIFY(!w->cardBoard().current);
    // Three columns and one row: the width is divided by 3, while the height counts in full.
    const int cell = std::min(int(0.9 * w->width()) / 3, int(0.9 * w->height()));
    for (const vq::Game11Card &card : w->cards())
        QCOMPARE(card.rect.size(), QSize(cell, cell));
}

void TestGame11::configuratorEndsAutomaticPlay_data()
{
    QTest::addColumn<QString>("newSpeeds");
    QTest::addColumn<bool>("menuAfter");
    QTest::newRow("speeds kept: the menu asks again") << QStringLiteral("<speed value=\"2000\"/>") << true;
    QTest::newRow("speeds removed: play by clicks") << QString() << false;
}

// A game played automatically and then edited in its configurator starts
// from the new file: the old speed no longer turns the cards.
void TestGame11::configuratorEndsAutomaticPlay()
{
    QFETCH(QString, newSpeeds);
    QFETCH(bool, menuAfter);
    // The header element is what gives the item a header widget, whose hiding and return are
    // checked below.
    const QString header = QStringLiteral("<header-widget><header>Karty</header></header-widget>");
    vq::Game11Item *item = placeGame(twoLevels(QString(), header + QStringLiteral("<speed value=\"2000\"/>")));
    QVERIFY(item);
    vq::Game11ItemW *w = item->runtimeWidget();
    QVERIFY(item->headerWidget());
    // Button 1 is the first speed. Choosing it starts the automatic play and hides the header.
    QTest::mouseClick(w->speedMenu().buttonList().at(1), Qt::LeftButton);
    QVERIFY(w->isAutoMode());
    QVERIFY(item->headerWidget()->isHidden());
    // Turns one card, so the configurator is opened with both a running speed and a current card
    // to be reset.
    w->slot_autoClick();
    QVERIFY(w->cardBoard().current);

    vqtest::ModalAnswerer answers;
    // Stands in for the configurator: when the dialog opens, the new file is written and the
    // dialog counts as accepted, as if the user had saved. The local variables are captured by
    // reference, which works because slot_configurator() is called within this function.
    answers.pushDialog([&](QWidget *) {
        dir->writeFile(QString::fromLatin1(game11Source), twoLevels(QString(), header + newSpeeds).toUtf8());
        return int(QDialog::Accepted);
    });
    item->slot_configurator();
    // Exactly one dialog: the new file was read without an error message.
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(w->isMenuShown(), menuAfter);
    QVERIFY(!w->isAutoMode());
    QVERIFY(!w->isAutoTimerActive());
    QVERIFY(!w->cardBoard().current);
    // The title and task are back, as on a freshly shown page.
    QVERIFY(!item->headerWidget()->isHidden());
    if (!menuAfter) {
        // Without a menu the pupil plays by clicking at once.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->cards().first().rect.center());
        QVERIFY(w->cardBoard().current);
    }
}

// The main function creates the application object and runs the private slots. The class is
// declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestGame11)
#include "tst_game11.moc"
