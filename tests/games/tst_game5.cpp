// Game 5, listen and choose: the cards and the speaker, the layout of a
// level's cards, and the game played on a page in both modes and from a
// file as the configurator writes a new game.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "games/game5/Game5Card.h"
#include "games/game5/Game5ItemSpeaker.h"
#include "games/game5/Game5ItemW.h"
#include "items/games/Game5Item.h"
#include "player/media/AbstractAudioPlayer.h"
#include "player/media/MultimediaAudioPlayer.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "util/TimeScale.h"

#include <QGraphicsView>
#include <QImage>
#include <QMediaPlayer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The path is relative to the title's folder. placeGame both writes the file there and stores the
// same string as the item's source, so the two uses have to stay in step.
const char gameSource[] = "swf/user_swf/exc0005/game5_config.xml";

// Opens the game and graphics elements and leaves both open: whatever is appended has to close
// them in reverse order, graphics before choices and game last. The attribute strings are pasted
// in as they are, so they must already be valid XML.
QString fileHead(const QString &gameAttributes, const QString &graphics)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game ") + gameAttributes
           + QStringLiteral(">\n<graphics ") + graphics + QStringLiteral(">\n");
}

// Both levels of pictures with sound hints; the second card is right.
QString pictureLevels(const QString &mode)
{
    // Only this attribute string goes through arg(), so the mode replaces the single %1 and the
    // markup appended below is untouched. keep_cards holds each level to its own two cards, which
    // lets the tests count on exactly a and b, then c and d.
    return fileHead(QStringLiteral("type=\"%1\" keep_cards=\"true\" font=\"Arial\" font_color=\"#000000\" "
                                   "background_color=\"#ffffffff\"")
                        .arg(mode),
                    QStringLiteral("style=\"rectangle\" align=\"center\" final_image=\"konec.png\""))
           + QStringLiteral(
               "<speaker src=\"repro.png\" halign=\"left\" valign=\"top\" width=\"80\" height=\"80\"/>\n"
               "<response correct=\"\" wrong=\"\" halign=\"right\" valign=\"top\" width=\"60\" height=\"60\"/>\n"
               "<box color=\"#ff8080ff\" icon=\"\" background=\"\"/>\n"
               "</graphics>\n<choices>\n"
               "<choice type=\"images\" hint_type=\"sounds\" text=\"\">\n"
               "<item src=\"a.png\" hint=\"a.wav\" text=\"\" correct=\"false\"/>\n"
               "<item src=\"b.png\" hint=\"b.wav\" text=\"\" correct=\"true\"/>\n"
               "</choice>\n"
               "<choice type=\"images\" hint_type=\"sounds\" text=\"\">\n"
               "<item src=\"c.png\" hint=\"c.wav\" text=\"\" correct=\"false\"/>\n"
               "<item src=\"d.png\" hint=\"d.wav\" text=\"\" correct=\"true\"/>\n"
               "</choice>\n</choices>\n</game>\n");
}

// As the configurator writes a new game: speaker and response 0 by 0, four
// boxes, no levels.
QString newGameFile()
{
    // min_answers asks for two cards although there is no level to deal from, so this file also
    // covers a game whose list of choices is empty.
    return fileHead(QStringLiteral("type=\"select\" random=\"false\" keep_cards=\"false\" min_answers=\"2\" "
                                   "background=\"\" background_color=\"#ffffffff\" font=\"Arial\" "
                                   "font_color=\"#000000\""),
                    QStringLiteral("icon_size=\"0\" icon_align=\"top\" style=\"vertical\" align=\"left\" "
                                   "final_image=\"\" show_icons=\"false\""))
           + QStringLiteral("<speaker src=\"\" halign=\"left\" valign=\"top\" width=\"0\" height=\"0\"/>\n"
                            "<response correct=\"\" wrong=\"\" halign=\"left\" valign=\"top\" width=\"0\" "
                            "height=\"0\"/>\n"
                            "<box color=\"#ffffd0d0\" icon=\"\" background=\"\"/>\n"
                            "<box color=\"#ffd0ffd0\" icon=\"\" background=\"\"/>\n"
                            "<box color=\"#ffd0d0ff\" icon=\"\" background=\"\"/>\n"
                            "<box color=\"#ffffffd0\" icon=\"\" background=\"\"/>\n"
                            "</graphics>\n<choices>\n</choices>\n</game>\n");
}

// Tells which sound file a player holds, whichever of its two engines is in use. An empty string
// comes back for another kind of player or when neither engine exists, so a comparison with a file
// name then fails instead of crashing.
QString loadedSound(vq::AbstractAudioPlayer *player)
{
    auto *multimedia = qobject_cast<vq::MultimediaAudioPlayer *>(player);
    if (!multimedia)
        return QString();
    // The QMediaPlayer is asked first; only when there is none does the other engine count.
    if (QMediaPlayer *engine = multimedia->multimediaEngine())
        return engine->media().request().url().toLocalFile();
    // The file name is read by property name through QObject, so the test names no class of this
    // engine. A property that is not there gives an invalid QVariant and hence an empty string.
    if (QObject *engine = reinterpret_cast<QObject *>(multimedia->avEngine()))
        return engine->property("file").toString();
    return QString();
}

} // namespace

// QObject has to be the first base for moc. The fixture is inherited privately: its title, dir,
// scene and view serve as plain members here. QtTest runs the private slots in the order of their
// declaration and feeds each one that has a partner ending in _data once per row.
class TestGame5 : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // GStreamer's fakesink takes the audio and drops it, so sounds start and end without an
        // audio device. The variable is set before the first test, ahead of any player that could
        // read it.
        qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
        // The answers, the card flights and the sound queue run four times as fast.
        vq::setTimeScale(0.25);
    }
    // QtTest calls this after every test function and after every data row, also after a failed
    // one. Tests of bare cards, speakers and widgets open no title, hence the check.
    void cleanup()
    {
        if (title)
            closeTitle();
    }

    void cardSteps_data();
    void cardSteps();
    void cardOfNoHeightKeepsItsFont();
    void greyOut();
    void speakerFits_data();
    void speakerFits();
    void speakerPulses();

    void columns_data();
    void columns();
    void boxInCell_data();
    void boxInCell();
    void textLowersTheFont();
    void noLayoutAtNoWidth();

    void topsUpLevels_data();
    void topsUpLevels();
    void selectMode();
    void memoryMode();
    void newGameFromTheConfigurator();
    void paintsHintText();
    void hintBesideTheCards_data();
    void hintBesideTheCards();

private:
    vq::Game5Item *placeGame(const QString &config);
    QString exercise(const QString &name) const;
};

// Turns a bare file name into the full path of a file beside the game's configuration.
QString TestGame5::exercise(const QString &name) const
{
    return dir->filePath(QStringLiteral("swf/user_swf/exc0005/") + name);
}

// Puts a game with the given configuration on the active page and returns its scene item, or null
// if the title does not open, the row is not inserted or the created item is of another class.
// Callers check the result with QVERIFY, which leaves the test before the pointer is used.
vq::Game5Item *TestGame5::placeGame(const QString &config)
{
    // A title that is already open is used again, so a second call within one test adds another
    // item to the same page.
    if (!title) {
        if (!openNewTitle(QStringLiteral("Poslech"), 800, 600))
            return nullptr;
        showPage(QSize(900, 700));
    }
    // The configuration, the pictures and the sounds are all written before the scene item is
    // created, so the game finds them when it reads its file.
    dir->writeFile(QString::fromLatin1(gameSource), config.toUtf8());
    const char *colours[] = {"a", "b", "c", "d"};
    // The tests read these colours back from the screen: a is red, b green, c blue and d yellow. A
    // red card that turned grey, or a red hint picture, can thus be told from its surroundings by
    // a single pixel.
    unsigned rgb[] = {0xff0000u, 0x00ff00u, 0x0000ffu, 0xffff00u};
    for (int i = 0; i < 4; ++i) {
        const QString name = QString::fromLatin1(colours[i]);
        dir->writePicture(QStringLiteral("swf/user_swf/exc0005/") + name + QStringLiteral(".png"), 100, 80, rgb[i]);
        const QString wav = exercise(name + QStringLiteral(".wav"));
        // Each sound is made once per folder. execute() blocks until sox has ended, so the file is
        // complete before the game is placed. The tones last 0.4 s and rise by 100 Hz, from 300 Hz
        // for a to 600 Hz for d.
        if (!QFileInfo::exists(wav))
            QProcess::execute(QStringLiteral("sox"),
                              {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"), wav,
                               QStringLiteral("synth"), QStringLiteral("0.4"), QStringLiteral("sine"),
                               QString::number(300 + 100 * i)});
    }
    dir->writePicture(QStringLiteral("swf/user_swf/exc0005/repro.png"), 64, 64, 0x202020u);
    // The final picture is magenta, which no card uses; selectMode looks for that colour in the
    // middle of the widget.
    dir->writePicture(QStringLiteral("swf/user_swf/exc0005/konec.png"), 200, 100, 0xff00ffu);
    vq::FileItem row;
    row.type = QStringLiteral("game");
    row.src = QString::fromLatin1(gameSource);
    row.left = 0;
    row.top = 0;
    // hintBesideTheCards multiplies this 800 by 500 by its scale, so a change here has to be made
    // there too.
    row.width = 800;
    row.height = 500;
    row.layer = 111;
    row.visible = true;
    // Ids start above zero; zero or less is taken as a failed insertion.
    const int id = title->insertItem(row, title->activePageId());
    if (id <= 0)
        return nullptr;
    // The item is read back by its id instead of passing the local row on, so the scene item is
    // built from what the title stored.
    return dynamic_cast<vq::Game5Item *>(title->createSceneItem(scene, vq::VarnelFile::getItem(id)));
}

// --- cards and speaker

void TestGame5::cardSteps_data()
{
    QTest::addColumn<QRect>("from");
    QTest::addColumn<QRect>("to");
    QTest::addColumn<QRect>("after");
    QTest::addColumn<bool>("moving");
    // The corners are 10 and 5 pixels from their goal. That is near enough for the card to jump
    // there in one step and stop moving.
    QTest::newRow("near snaps") << QRect(0, 0, 100, 100) << QRect(10, 5, 100, 100) << QRect(10, 5, 100, 100) << false;
    // The top left corner covers 40 % of the 100 pixels, from x 0 to 40, and the bottom right
    // corner goes from 99 to 139. The card keeps its width of 100 and is still moving.
    QTest::newRow("far moves 40 %") << QRect(0, 0, 100, 100) << QRect(100, 0, 100, 100)
                                    << QRect(QPoint(40, 0), QPoint(139, 99)) << true;
    // The two corners move on their own: the top left one is already in place while the bottom
    // right one goes from 99 to 139. One corner at its goal is not enough to stop the card.
    QTest::newRow("one corner near") << QRect(0, 0, 100, 100) << QRect(0, 0, 200, 100)
                                     << QRect(QPoint(0, 0), QPoint(139, 99)) << true;
}

void TestGame5::cardSteps()
{
    QFETCH(QRect, from);
    QFETCH(QRect, to);
    QFETCH(QRect, after);
    QFETCH(bool, moving);
    vq::Game5Card card{vq::Game5ChoiceItem()};
    card.rect = from;
    card.target = to;
    card.moving = true;
    card.fontPixelSize = 20;
    // A single step is taken, so the result shows the rule of one tick and not the place where the
    // flight ends.
    card.step();
    QCOMPARE(card.rect, after);
    QCOMPARE(card.moving, moving);
}

// The font follows the height of a moving card, which needs a height to compare with. The second
// half starts a card from a null rectangle, where the ratio of new to old height would divide by
// zero.
void TestGame5::cardOfNoHeightKeepsItsFont()
{
    vq::Game5Card card;
    card.fontPixelSize = 30;
    card.rect = QRect(0, 0, 100, 50);
    card.target = QRect(0, 0, 100, 100);
    card.moving = true;
    // The bound of 40 steps keeps a card that never arrives from hanging the test; the check after
    // the loop then fails.
    for (int i = 0; i < 40 && card.moving; ++i)
        card.step();
    QVERIFY(!card.moving);
    QCOMPARE(card.fontPixelSize, 60.0);  // the box doubled its height
    vq::Game5Card flat;
    flat.fontPixelSize = 30;
    flat.target = QRect(0, 0, 100, 100);
    flat.moving = true;
    flat.step();
    // Checked before the value itself, so that an infinite or undefined size is reported as such.
    // The font stays at 30 because there was no height to scale from.
    QVERIFY(qIsFinite(flat.fontPixelSize));
    QCOMPARE(flat.fontPixelSize, 30.0);
}

// A card without a picture greys its box colour and must not gain a picture; a card with one greys
// the picture's pixels.
void TestGame5::greyOut()
{
    vq::Game5Card text;
    text.colour = QColor(10, 200, 30, 128);
    text.greyOut();
    // The box takes a fixed light grey whatever its colour was, and only the alpha of 128 is
    // carried over.
    QCOMPARE(text.colour, QColor(225, 225, 225, 128));
    QVERIFY(text.image.isNull());
    vq::Game5Card picture;
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    picture.image = QPixmap::fromImage(red);
    picture.greyOut();
    // Pure red becomes 76, that is 0.299 of 255. Qt's own qGray weighs red by 11/32 and would give
    // 87, so swapping it in would break this row.
    QCOMPARE(QColor(picture.image.toImage().pixel(1, 1)), QColor(76, 76, 76));
}

void TestGame5::speakerFits_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QRect>("rect");
    // The 200 x 100 picture is halved to the box width of 100, which makes it 50 high. It is then
    // centred: 20 + (300 - 50) / 2 = 145.
    QTest::newRow("wide into tall") << QSize(200, 100) << QRect(10, 20, 100, 300) << QRect(10, 145, 100, 50);
    // A picture that fits is not enlarged, only centred: (100 - 40) / 2 = 30 across and (100 - 20)
    // / 2 = 40 down.
    QTest::newRow("smaller keeps size") << QSize(40, 20) << QRect(0, 0, 100, 100) << QRect(30, 40, 40, 20);
    // The height decides here: 400 shrinks to 100 and the width to 25. The left edge of 87.5 is
    // rounded up to 88.
    QTest::newRow("tall into short") << QSize(100, 400) << QRect(0, 0, 200, 100) << QRect(88, 0, 25, 100);
}

void TestGame5::speakerFits()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, box);
    QFETCH(QRect, rect);
    Game5ItemSpeaker speaker;
    QPixmap p(picture);
    p.fill(Qt::black);
    speaker.setPixmap(p);
    speaker.fitInto(box);
    QCOMPARE(speaker.rect, rect);
    // Without a pulse the scale is 1, so the scaled rectangle has to equal the plain one.
    QCOMPARE(speaker.scaledRect(), rect);
}

void TestGame5::speakerPulses()
{
    Game5ItemSpeaker speaker;
    speaker.rect = QRect(100, 100, 100, 100);
    speaker.startPulse();
    int ticks = 0;
    double largest = 1.0;
    // The ticks are called by hand, with no event loop and no real time involved. The limit of 200
    // ends the loop should the pulse never stop.
    while (speaker.isPulsing() && ticks < 200) {
        speaker.slot_animation();
        largest = qMax(largest, speaker.scale);
        ++ticks;
    }
    // A pulse lasts about 80 ticks; two either way are allowed for rounding in the steps of the
    // scale.
    QVERIFY(ticks >= 78 && ticks <= 82);
    QVERIFY(largest > 1.4);
    // The pulse has to end at the exact starting size, or the speaker would grow or shrink a
    // little with every pulse.
    QCOMPARE(speaker.scale, 1.0);
    QCOMPARE(speaker.scaledRect(), speaker.rect);
}

// --- layout

void TestGame5::columns_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("align");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("lastCellLeft");
    QTest::addColumn<int>("rows");
    // A widget of 1000 x 600 has the card area (50, 30, 900, 540).
    QTest::newRow("five horizontal, centred") << "horizontal" << "center" << 5 << 387 << 2;
    // Four columns of 225 leave one card for the second row. Aligned right, its cell starts at 50
    // + 900 - 225 = 725; the centred row above has 50 + (900 - 225) / 2 = 387.5, cut to 387.
    QTest::newRow("five horizontal, right") << "horizontal" << "right" << 5 << 725 << 2;
    QTest::newRow("five horizontal, left") << "horizontal" << "left" << 5 << 50 << 2;
    // A single column makes each cell as wide as the card area, so the alignment cannot shift a
    // cell and the left edge is 50.
    QTest::newRow("three vertical") << "vertical" << "center" << 3 << 50 << 3;
    // One card gets one column and not four, so its cell spans the full 900 pixels.
    QTest::newRow("one horizontal") << "horizontal" << "center" << 1 << 50 << 1;
    // Two columns of 450 leave the third card alone in its row, centred at 50 + (900 - 450) / 2 =
    // 275.
    QTest::newRow("rectangle") << "rectangle" << "center" << 3 << 275 << 2;
}

void TestGame5::columns()
{
    QFETCH(QString, style);
    QFETCH(QString, align);
    QFETCH(int, items);
    QFETCH(int, lastCellLeft);
    QFETCH(int, rows);
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    vq::Game5ItemW w(box.path(), nullptr);
    w.resize(1000, 600);
    w.placeElements();
    // The margin is 5 % of the widget on each side: 50 of 1000 and 30 of 600. The expected cells
    // in the rows above rest on this.
    QCOMPARE(w.cardArea(), QRectF(50, 30, 900, 540));
    w.setCardStyle(style, align);
    vq::Game5Choice choice;
    for (int i = 0; i < items; ++i) {
        vq::Game5ChoiceItem entry;
        entry.src = QStringLiteral("x");
        choice.items << entry;
    }
    w.layoutCards(choice);
    const QList<vq::Game5Card> cards = w.cardList();
    QCOMPARE(cards.size(), items);
    // Horizontal allows four columns, vertical one and rectangle two, but never more than there
    // are cards.
    const int cols = qMin(style == QLatin1String("horizontal") ? 4 : style == QLatin1String("vertical") ? 1 : 2, items);
    const double cellW = 900.0 / cols;
    const double cellH = 540.0 / rows;
    const QRect last = cards.last().rect;
    // The box is smaller than its cell, so only its limits are checked. For five centred cards the
    // last box must lie between 387 and 387 + 225 - 1 = 611.
    QVERIFY2(last.left() >= lastCellLeft && last.right() <= lastCellLeft + int(cellW) - 1,
             qPrintable(QStringLiteral("%1..%2").arg(last.left()).arg(last.right())));
    QVERIFY(last.top() >= int((rows - 1) * cellH + 30));
    // The font may take at most 80 % of the cell height: 216 pixels in two rows of 270.
    QCOMPARE(w.cardFont().pixelSize() <= int(cellH * 0.8), true);
    for (const vq::Game5Card &card : cards)
        QCOMPARE(card.fontPixelSize, double(w.cardFont().pixelSize()));
}

void TestGame5::boxInCell_data()
{
    QTest::addColumn<QString>("align");
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QRect>("boxRect");
    // The box may fill 90 % of the cell, here 270. The content is scaled to 270 x 135, then
    // centred: 15 from the left and 82.5, cut to 82, from the top.
    QTest::newRow("400 x 200 in 300 x 300") << "center" << QSize(400, 200) << QRect(15, 82, 270, 135);
    // The alignment moves the box along its own axis only, flush with the cell's edge; the top of
    // 82 stays as in the centred case.
    QTest::newRow("left") << "left" << QSize(400, 200) << QRect(0, 82, 270, 135);
    QTest::newRow("right") << "right" << QSize(400, 200) << QRect(30, 82, 270, 135);
    QTest::newRow("top") << "top" << QSize(200, 400) << QRect(82, 0, 135, 270);
    QTest::newRow("bottom") << "bottom" << QSize(200, 400) << QRect(82, 30, 135, 270);
    // A word the file may hold otherwise keeps the box in its cell.
    QTest::newRow("unknown is centred") << "middle" << QSize(400, 200) << QRect(15, 82, 270, 135);
    QTest::newRow("empty is centred") << "" << QSize(400, 200) << QRect(15, 82, 270, 135);
}

void TestGame5::boxInCell()
{
    QFETCH(QString, align);
    QFETCH(QSize, content);
    QFETCH(QRect, boxRect);
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    vq::Game5ItemW w(box.path(), nullptr);
    // The widget is not resized or laid out first: the result depends on the cell passed in, the
    // content and the alignment.
    w.setCardStyle(QStringLiteral("vertical"), align);
    QCOMPARE(w.cardBoxRect(QRect(0, 0, 300, 300), content), boxRect);
}

void TestGame5::textLowersTheFont()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    vq::Game5ItemW w(box.path(), nullptr);
    w.resize(1000, 600);
    w.placeElements();
    w.setCardStyle(QStringLiteral("vertical"), QStringLiteral("center"));
    vq::Game5Choice choice;
    vq::Game5ChoiceItem shortOne;
    shortOne.src = QStringLiteral("a");
    vq::Game5ChoiceItem longOne;
    // The # breaks the card's text into lines, so this one counts as two. It is far too long for
    // the font that the one-letter card could take.
    longOne.src = QStringLiteral("velmi dlouhý text#na dva řádky karty");
    choice.items << shortOne << longOne;
    w.layoutCards(choice);
    const int size = w.cardFont().pixelSize();
    // Two cards in one column get cells 270 high, so 216 would be the upper limit. The long text
    // must push the size below that, and the short card has to follow it.
    QVERIFY(size < int(270 * 0.8));
    for (const vq::Game5Card &card : w.cardList())
        QCOMPARE(card.fontPixelSize, double(size));
    QCOMPARE(w.cardList().at(1).lines, 2);
}

void TestGame5::noLayoutAtNoWidth()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    vq::Game5ItemW w(box.path(), nullptr);
    w.resize(0, 300);
    // With no width there is nothing to divide into cells. The layout has to return early and
    // leave the card area empty.
    w.relayout();
    QCOMPARE(w.cardArea(), QRectF(0, 0, 0, 0));
}

// --- levels

void TestGame5::topsUpLevels_data()
{
    QTest::addColumn<QString>("gameAttributes");
    QTest::addColumn<QString>("thirdItem");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("correctDrawn");
    // The file marks no card as correct. A level that is topped up gets one drawn as soon as it is
    // read, which the last column states.
    QTest::newRow("topped up from the pool") << "min_answers=\"4\"" << "" << 4 << true;
    // Keeping the cards wins over min_answers: the first level stays at its own two, and no
    // correct card is drawn on reading.
    QTest::newRow("kept cards") << "min_answers=\"4\" keep_cards=\"true\"" << "" << 2 << false;
    // A minimum of one does not cause a top-up, so the levels stay as written.
    QTest::newRow("below two") << "min_answers=\"1\"" << "" << 2 << false;
    // The pool holds three different cards only: the second level stops at three.
    QTest::newRow("pool runs out") << "min_answers=\"6\""
                                   << "<item src=\"a\" hint=\"a.wav\"/>" << 3 << true;
}

void TestGame5::topsUpLevels()
{
    QFETCH(QString, gameAttributes);
    QFETCH(QString, thirdItem);
    QFETCH(int, items);
    QFETCH(bool, correctDrawn);
    QTemporaryDir box;
    QFile file(box.filePath(QStringLiteral("game5_config.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((QStringLiteral("<game ") + gameAttributes
                + QStringLiteral("><choices><choice type=\"text\">"
                                 "<item src=\"a\" hint=\"a.wav\"/><item src=\"b\" hint=\"b.wav\"/></choice>"
                                 "<choice type=\"text\"><item src=\"c\" hint=\"c.wav\"/>")
                + thirdItem + QStringLiteral("</choice></choices></game>"))
                   .toUtf8());
    file.close();
    vqtest::ModalAnswerer answers;
    vq::Game5ItemW w(box.path(), nullptr);
    // The constructor has read the configuration by now; a missing attribute or a short level must
    // not bring up a message.
    QVERIFY(answers.shown().isEmpty());
    const QList<vq::Game5Choice> levels = w.choiceList();
    QCOMPARE(levels.size(), 2);
    const vq::Game5Choice first = levels.first();
    // The whole pool is a, b and c, so the first level ends at three even where four are asked
    // for. The level size from the file, two, is left as it is by the same qMin.
    QCOMPARE(first.items.size(), qMin(items, 3));
    for (const vq::Game5Choice &level : levels) {
        int correct = 0;
        for (int i = 0; i < level.items.size(); ++i) {
            correct += level.items.at(i).correct ? 1 : 0;
            // Two cards are the same only if both source and hint match, so a top-up must not deal
            // a card the level already has.
            for (int j = 0; j < i; ++j)
                QVERIFY(level.items.at(i).src != level.items.at(j).src || level.items.at(i).hint != level.items.at(j).hint);
        }
        QCOMPARE(correct, correctDrawn ? 1 : 0);
        // A level without a correct card carries this flag instead, so the two checks are
        // opposites: either one card is marked now or the choice is left to chance.
        QCOMPARE(level.randomCorrect, !correctDrawn);
    }
}

// --- on the page

void TestGame5::selectMode()
{
    vq::Game5Item *item = placeGame(pictureLevels(QStringLiteral("select")));
    QVERIFY(item);
    vq::Game5ItemW *w = item->runtimeWidget();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // Nothing is dealt until the speaker is pressed.
    QVERIFY(w->cardList().isEmpty());
    const QRect speaker = w->speakerSymbol().rect;
    QVERIFY(!speaker.isEmpty());
    // A press beside the speaker makes it pulse.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
    QVERIFY(w->speakerSymbol().isPulsing());
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, speaker.center());
    QCOMPARE(w->cardList().size(), 2);
    QVERIFY(item->audioPlayer());
    // In this mode the sound is the hint of the right card, which pictureLevels makes b in the
    // first level.
    QCOMPARE(QFileInfo(loadedSound(item->audioPlayer())).fileName(), QStringLiteral("b.wav"));
    VQ_WAIT_VERIFY(item->isSoundPlaying(), QStringLiteral("the player does not play"));

    // The wrong card turns grey with the wrong picture for a while.
    auto cardOf = [w](const QString &src) {
        for (const vq::Game5Card &card : w->cardList())
            if (card.item.src == src)
                return card;
        return vq::Game5Card();
    };
    // Only the rectangle is kept. cardOf searches the list anew at every call, so the used flag
    // below is the state after the press.
    const QRect wrong = cardOf(QStringLiteral("a.png")).rect;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, wrong.center());
    QVERIFY(cardOf(QStringLiteral("a.png")).used);
    QVERIFY(!w->feedbackPixmap.isNull());
    const QImage shot = w->grab().toImage();
    // A red card would show red far above green. Equal channels at its centre mean the grey
    // picture is painted, not just the flag set.
    const QColor inside(shot.pixel(wrong.center()));
    QCOMPARE(inside.red(), inside.green());
    QCOMPARE(inside.green(), inside.blue());
    VQ_WAIT_VERIFY(w->feedbackPixmap.isNull(), QStringLiteral("response still up"));

    // The right card is left alone and grows into the middle.
    const QRect right = cardOf(QStringLiteral("b.png")).rect;
    // The list drops to one card at once, while the flight into the middle still lies ahead. The
    // wait below covers that flight.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, right.center());
    QCOMPARE(w->cardList().size(), 1);
    QVERIFY(w->isWaiting());
    QVERIFY(!w->feedbackPixmap.isNull());
    VQ_WAIT_VERIFY(!w->cardList().first().moving, QString());
    QVERIFY(w->cardList().first().rect.width() > right.width());
    // Two pixels are allowed because the card has whole coordinates and the area does not.
    QVERIFY(qAbs(w->cardList().first().rect.center().x() - int(w->cardArea().center().x())) <= 2);

    // The next press deals level two, then the final picture.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, w->height() - 5));
    QCOMPARE(w->cardList().size(), 2);
    // With kept cards the level comes in the order of the file, so c is first.
    QCOMPARE(w->currentChoice().items.at(0).src, QStringLiteral("c.png"));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, cardOf(QStringLiteral("d.png")).rect.center());
    // This press follows at once, without waiting for the card's flight, and still has to be taken
    // as the one that ends the level.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, w->height() - 5));
    QVERIFY(w->isFinished());
    QVERIFY(w->overlay);
    QVERIFY(!w->finalPixmap.isNull());
    const QImage final = w->grab().toImage();
    const QColor middle(final.pixel(w->width() / 2, w->height() / 2));
    QVERIFY2(middle.red() > 200 && middle.blue() > 200 && middle.green() < 60, qPrintable(middle.name()));
    // A press on the final picture starts the game over; its levels must still be there.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!w->isFinished());
    QVERIFY(!w->overlay);
    QCOMPARE(w->choiceList().size(), 2);
}

void TestGame5::memoryMode()
{
    vq::Game5Item *item = placeGame(pictureLevels(QStringLiteral("memory")));
    QVERIFY(item);
    vq::Game5ItemW *w = item->runtimeWidget();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->speakerSymbol().rect.center());
    QCOMPARE(w->cardList().size(), 2);
    // The sounds play one after another, each once the one before ended.
    const QStringList order = w->queuedSounds();
    QCOMPARE(order.size(), 2);
    VQ_WAIT_VERIFY(w->queuedSounds().size() == 1, w->queuedSounds().join(QLatin1Char(',')));
    QVERIFY(item->audioPlayer());
    VQ_WAIT_VERIFY(w->queuedSounds().isEmpty(), w->queuedSounds().join(QLatin1Char(',')));
    const QStringList played{order.first(), order.last()};
    // The order: the sound that played last is pressed last.
    const QString last = played.last();
    // An empty hint would match no card, and the search below would then prove nothing.
    QVERIFY(!last.isEmpty());
    QString firstHint;
    for (const vq::Game5Card &card : w->cardList())
        if (card.item.hint != last)
            firstHint = card.item.hint;
    auto rectOf = [w](const QString &hint) {
        for (const vq::Game5Card &card : w->cardList())
            if (card.item.hint == hint)
                return card.rect;
        return QRect();
    };
    // A wrong press (the last one first) frees the cards again.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, rectOf(last).center());
    QVERIFY(!w->feedbackPixmap.isNull());
    for (const vq::Game5Card &card : w->cardList())
        QVERIFY2(card.item.hint == last ? card.used : !card.used, qPrintable(card.item.hint + QLatin1Char(' ') + last));
    // This card is the right start, yet the level is not won: the other one is still used up by
    // the wrong press. A round begun wrongly is therefore left with restart() below.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, rectOf(firstHint).center());
    QVERIFY(!w->isWaiting());
    // The grey card reacts no more: its press does nothing.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, rectOf(last).center());
    QVERIFY(!w->isWaiting());

    // Pressed in the order of their sounds, the cards win the level.
    VQ_WAIT_VERIFY(!w->isQueueRunning(), w->queuedSounds().join(QLatin1Char(',')));
    w->restart();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->speakerSymbol().rect.center());
    // The order is read again right after the press, while both sounds are still queued, as it may
    // differ from the first round.
    const QStringList again = w->queuedSounds();
    QCOMPARE(again.size(), 2);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, rectOf(again.first()).center());
    QVERIFY(!w->isWaiting());
    QVERIFY(w->feedbackPixmap.isNull());
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, rectOf(again.last()).center());
    QVERIFY(w->isWaiting());
    // Equal cache keys mean that the very same pixmap is shown, so the praise cannot be mistaken
    // for the wrong picture.
    QCOMPARE(w->feedbackPixmap.cacheKey(), w->correctPixmap.cacheKey());
    QCOMPARE(w->cardList().size(), 1);
}

void TestGame5::newGameFromTheConfigurator()
{
    vq::Game5Item *item = placeGame(newGameFile());
    QVERIFY(item);
    vq::Game5ItemW *w = item->runtimeWidget();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // A speaker of 0 x 0 is sized as if absent: it shows.
    const QRect speaker = w->speakerSymbol().rect;
    QVERIFY(!speaker.isEmpty());
    QVERIFY(!w->speakerSymbol().pixmap.isNull());
    // A response of 0 x 0 keeps its picture's own size.
    QCOMPARE(w->responseRect.size(), w->correctPixmap.size());
    QVERIFY(!w->correctPixmap.isNull());
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, speaker.center());
    // With no levels the first press leads straight to the end of the game, overlay included, and
    // the second one restarts it. The waiting state at the end holds because there is nothing to
    // deal.
    QVERIFY(w->overlay);
    QVERIFY(w->isFinished());
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, speaker.center());
    QVERIFY(!w->overlay);
    QVERIFY(!w->isFinished());
    QVERIFY(w->isWaiting());
}

void TestGame5::paintsHintText()
{
    // A text level whose hint is a picture and the right card's own text.
    vq::Game5Item *item = placeGame(
        fileHead(QStringLiteral("type=\"select\" keep_cards=\"true\" font=\"DejaVu Sans\" font_color=\"#000000\" "
                                "background_color=\"#ff3050a0\""),
                 QStringLiteral("style=\"vertical\" align=\"center\""))
        + QStringLiteral("<speaker src=\"repro.png\" width=\"80\" height=\"80\"/>\n"
                         "<continue src=\"konec.png\" width=\"50\" height=\"50\"/>\n</graphics>\n<choices>\n"
                         "<choice type=\"text\" hint_type=\"images\" text=\"\">\n"
                         "<item src=\"p_s\" hint=\"a.png\" text=\"první#druhý\" correct=\"true\"/>\n"
                         "</choice>\n</choices>\n</game>\n"));
    QVERIFY(item);
    vq::Game5ItemW *w = item->runtimeWidget();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // No continue picture before there are cards.
    QVERIFY(!w->continuePixmap.isNull());
    const QImage before = w->grab().toImage();
    const QColor atContinue(before.pixel(w->continueRect.center()));
    // The plain background at the picture's centre shows that it is loaded but not painted. The
    // same pixel is read again at the end, when it must have changed.
    QCOMPARE(atContinue, QColor(0x30, 0x50, 0xa0));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->speakerSymbol().rect.center());
    QVERIFY(w->overlay);
    // The # in a card's text becomes a line break in the task box too.
    QCOMPARE(w->hintText, QStringLiteral("první\ndruhý"));
    QVERIFY(!w->hintPixmap.isNull());
    QCOMPARE(w->cardList().size(), 1);
    const QImage shot = w->grab().toImage();
    // The dimmed screen, the red hint picture in its frame and the white text
    // box below it, both beside the card.
    QVERIFY(qGray(shot.pixel(3, 3)) < qGray(before.pixel(3, 3)));
    const vq::Game5Item::Overlay veil = item->overlayLayout();
    QVERIFY(!veil.picture.intersects(w->cardList().first().rect));
    QVERIFY(veil.text.top() >= veil.picture.top());
    int redRows = 0;
    int whiteRows = 0;
    // One column of pixels through the middle of the hint picture also crosses the text box, so
    // both are found without fixed positions.
    for (int y = 0; y < shot.height(); ++y) {
        const QColor c(shot.pixel(veil.picture.center().x(), y));
        if (c.red() > 200 && c.green() < 80)
            ++redRows;
        else if (c.red() > 240 && c.green() > 240 && c.blue() > 240)
            ++whiteRows;
    }
    QVERIFY(redRows > 0);
    QVERIFY(whiteRows > 0);
    // The press closes the overlay: the card and the continue picture show.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!w->overlay);
    const QImage after = w->grab().toImage();
    QVERIFY(QColor(after.pixel(w->continueRect.center())) != QColor(0x30, 0x50, 0xa0));
}

void TestGame5::hintBesideTheCards_data()
{
    QTest::addColumn<double>("scale");
    // The second row has a widget of 1200 x 750, where a font or box that does not grow with the
    // item would show.
    QTest::newRow("as inserted") << 1.0;
    QTest::newRow("1.5x as large") << 1.5;
}

void TestGame5::hintBesideTheCards()
{
    QFETCH(double, scale);
    // Three word cards in a row; the task is the middle card's own word.
    vq::Game5Item *item = placeGame(
        fileHead(QStringLiteral("type=\"select\" keep_cards=\"true\" font=\"DejaVu Sans\" font_color=\"#000000\" "
                                "background_color=\"#ffffffff\""),
                 QStringLiteral("style=\"horizontal\" align=\"center\""))
        + QStringLiteral("<speaker src=\"repro.png\" width=\"80\" height=\"80\"/>\n"
                         "<box color=\"#ff3050a0\" icon=\"\" background=\"\"/>\n</graphics>\n<choices>\n"
                         "<choice type=\"text\" hint_type=\"sounds\" text=\"\">\n"
                         "<item src=\"pes\" hint=\"\" text=\"\" correct=\"false\"/>\n"
                         "<item src=\"kocka\" hint=\"\" text=\"kocka\" correct=\"true\"/>\n"
                         "<item src=\"myš\" hint=\"\" text=\"\" correct=\"false\"/>\n"
                         "</choice>\n</choices>\n</game>\n"));
    QVERIFY(item);
    item->setSize(int(800 * scale), int(500 * scale));
    vq::Game5ItemW *w = item->runtimeWidget();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // The widget may take its new size only after events have run, hence the retrying compare.
    // Pressing earlier would deal the cards for the old size.
    QTRY_COMPARE(w->size(), QSize(int(800 * scale), int(500 * scale)));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->speakerSymbol().rect.center());
    QVERIFY(w->overlay);
    QCOMPARE(w->hintText, QStringLiteral("kocka"));
    const QList<vq::Game5Card> cards = w->cardList();
    QCOMPARE(cards.size(), 3);
    const vq::Game5Item::Overlay veil = item->overlayLayout();
    QVERIFY(!veil.text.isNull());
    // The word has to fit its box in the very font the overlay picked.
    QVERIFY(QFontMetrics(veil.font).horizontalAdvance(w->hintText) <= veil.text.width());
    const QImage shot = w->grab().toImage();
    // Every card shows dimmed through the veil, none under the white box.
    for (const vq::Game5Card &card : cards) {
        QVERIFY2(!card.rect.intersects(veil.text),
                 qPrintable(QStringLiteral("card %1 under the task box").arg(card.text)));
        const QColor seen(shot.pixel(card.rect.center()));
        // The box colour #3050a0 has a lightness of 104 and white has 255, so 160 tells a card
        // from the task box lying over it.
        QVERIFY2(seen.lightness() < 160, qPrintable(QStringLiteral("card %1 shows %2").arg(card.text, seen.name())));
    }
    // Four pixels in from the left edge lies inside the box but clear of the centred word.
    QCOMPARE(QColor(shot.pixel(veil.text.left() + 4, veil.text.center().y())), QColor(Qt::white));
}

QTEST_MAIN(TestGame5)
#include "tst_game5.moc"
