// Game 8, calendars: the file as read, the calendar card and its caption,
// the header boxes, the smiley ball, the layout of the grid, and the game on
// a page: presses, sounds, levels, painting and the configurator.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "games/game8/Game8Card.h"
#include "games/game8/Game8ItemBall.h"
#include "games/game8/Game8ItemW.h"
#include "games/game8/Game8Label.h"
#include "items/games/Game8Item.h"
#include "player/media/AbstractAudioPlayer.h"
#include "player/media/MultimediaAudioPlayer.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QImage>
#include <QMap>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Path inside the title's folder, used both to write the configuration and as the item's src.
// placeGame() spells the same folder again for the pictures and sounds, so a change here must be
// made there too.
const char game8Source[] = "swf/user_swf/exc0008/game8_config.xml";

// Puts the attributes and the body into the XML as they are, without escaping, so a caller must
// hand over valid markup. An empty attribute string gives "<game >", which is still well formed.
QString game8File(const QString &gameAttributes, const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game ") + gameAttributes
           + QStringLiteral(">\n") + body + QStringLiteral("</game>\n");
}

// Levels, decks and pages as one line: "header{deck[+-]}...|..."; "+" a
// right page, "-" another.
QString game8Summary(const QList<vq::Game8Level> &levels)
{
    // A deck "d" with two wrong pages under a level without a header gives "{d[--]}". A level that
    // has neither header nor decks adds an empty text, so a single such level and no level at all
    // both come out as an empty string.
    QStringList parts;
    for (const vq::Game8Level &level : levels) {
        QString text = level.header;
        for (const vq::Game8Deck &deck : level.decks) {
            text += QLatin1Char('{') + deck.name + QLatin1Char('[');
            for (const vq::Game8Page &page : deck.pages)
                text += page.name + (page.correct ? QLatin1Char('+') : QLatin1Char('-'));
            text += QStringLiteral("]}");
        }
        parts.append(text);
    }
    return parts.join(QLatin1Char('|'));
}

// Decks of one page each; the first `right` of them right.
QString game8Decks(int count, int right, const QString &gameAttributes)
{
    // The decks are named d0, d1 and so on, and grid() compares the captions with these names.
    // Their picture p.png is the one runtime() writes. With count 3 and right 1, d0 is right, d1
    // and d2 are wrong.
    QString body = QStringLiteral("<level header=\"\">\n");
    for (int i = 0; i < count; ++i)
        body += QStringLiteral("<deck name=\"d%1\"><item src=\"p.png\" name=\"\" correct=\"%2\"/></deck>\n")
                    .arg(i)
                    .arg(i < right ? QStringLiteral("true") : QStringLiteral("false"));
    body += QStringLiteral("</level>\n");
    return game8File(gameAttributes, body);
}

// True as soon as one pixel of the area comes within the tolerance in red, green and blue alike.
// Alpha is not compared. The area must lie inside the image, since QImage::pixel() has no valid
// answer outside it.
bool hasColour(const QImage &image, const QRect &area, QRgb colour, int tolerance)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c(image.pixel(x, y));
            const QColor want(colour);
            if (qAbs(c.red() - want.red()) <= tolerance && qAbs(c.green() - want.green()) <= tolerance
                && qAbs(c.blue() - want.blue()) <= tolerance)
                return true;
        }
    return false;
}

// How much lower the middle of the face's mouth lies than its corners, in
// pixels: above 0 a smile, below 0 a frown, 0 a straight mouth. The mouth
// is the dark paint of the face's lower half, taken by the lowest dark pixel
// of each column; its corners are its four outermost columns on each side,
// its middle the middle third of its width.
double mouthCurve(const QImage &face)
{
    // Maps a column to its lowest dark row. QMap keeps its keys sorted, so firstKey() and
    // lastKey() are the left and right ends of the mouth.
    QMap<int, int> lowest;
    // Rows run from the middle downwards, so a later dark pixel of a column overwrites the one
    // above it and the lowest remains.
    for (int y = face.height() / 2; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            const QRgb pixel = face.pixel(x, y);
            // The alpha test keeps transparent pixels out, which may be stored as black and would
            // then pass for dark paint.
            if (qAlpha(pixel) > 128 && qGray(pixel) < 70)
                lowest[x] = y;
        }
    }
    // With fewer than 12 dark columns the four corner columns on each side and the middle third
    // can't be told apart. At a width of 12 the corners are columns 0 to 3 and 8 to 11, the middle
    // 4 to 7.
    if (lowest.size() < 12)
        return 0;
    const int left = lowest.firstKey();
    const int width = lowest.lastKey() - left + 1;
    double corners = 0, middle = 0;
    int cornerColumns = 0, middleColumns = 0;
    for (auto it = lowest.cbegin(); it != lowest.cend(); ++it) {
        // Column counted from the mouth's left end, so that the bounds below don't depend on where
        // the mouth lies in the picture.
        const int at = it.key() - left;
        if (at < 4 || at >= width - 4) {
            corners += it.value();
            ++cornerColumns;
        } else if (at >= width / 3 && at < width - width / 3) {
            middle += it.value();
            ++middleColumns;
        }
    }
    // Rows grow downwards, so a middle that hangs lower has the larger mean: middle 60 and corners
    // 50 give 10, a smile.
    return middle / middleColumns - corners / cornerColumns;
}

// Local path of the media loaded into the player, whether or not it is still playing. Empty when
// the player is null, of another class or without an engine, so a comparison with a file name then
// fails instead of crashing.
QString game8LoadedSound(vq::AbstractAudioPlayer *player)
{
    auto *multimedia = qobject_cast<vq::MultimediaAudioPlayer *>(player);
    if (!multimedia)
        return QString();
    if (QMediaPlayer *engine = multimedia->multimediaEngine())
        return engine->media().request().url().toLocalFile();
    return QString();
}

} // namespace

// Most tests drive a bare Game8ItemW made by runtime() over a temporary folder; the last two go
// through placeGame(), which needs the title, page and scene of the fixture. QObject has to stay
// the first base, as moc demands it. The widgets are mostly never shown, so presses are sent
// straight to them and results are read from their accessors.
class TestGame8 : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    // Sends the sound of Qt's GStreamer backend to a sink that plays nothing, so the tests need no
    // audio device. It is set before any test runs, and so before any player exists.
    void initTestCase() { qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink"); }
    // QtTest calls this after every test and data row, failed ones included. The tests on
    // runtime() open no title, hence the check before closing.
    void cleanup()
    {
        if (title)
            closeTitle();
    }

    void readsTheFile_data();
    void readsTheFile();
    void cardGeometry();
    void captionFits_data();
    void captionFits();
    void labelShrinks_data();
    void labelShrinks();
    void cardFlips();
    void questionMarkIsOrange();
    void pagesThatAreRefused_data();
    void pagesThatAreRefused();
    void ball_data();
    void ball();
    void facesGrowHappier_data();
    void facesGrowHappier();
    void grid_data();
    void grid();
    void panelOpensTheNextLevel();
    void gameOnThePage();
    void configuratorCancelLeavesTheGame();

private:
    // Writes the configuration with its pictures and sounds into the title and puts the game on
    // the active page. Null when the title, the database row or the scene item could not be made,
    // so callers verify the result first.
    vq::Game8Item *placeGame(const QString &config);
    // A runtime of its own (no page item) over a file in a folder.
    vq::Game8ItemW *runtime(QTemporaryDir &folder, const QString &config, const QSize &size);
};

// The widget has no parent, so the caller owns it and holds it in a QScopedPointer. The folder
// must be declared before that pointer: it is then destroyed after the widget, which can still
// load pictures from it at a press.
vq::Game8ItemW *TestGame8::runtime(QTemporaryDir &folder, const QString &config, const QSize &size)
{
    // Configuration and picture are on disk before the widget is constructed, so it finds them
    // whenever it reads them.
    vqtest::writeFileAt(folder.filePath(QStringLiteral("game8_config.xml")), config.toUtf8());
    vqtest::writePictureAt(folder.filePath(QStringLiteral("p.png")), 40, 30, 0x00ff00u);
    auto *w = new vq::Game8ItemW(nullptr, folder.path(), nullptr);
    w->resize(size);
    // A widget that is not shown gets its resize event only when shown.
    w->adjustToSize();
    return w;
}

vq::Game8Item *TestGame8::placeGame(const QString &config)
{
    // A title that is already open is used again; only the first call in a test opens one and
    // shows its page.
    if (!title) {
        if (!openNewTitle(QStringLiteral("Kalendáře"), 800, 600))
            return nullptr;
        showPage(QSize(900, 700));
    }
    dir->writeFile(QString::fromLatin1(game8Source), config.toUtf8());
    // Three plain colours, red, blue and green, so that a test can tell from the painted pixels
    // which page is showing.
    dir->writePicture(QStringLiteral("swf/user_swf/exc0008/a.png"), 60, 40, 0xff0000u);
    dir->writePicture(QStringLiteral("swf/user_swf/exc0008/b.png"), 60, 40, 0x0000ffu);
    dir->writePicture(QStringLiteral("swf/user_swf/exc0008/c.png"), 60, 40, 0x00ff00u);
    // The sounds come from the program's own resources and lie next to the configuration, where
    // the game looks for them. One that can't be opened is left out of the folder.
    for (const char *sound : {"page_flip.mp3", "right.mp3", "wrong.mp3"}) {
        QFile resource(QStringLiteral(":/games/game8/resources/audio/game8/") + QLatin1String(sound));
        if (resource.open(QIODevice::ReadOnly))
            dir->writeFile(QStringLiteral("swf/user_swf/exc0008/") + QLatin1String(sound), resource.readAll());
    }
    // The row describes the game as a title stores it. Its 800 by 500 is the size gameOnThePage()
    // later expects of the runtime widget.
    vq::FileItem row;
    row.type = QStringLiteral("game");
    row.src = QString::fromLatin1(game8Source);
    row.width = 800;
    row.height = 500;
    row.layer = 111;
    row.visible = true;
    row.locked = true;
    // Ids start above 0, so 0 or less means that the row was not stored.
    const int id = title->insertItem(row, title->activePageId());
    if (id <= 0)
        return nullptr;
    // The row is read back by its id, so the scene item is built from what the database holds and
    // not from the local copy. The cast gives null for a scene item of another class.
    return dynamic_cast<vq::Game8Item *>(title->createSceneItem(scene, vq::VarnelFile::getItem(id)));
}

// --- the file

void TestGame8::readsTheFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("levels");
    QTest::addColumn<QStringList>("messages");
    // The "#" of a deck name is a line break in the caption, while the "#" of a page name stays as
    // it is: "Pes#Kočka" is expected on two lines, "x#y" unchanged.
    const QString deck = QStringLiteral("<deck name=\"Pes#Kočka\"><item src=\"a.png\" name=\"x#y\" correct=\"false\"/>"
                                        "<item src=\"b.png\" name=\"\" correct=\"true\"/></deck>");
    // The second deck's page has no name attribute and gives an empty name, so its summary is a
    // bare "+". The second level has no decks and adds just "L2" after the bar.
    QTest::newRow("two levels") << game8File(QStringLiteral("header=\"H\""),
                                             QStringLiteral("<level header=\"L1\">") + deck
                                                 + QStringLiteral("<deck name=\"Kůň\"><item src=\"c.png\" "
                                                                  "correct=\"true\"/></deck></level>"
                                                                  "<level header=\"L2\"></level>"))
                                << QStringLiteral("L1{Pes\nKočka[x#y-+]}{Kůň[+]}|L2") << QStringList();
    // The same deck stands directly under the game and again inside the level; one copy in the
    // result shows that the outer one was passed over.
    QTest::newRow("deck under game skipped")
        << game8File(QString(), deck + QStringLiteral("<level header=\"L\">") + deck + QStringLiteral("</level>"))
        << QStringLiteral("L{Pes\nKočka[x#y-+]}") << QStringList();
    QTest::newRow("item under level skipped")
        << game8File(QString(), QStringLiteral("<level header=\"L\"><item src=\"a.png\" correct=\"true\"/>"
                                               "<deck name=\"d\"/></level>"))
        << QStringLiteral("L{d[]}") << QStringList();
    // The value must be exactly "true", in small letters: "True" and "1" both give a wrong page.
    QTest::newRow("True is not true")
        << game8File(QString(), QStringLiteral("<level><deck name=\"d\"><item src=\"a.png\" correct=\"True\"/>"
                                               "<item src=\"a.png\" correct=\"1\"/></deck></level>"))
        << QStringLiteral("{d[--]}") << QStringList();
    // Two levels but one expected message box, so the warning belongs to the file and not to its
    // levels.
    QTest::newRow("version 2 warned once after the read")
        << game8File(QStringLiteral("version=\"2\""), QStringLiteral("<level header=\"A\"/><level header=\"B\"/>"))
        << QStringLiteral("A|B") << QStringList{QStringLiteral("Varování")};
    // The level without a header gives an empty summary, the same as no level, so this row tests
    // the silence and not the reading.
    QTest::newRow("version 1 quiet") << game8File(QStringLiteral("version=\"1\""), QStringLiteral("<level/>"))
                                     << QString() << QStringList();
    QTest::newRow("no game element") << QStringLiteral("<?xml version=\"1.0\"?><hra><level header=\"A\"/></hra>")
                                     << QString() << QStringList();
    // The closing level tag comes while the deck is open, which is an error in XML. Level B and
    // deck d had been opened by then and stay in the list.
    QTest::newRow("parse error keeps what came before")
        << QStringLiteral("<game><level header=\"A\"/><level header=\"B\"><deck name=\"d\"></level>")
        << QStringLiteral("A|B{d[]}") << QStringList();
}

// Reads a file through a real widget and compares the level list, in the short form of
// game8Summary(), and the titles of the message boxes that came up.
void TestGame8::readsTheFile()
{
    QFETCH(QString, file);
    QFETCH(QString, levels);
    QFETCH(QStringList, messages);
    QTemporaryDir folder;
    // Must exist before the widget, because the version warning is a modal box that would
    // otherwise wait for a user and hold up the test.
    vqtest::ModalAnswerer answers;
    QScopedPointer<vq::Game8ItemW> w(runtime(folder, file, QSize(400, 300)));
    QCOMPARE(game8Summary(w->levelList()), levels);
    QStringList titles;
    for (const auto &shown : answers.shown())
        titles.append(shown.title);
    QCOMPARE(titles, messages);
    // The text is checked just for rows that expect a box; for the others the empty title list
    // above has already shown that none came.
    if (!messages.isEmpty())
        QVERIFY(answers.sawText(QStringLiteral("Verze se neshoduje s konfigurací, hra nemusí fungovat správně.")));
}

// --- the card

void TestGame8::cardGeometry()
{
    vq::Game8Card card;
    // A card that was given no geometry yet has a 32 by 32 rect.
    QCOMPARE(card.rect, QRect(0, 0, 32, 32));
    card.setName(QStringLiteral("Pes"));
    // The height comes from the third argument, not from the second point's y: 500 is ignored and
    // the card ends at 20 + 100 - 1 = 119. The last argument, 30, is the height of the bottom
    // picture.
    card.setGeometry(QPoint(10, 20), QPoint(109, 500), 100, 30);
    QCOMPARE(card.rect, QRect(QPoint(10, 20), QPoint(109, 119)));
    // The bottom picture covers the card's last four rows, 116 to 119, and hangs below it to row
    // 145, which makes 30 rows.
    QCOMPARE(card.bottomRect(), QRect(QPoint(10, 116), QPoint(109, 145)));
    // The page lies 5 pixels inside the card at the left, the right and the bottom, and 15 below
    // its top. That leaves 90 by 80 of the card's 100 by 100.
    QCOMPARE(card.pageRect(), QRect(QPoint(15, 35), QPoint(104, 114)));
    // Before the first flip the card shows the question mark, which fills the page rect
    // completely.
    QCOMPARE(card.imageRect(), card.pageRect());
    QCOMPARE(card.pageImage().size(), card.pageRect().size());
    QCOMPARE(card.caption().text, QStringLiteral("Pes"));
    QCOMPARE(card.caption().rect, card.bottomRect());
}

void TestGame8::captionFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    // With scaled set the exact size depends on the font, so the pixel size is given as -1 and not
    // compared.
    QTest::addColumn<bool>("scaled");
    // Bottom picture 300 by 60: 0.7 of its height per line.
    QTest::newRow("one line") << QStringLiteral("Pes") << 42 << false;
    // Three lines share the room of one: 0.7 * 60 = 42, and 42 / 3 = 14.
    QTest::newRow("three lines") << QStringLiteral("a\nb\nc") << 14 << false;
    QTest::newRow("too wide") << QStringLiteral("Hroch hrošík hrochovitý obrovský") << -1 << true;
}

// The size follows the number of lines first and is then reduced until the widest line fits. The
// data covers both cases, the test measures the result with the caption's own font.
void TestGame8::captionFits()
{
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, scaled);
    vq::Game8Card card;
    card.setName(text);
    // From x 0 to 299 is a width of 300, and the last argument makes the bottom picture 60 high,
    // the numbers the expected sizes are worked out from.
    card.setGeometry(QPoint(0, 0), QPoint(299, 0), 200, 60);
    const vq::Game8Label caption = card.caption();
    const QFontMetrics metrics(caption.font);
    // A caption may have several lines, and the widest decides about the fit and the left edge
    // textX.
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    if (!scaled)
        QCOMPARE(caption.font.pixelSize(), pixelSize);
    else
        QVERIFY2(caption.font.pixelSize() < 42, qPrintable(QString::number(caption.font.pixelSize())));
    // The text may take 90 percent of the width, 270 of 300 pixels. The 4 extra pixels allow for
    // rounding in the font metrics.
    QVERIFY2(widest <= int(0.9 * 300) + 4, qPrintable(QString::number(widest)));
    // Centred: as much room at the left as at the right.
    QVERIFY2(qAbs(caption.textX - (300 - widest - caption.textX)) <= 6, qPrintable(QString::number(caption.textX)));
}

void TestGame8::labelShrinks_data()
{
    // Factor 0 asks for a box somewhat wider than the text; factor 2 for a box half as wide as the
    // text.
    QTest::addColumn<int>("textWidthFactor");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("fits") << 0 << 50 << 40;
    // Half the width needed means half of everything: the box goes from 50 to 25 in height, the
    // font from 40 to 20.
    QTest::newRow("twice as wide") << 2 << 25 << 20;
}

void TestGame8::labelShrinks()
{
    QFETCH(int, textWidthFactor);
    QFETCH(int, height);
    QFETCH(int, pixelSize);
    vq::Game8Label label;
    label.font.setPixelSize(40);
    label.text = QStringLiteral("Najdi zvířata");
    // The text is measured at run time, so the boxes fit or don't fit by the same ratio with
    // whatever font the machine has.
    const int tw = QFontMetrics(label.font).horizontalAdvance(label.text);
    const int boxWidth = textWidthFactor == 0 ? tw + 10 : tw / textWidthFactor;
    label.rect = QRect(0, 0, boxWidth, 50);
    label.shrinkToFit(true);
    // One pixel either way, since tw / 2 drops a fraction and the sizes are whole numbers.
    QVERIFY2(qAbs(label.rect.height() - height) <= 1, qPrintable(QString::number(label.rect.height())));
    QVERIFY2(qAbs(label.font.pixelSize() - pixelSize) <= 1, qPrintable(QString::number(label.font.pixelSize())));
}

// Follows one card through no pages, a wrong page, a right page without a picture and back to the
// first, then a card of a single page. flip() tells whether a new page came up.
void TestGame8::cardFlips()
{
    QTemporaryDir folder;
    vqtest::writePictureAt(folder.filePath(QStringLiteral("a.png")), 200, 100, 0xff0000u);
    vq::Game8Card card;
    card.setName(QStringLiteral("d"));
    // Nothing to turn to yet, so the flip is refused.
    QVERIFY(!card.flip());
    QList<vq::Game8Page> pages;
    pages.append({folder.filePath(QStringLiteral("a.png")), QStringLiteral("A"), false});
    pages.append({folder.filePath(QStringLiteral("chybi.png")), QString(), true});
    card.addPages(pages);
    // The card is 100 by 100 and its page rect 90 by 80. A cut of that shape from the 200 by 100
    // picture takes its full height and 100 * 90 / 80 = 112.5 pixels of its width, stored as 112.
    card.setGeometry(QPoint(0, 0), QPoint(99, 0), 100, 20);
    QVERIFY(card.flip());
    QCOMPARE(card.currentPage(), 0);
    QCOMPARE(card.caption().text, QStringLiteral("A"));
    // The centred cut with the page rect's shape (90 by 80) of 200 by 100.
    QCOMPARE(card.pageImage().size(), QSize(112, 100));
    QVERIFY(!card.isCorrect());
    // A missing picture shows none, its deck name, and counts when right.
    QVERIFY(card.flip());
    QVERIFY(card.pageImage().isNull());
    // The page has no name of its own, so the caption falls back to the name of the deck.
    QCOMPARE(card.caption().text, QStringLiteral("d"));
    QVERIFY(card.isCorrect());
    // After the last page the first comes again, not the question mark.
    QVERIFY(card.flip());
    QCOMPARE(card.currentPage(), 0);

    // The first flip goes from the question mark to the page; a second would show the same page
    // again and returns false.
    vq::Game8Card single;
    single.addPages({pages.first()});
    QVERIFY(single.flip());
    QVERIFY(!single.flip());
}

void TestGame8::questionMarkIsOrange()
{
    const QPixmap mark = vq::Game8Card::questionPixmap(QSize(120, 100));
    QCOMPARE(mark.size(), QSize(120, 100));
    const QImage image = mark.toImage();
    QVERIFY(hasColour(image, image.rect(), 0xffaa00u, 8));
    // The corner is fully transparent, so the card's own paint shows around the mark.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

void TestGame8::pagesThatAreRefused_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<bool>("shown");
    QTest::newRow("in the folder") << QStringLiteral("in.png") << true;
    QTest::newRow("outside the folder") << QStringLiteral("../out.png") << false;
    QTest::newRow("absolute") << QStringLiteral("ABS") << false;
}

// out.png does exist beside the game's folder, so an empty page image in the refused rows comes
// from its place and not from a missing file.
void TestGame8::pagesThatAreRefused()
{
    QFETCH(QString, src);
    QFETCH(bool, shown);
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("exc"));
    QVERIFY(QDir().mkpath(folder));
    vqtest::writePictureAt(root.filePath(QStringLiteral("out.png")), 40, 30, 0xff0000u);
    vqtest::writePictureAt(QDir(folder).filePath(QStringLiteral("in.png")), 40, 30, 0xff0000u);
    // The absolute path is known only once the temporary folder exists, so the data carries a
    // marker that is replaced here.
    if (src == QLatin1String("ABS"))
        src = root.filePath(QStringLiteral("out.png"));
    vqtest::writeFileAt(QDir(folder).filePath(QStringLiteral("game8_config.xml")),
                        game8File(QString(), QStringLiteral("<level><deck name=\"d\"><item src=\"%1\" correct=\"true\"/>"
                                                            "</deck></level>")
                                                 .arg(src))
                            .toUtf8());
    // Built by hand because the game's folder is a subfolder of the temporary one, while runtime()
    // uses the temporary folder itself. Declared after root, the widget is destroyed before the
    // folder.
    vq::Game8ItemW w(nullptr, folder, nullptr);
    w.resize(400, 300);
    w.adjustToSize();
    // The press turns the card to page 0 in every row; a refused picture leaves the page empty but
    // does not stop the turn.
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, w.cards().first().rect.center());
    QCOMPARE(w.cards().first().currentPage(), 0);
    QCOMPARE(!w.cards().first().pageImage().isNull(), shown);
}

// --- the smiley

void TestGame8::ball_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("solved");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("shadow");
    QTest::addColumn<double>("progress");
    // One of two solved gives a progress of 0.5, so the ball is expected halfway up the panel.
    QTest::newRow("two, one solved, at the right")
        << QStringLiteral("vertical") << 2 << 1 << QStringLiteral("smajlik3.png") << QStringLiteral("#7f7f7f") << 0.5;
    // With none solved the progress is 0.05 and with all solved 0.95, so the ball never stands
    // right at either end.
    QTest::newRow("none solved at the right") << QStringLiteral("vertical") << 3 << 0 << QStringLiteral("smajlik1.png")
                                              << QStringLiteral("#000000") << 0.05;
    QTest::newRow("four of four along the bottom") << QStringLiteral("horizontal") << 4 << 4
                                                   << QStringLiteral("smajlik4.png") << QStringLiteral("#444444") << 0.95;
    QTest::newRow("six of six along the bottom") << QStringLiteral("horizontal") << 6 << 6
                                                 << QStringLiteral("smajlik1.png") << QStringLiteral("#444444") << 0.95;
}

// Each deck has one page, so a single press on every card solves exactly the first `solved` of
// them. The ball's place, face and shadow are then compared with the panel and the count.
void TestGame8::ball()
{
    QFETCH(QString, position);
    QFETCH(int, cards);
    QFETCH(int, solved);
    QFETCH(QString, face);
    QFETCH(QString, shadow);
    QFETCH(double, progress);
    QTemporaryDir folder;
    QScopedPointer<vq::Game8ItemW> w(
        runtime(folder, game8Decks(cards, solved, QStringLiteral("panel_position=\"%1\" rows=\"2\"").arg(position)),
                QSize(800, 600)));
    for (const vq::Game8Card &card : w->cards())
        QTest::mouseClick(w.data(), Qt::LeftButton, Qt::NoModifier, card.rect.center());
    QCOMPARE(w->solvedCount(), solved);
    vq::Game8ItemBall &ball = w->ball();
    const QRect panel = w->panelRect();
    const int bh = ball.rect().height();
    if (position == QLatin1String("vertical")) {
        // The ball climbs as the progress grows. In a panel 600 high, a ball of 100 at progress
        // 0.5 has its top (600 - 100) * 0.5 = 250 pixels below the panel's top.
        QCOMPARE(ball.topLine(), int(panel.top() + (panel.height() - bh) * (1 - progress)));
        // With none solved the ball's lower edge is the floor itself; with some solved the floor
        // lies a further quarter of the ball's height down.
        QCOMPARE(ball.floorLine(), solved > 0 ? int(ball.topLine() + 1.25 * bh) : ball.topLine() + bh);
        QVERIFY(qAbs(ball.phaseStep() - 16.0 / 2000) < 1e-9);
    } else {
        // Along the bottom the ball's own width is taken off first, so that it stays inside: 800
        // wide with a ball of 100 gives (800 - 100) * 0.95 = 665.
        QCOMPARE(ball.targetPosition(), double(int((w->width() - ball.rect().width()) * progress)));
        // While it rolls the ball wears smajlik2.png, and the face for the new count waits in
        // nextFaceName().
        QVERIFY(ball.faceName().endsWith(QStringLiteral("smajlik2.png")));
        QVERIFY(ball.nextFaceName().endsWith(face));
        // Rolling to its target, then the face of the count.
        for (int i = 0; i < 400 && ball.rollingSpeed() > 0; ++i)
            ball.step();
        // The steps are made by hand, without a timer, and end after 400 at the latest. A ball
        // that never arrives therefore fails here instead of hanging the test.
        QCOMPARE(ball.xPosition(), ball.targetPosition());
    }
    QVERIFY2(ball.faceName().endsWith(face), qPrintable(ball.faceName()));
    QVERIFY(!ball.face().isNull());
    QCOMPARE(ball.color().name(), shadow);
    QCOMPARE(ball.shadowRect().height(), int(0.25 * bh));
}

// --- the grid

void TestGame8::facesGrowHappier_data()
{
    QTest::addColumn<int>("cards");
    // Five is more than the four that still change the expectation, so the last row also covers a
    // game that is not finished at its happiest face.
    for (int cards : {2, 3, 4, 5})
        QTest::addRow("%d calendars", cards) << cards;
}

// The more calendars solved, up to four, the happier the face the ball
// shows: it frowns with none solved, smiles with the last, and its mouth
// turns up with every other face on the way.
void TestGame8::facesGrowHappier()
{
    QFETCH(int, cards);
    QString lastFace;
    double lastCurve = 0;
    // For five calendars the loop runs from 0 to 4 solved; the fifth is left out, as the rule
    // stops at four.
    const int most = qMin(cards, 4);
    for (int solved = 0; solved <= most; ++solved) {
        // Every count gets a new folder and a new game in which that many decks are right, so
        // nothing is carried over from the count before but lastFace and lastCurve.
        QTemporaryDir folder;
        const QString file = game8Decks(cards, solved, QStringLiteral("panel_position=\"vertical\" rows=\"2\""));
        QScopedPointer<vq::Game8ItemW> w(runtime(folder, file, QSize(800, 600)));
        for (const vq::Game8Card &card : w->cards())
            QTest::mouseClick(w.data(), Qt::LeftButton, Qt::NoModifier, card.rect.center());
        QCOMPARE(w->solvedCount(), solved);
        const QString face = w->ball().faceName();
        // faceName() is a path QImage can load, so the mouth is measured on the picture itself and
        // not judged by the file's number.
        const QImage picture(face);
        QVERIFY2(!picture.isNull(), qPrintable(face));
        const double curve = mouthCurve(picture);
        // Text for a failed check: the count, its face and mouth, and those of the count before.
        const QString seen = QStringLiteral("%1 solved: %2, mouth %3 (before: %4, %5)")
                                 .arg(solved)
                                 .arg(face)
                                 .arg(curve)
                                 .arg(lastFace)
                                 .arg(lastCurve);
        // The first face must clearly frown. Later a face may stay the same for two counts, with
        // the same curve; a new face has to turn the mouth up by more than 2 pixels. The lower
        // branch doesn't run for 0, when there is no face before.
        if (solved == 0)
            QVERIFY2(curve < -4, qPrintable(seen));
        else if (face == lastFace)
            QCOMPARE(curve, lastCurve);
        else
            QVERIFY2(curve > lastCurve + 2, qPrintable(seen));
        if (solved == most)
            QVERIFY2(curve > 4, qPrintable(seen));
        lastFace = face;
        lastCurve = curve;
    }
}

void TestGame8::grid_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QList<int>>("columnOf");
    QTest::addColumn<QList<int>>("rowOf");
    // Five in two rows need three columns, and the cards fill the rows from the left: d0 to d2
    // above, d3 and d4 below.
    QTest::newRow("five in two rows") << 5 << QStringLiteral("2") << QList<int>{0, 1, 2, 0, 1}
                                      << QList<int>{0, 0, 0, 1, 1};
    // 0 and text that is no number both fall back to one row, so the number of columns equals the
    // number of cards.
    QTest::newRow("rows 0 gives one row") << 3 << QStringLiteral("0") << QList<int>{0, 1, 2} << QList<int>{0, 0, 0};
    QTest::newRow("rows not a number") << 2 << QStringLiteral("x") << QList<int>{0, 1} << QList<int>{0, 0};
}

// Positions are compared by order and not by pixel: the distinct left edges, sorted, give the
// column numbers, the distinct top edges the row numbers. The layout's margins can change without
// touching the data.
void TestGame8::grid()
{
    QFETCH(int, cards);
    QFETCH(QString, rows);
    QFETCH(QList<int>, columnOf);
    QFETCH(QList<int>, rowOf);
    QTemporaryDir folder;
    QScopedPointer<vq::Game8ItemW> w(
        runtime(folder, game8Decks(cards, 0, QStringLiteral("rows=\"%1\"").arg(rows)), QSize(900, 700)));
    const QList<vq::Game8Card> list = w->cards();
    QCOMPARE(list.size(), cards);
    QList<int> xs;
    QList<int> ys;
    for (const vq::Game8Card &card : list) {
        if (!xs.contains(card.rect.left()))
            xs.append(card.rect.left());
        if (!ys.contains(card.rect.top()))
            ys.append(card.rect.top());
    }
    // Cards come in deck order; after sorting, an edge's index is its column or row counted from
    // 0.
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (int k = 0; k < cards; ++k) {
        QCOMPARE(xs.indexOf(list.at(k).rect.left()), columnOf.at(k));
        QCOMPARE(ys.indexOf(list.at(k).rect.top()), rowOf.at(k));
        // The panel lies below the grid here, since the file names no panel position, and no card
        // may reach into it.
        QVERIFY(list.at(k).rect.bottom() < w->panelRect().top());
        // A calendar before its first press shows the "?" and its name.
        QCOMPARE(list.at(k).caption().text, QStringLiteral("d%1").arg(k));
        QVERIFY(!list.at(k).pageImage().isNull());
    }
}

// Plays through a level with one deck of a wrong and a right page, then an empty level, pressing
// the panel at each stage. The level changes only when it is solved.
void TestGame8::panelOpensTheNextLevel()
{
    QTemporaryDir folder;
    const QString file = game8File(
        QStringLiteral("header=\"Najdi\""),
        QStringLiteral("<level header=\"Jedna\"><deck name=\"a\"><item src=\"p.png\" correct=\"false\"/>"
                       "<item src=\"p.png\" correct=\"true\"/></deck></level>"
                       "<level header=\"Dvě\"></level>"));
    QScopedPointer<vq::Game8ItemW> w(runtime(folder, file, QSize(800, 600)));
    const QPoint panel = w->panelRect().center();
    QTest::mouseClick(w.data(), Qt::LeftButton, Qt::NoModifier, panel);
    QCOMPARE(w->levelIndex(), 0);
    // Kept as a point, because the card is pressed twice while its place stays the same.
    const QPoint calendar = w->cards().first().rect.center();
    // This press brings up the wrong page, so the following press on the panel still leaves level
    // 0 open.
    QTest::mouseClick(w.data(), Qt::LeftButton, Qt::NoModifier, calendar);
    QTest::mouseClick(w.data(), Qt::LeftButton, Qt::NoModifier, panel);
    QCOMPARE(w->levelIndex(), 0);
    // The second press reaches the right page and solves the deck, which opens the panel.
    QTest::mouseClick(w.data(), Qt::LeftButton, Qt::NoModifier, calendar);
    QCOMPARE(w->solvedCount(), 1);
    QTest::mouseClick(w.data(), Qt::LeftButton, Qt::NoModifier, panel);
    QCOMPARE(w->levelIndex(), 1);
    QVERIFY(w->cards().isEmpty());
    // One box for the game's header and one for the level's, both of which the file gives here.
    QCOMPARE(w->labelBoxes().size(), 2);
    // A level without decks counts as solved; after the last the first.
    QTest::mouseClick(w.data(), Qt::LeftButton, Qt::NoModifier, panel);
    QCOMPARE(w->levelIndex(), 0);
    QCOMPARE(w->cards().size(), 1);
}

// --- on a page

void TestGame8::gameOnThePage()
{
    vqtest::ModalAnswerer answers;
    const QString file = game8File(
        QStringLiteral("header=\"Najdi zvířata\" rows=\"1\" panel_position=\"horizontal\" background=\"#ffffff\" "
                       "panel_color=\"#c0ffc0\""),
        QStringLiteral("<level header=\"\"><deck name=\"Pes#Kočka\"><item src=\"a.png\" name=\"\" correct=\"false\"/>"
                       "<item src=\"b.png\" name=\"\" correct=\"true\"/></deck>"
                       "<deck name=\"Kůň\"><item src=\"c.png\" name=\"\" correct=\"true\"/></deck></level>"
                       "<level header=\"Druhá\"><deck name=\"x\"/></level>"));
    vq::Game8Item *item = placeGame(file);
    QVERIFY(item);
    vq::Game8ItemW *w = item->runtimeWidget();
    QVERIFY(w);
    QCOMPARE(item->panelColor(), QColor(QStringLiteral("#c0ffc0")));
    // The view must be on screen for the painting and for the ball's own movement, which is waited
    // for further down.
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCOMPARE(w->size(), QSize(800, 500));
    QList<vq::Game8Card> cards = w->cards();
    QCOMPARE(cards.size(), 2);
    QImage shot = w->grab().toImage();
    // Both cards still show the question mark. The tolerance is wider than in
    // questionMarkIsOrange(), as the mark is read here from a grab of the whole widget.
    for (const vq::Game8Card &card : cards)
        QVERIFY2(hasColour(shot, card.imageRect(), 0xffaa00u, 24), "no orange question mark");
    // The panel is taken 2 pixels in from its edges, so that the inside and not the border
    // supplies the colour.
    QVERIFY(hasColour(shot, w->panelRect().adjusted(2, 2, -2, -2), 0xc0ffc0u, 2));

    auto press = [w](const QPoint &p) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p); };
    // The card's rect from the first list stays valid through the turns. imageRect() depends on
    // the page shown, so it is read from a fresh list after each press.
    press(cards.at(0).rect.center());
    shot = w->grab().toImage();
    QVERIFY2(hasColour(shot, w->cards().at(0).imageRect().adjusted(4, 4, -4, -4), 0xff0000u, 8), "a.png not shown");
    QVERIFY(item->audioPlayer());
    // Turning to a wrong page loads the sound of the page, turning to a right one the sound
    // right.mp3 checked below.
    QCOMPARE(QFileInfo(game8LoadedSound(item->audioPlayer())).fileName(), QStringLiteral("page_flip.mp3"));
    press(cards.at(0).rect.center());
    shot = w->grab().toImage();
    QVERIFY2(hasColour(shot, w->cards().at(0).imageRect().adjusted(4, 4, -4, -4), 0x0000ffu, 8), "b.png not shown");
    QCOMPARE(QFileInfo(game8LoadedSound(item->audioPlayer())).fileName(), QStringLiteral("right.mp3"));
    // One of two decks is solved, so the panel must keep the level.
    press(w->panelRect().center());
    QCOMPARE(w->levelIndex(), 0);
    press(cards.at(1).rect.center());
    QCOMPARE(w->solvedCount(), 2);
    // The solved face is already chosen while the ball rolls; it appears in faceName() once the
    // ball arrives, driven by the game itself here and not by step().
    QVERIFY(w->ball().nextFaceName().endsWith(QStringLiteral("smajlik4.png")));
    VQ_WAIT_VERIFY(w->ball().faceName().endsWith(QStringLiteral("smajlik4.png")), w->ball().faceName());
    press(w->panelRect().center());
    QCOMPARE(w->levelIndex(), 1);
    QCOMPARE(w->cards().size(), 1);

    // An accepted configurator shows the first level again.
    answers.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
    // Opens the dialog and returns when it is closed. The answer therefore has to be queued before
    // this call.
    item->slot_configurator();
    QCOMPARE(w->levelIndex(), 0);
    QCOMPARE(w->cards().size(), 2);
    // -1 stands for a card not turned yet, so the progress made before the configurator is gone.
    QCOMPARE(w->cards().at(0).currentPage(), -1);
}

// The configurator's Zrušit after edits: the dialog is rejected, the file
// keeps its bytes and the game goes on where the pupil was.
void TestGame8::configuratorCancelLeavesTheGame()
{
    vqtest::ModalAnswerer answers;
    const QString file = game8File(
        QStringLiteral("header=\"Najdi zvířata\" rows=\"1\" panel_position=\"horizontal\" background=\"#ffffff\" "
                       "panel_color=\"#c0ffc0\""),
        QStringLiteral("<level header=\"\"><deck name=\"Pes\"><item src=\"a.png\" name=\"\" correct=\"true\"/></deck></level>"
                       "<level header=\"Druhá\"><deck name=\"x\"/></level>"));
    vq::Game8Item *item = placeGame(file);
    QVERIFY(item);
    vq::Game8ItemW *w = item->runtimeWidget();
    QVERIFY(w);
    // The file's place on disk, read before and after the dialog to compare it byte by byte.
    const QString config = dir->filePath(QString::fromLatin1(game8Source));
    const QByteArray before = vqtest::readFileAt(config);
    QVERIFY(!before.isEmpty());
    // The one card turned to its right picture, then on to level 2.
    QCOMPARE(w->cards().size(), 1);
    // The deck's one page is right, so a single press solves the level and the panel's press leads
    // on to the second.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->cards().at(0).rect.center());
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->panelRect().center());
    QCOMPARE(w->levelIndex(), 1);

    // Written by the dialog's answer and checked after the slot has returned, since a check inside
    // the lambda could only leave the lambda.
    QString seen;
    answers.pushDialog([&seen](QWidget *dialog) {
        auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"));
        auto *header = dialog->findChild<QLineEdit *>(QStringLiteral("header"));
        auto *right = dialog->findChild<QRadioButton *>(QStringLiteral("cbLayoutRight"));
        // With a widget missing nothing is pressed, and the explanation in `seen` makes the
        // comparison below fail with a readable text.
        if (!cancel || !header || !right) {
            seen = QStringLiteral("no Zrušit, title or Vpravo in the dialog");
            return int(QDialog::Accepted);
        }
        seen = cancel->text();
        // Both edits would change the file if they were saved, so unchanged bytes prove that they
        // were dropped.
        header->setText(QStringLiteral("Jiný nadpis"));
        right->setChecked(true);
        auto *box = static_cast<QDialog *>(dialog);
        // Connected before the click, because the signal comes during it. The button's text
        // followed by ", rejected" shows that the dialog was closed by its own reject and not by
        // the answerer.
        QObject::connect(box, &QDialog::rejected, box, [&seen]() { seen += QStringLiteral(", rejected"); });
        QTest::mouseClick(cancel, Qt::LeftButton);
        return box->result();
    });
    item->slot_configurator();
    QCOMPARE(seen, QStringLiteral("Zrušit, rejected"));
    QCOMPARE(vqtest::readFileAt(config), before);
    // An accepted configurator goes back to level 0, as gameOnThePage() shows; a rejected one
    // keeps the pupil's level.
    QCOMPARE(w->levelIndex(), 1);
}

// Makes main() with a QApplication, which the widgets need. The .moc below has to be included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestGame8)
#include "tst_game8.moc"
