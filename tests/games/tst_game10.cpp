// Game 10, marking words: the file as read, the letter layout in both
// layouts and modes, marking right and wrong words, the found-word card
// and its states, the ends of levels, and the game on a page with its
// painting and a scene that goes before the item.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "games/game10/Game10ItemProxy.h"
#include "games/game10/Game10ItemProxyW.h"
#include "games/game10/Game10ItemW.h"
#include "items/games/Game10Item.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "util/TimeScale.h"

#include <QApplication>
#include <QCursor>
#include <QScopeGuard>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Relative to the title's folder. placeGame() writes the configuration to this path and stores the
// same path as the row's src, so the item finds it; its pictures lie beside it.
const char game10Source[] = "swf/user_swf/exc0010/game10_config.xml";

// Neither argument is escaped, so callers pass ready markup. Empty attributes give "<game >",
// which is still well-formed.
QString game10File(const QString &gameAttributes, const QString &levels)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game ") + gameAttributes
           + QStringLiteral(">\n") + levels + QStringLiteral("</game>\n");
}

// "word+" for a wanted word, "word-" for another; levels "layout:...|".
QString game10Summary(const QList<vq::Game10Level> &levels)
{
    QStringList parts;
    for (const vq::Game10Level &level : levels) {
        QStringList words;
        // value(i) gives false when the flags are fewer than the words, so a missing flag shows as
        // "-" instead of stopping the test the way at(i) would.
        for (int i = 0; i < level.words.size(); ++i)
            words.append(level.words.at(i) + (level.correct.value(i) ? QLatin1Char('+') : QLatin1Char('-')));
        // A level without words or attributes gives "::", while no level at all gives an empty
        // string, so the two cases stay apart in the expected values.
        parts.append(level.layout + QLatin1Char(':') + level.category + QLatin1Char(':') + words.join(QLatin1Char(' ')));
    }
    return parts.join(QLatin1Char('|'));
}

// One level of the words; "*" before a word makes it wanted.
QString game10Level(const QString &layout, const QStringList &words, const QString &category = QString())
{
    QString text = QStringLiteral("<level layout=\"%1\" category=\"%2\">").arg(layout, category);
    // The word is taken by copy because the leading "*" is cut off below.
    for (QString word : words) {
        const bool correct = word.startsWith(QLatin1Char('*'));
        if (correct)
            word.remove(0, 1);
        text += QStringLiteral("<item src=\"%1\" correct=\"%2\"/>")
                    .arg(word, correct ? QStringLiteral("true") : QStringLiteral("false"));
    }
    return text + QStringLiteral("</level>\n");
}

// Calls the game's handlers directly, without a scene or a view, so it also works on a bare
// runtime widget that lies on no page.
class Game10Mouse
{
public:
    static void send(vq::Game10ItemW *w, QEvent::Type type, const QPoint &p)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setPos(p);
        event.setButton(Qt::LeftButton);
        // buttons() tells what is still held after the event, so a release reports none while
        // button() still names the left one.
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        if (type == QEvent::GraphicsSceneMousePress)
            w->pressAt(&event);
        else if (type == QEvent::GraphicsSceneMouseMove)
            w->dragTo(&event);
        else
            w->releaseAt(&event);
    }
    // Marks the letters first..last by a press, a drag and a release.
    static void mark(vq::Game10ItemW *w, int first, int last)
    {
        // A copy taken before the press, so all three events use the same cells whatever the game
        // changes meanwhile. Both indexes must exist, as at() does not check them in a release
        // build; first may be larger than last, which marks backwards.
        const QList<vq::Game10Letter> letters = w->letters();
        send(w, QEvent::GraphicsSceneMousePress, letters.at(first).cell.center());
        send(w, QEvent::GraphicsSceneMouseMove, letters.at(last).cell.center());
        send(w, QEvent::GraphicsSceneMouseRelease, letters.at(last).cell.center());
    }
};

// A mouse event to a card, through the scene as a user's would come.
void game10ToCard(vq::Game10ItemProxy *card, QEvent::Type type, Qt::MouseButton button, const QPointF &pos)
{
    QGraphicsSceneMouseEvent event(type);
    event.setButton(button);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
    event.setPos(pos);
    // Both positions are filled in by hand, since no view makes the event: with an unscaled card
    // at (100, 100), a pos of (5, 5) becomes (105, 105) in the scene.
    event.setScenePos(card->mapToScene(pos));
    // A bare widget's card must have been added to a scene by the test. A failure here leaves only
    // this helper; the calling test runs on, though it is recorded as failed.
    QVERIFY(card->scene());
    card->scene()->sendEvent(card, &event);
}

// The index of the first letter of the word number.
int game10FirstOf(const QList<vq::Game10Letter> &letters, int word)
{
    // With "pes kočka mravenec" word 1 begins at index 3. The -1 for a word that is not there must
    // not reach at().
    for (int i = 0; i < letters.size(); ++i)
        if (letters.at(i).word == word)
            return i;
    return -1;
}

// The counterpart from the back: in the same three words, word 1 ends at index 7.
int game10LastOf(const QList<vq::Game10Letter> &letters, int word)
{
    for (int i = letters.size() - 1; i >= 0; --i)
        if (letters.at(i).word == word)
            return i;
    return -1;
}

} // namespace

// The tests work in one of two ways: on a bare widget from runtime(), reading a temporary folder,
// or on an item from placeGame(), lying on a page of a title opened through the fixture. Only
// gameOnThePage and sceneClearedBeforeTheItem take the second way.
class TestGame10 : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    // Runs once, before the first test, and the scale holds for the whole run: the 2 s flash lasts
    // about half a second.
    void initTestCase()
    {
        // The flash and the card's steps run four times as fast.
        vq::setTimeScale(0.25);
    }

    // Qt Test calls this after each test function and each data row, also after a failed one, so a
    // title left open by an early return does not reach the next test.
    void cleanup()
    {
        if (title)
            closeTitle();
    }

    void readsTheFile_data();
    void readsTheFile();
    void reloadKeepsTheMode();
    void reloadWithoutLevelsClearsTheBoard();
    void layout_data();
    void layout();
    void marking_data();
    void marking();
    void cardHoldsItsWord_data();
    void cardHoldsItsWord();
    void levelsEndAndFinish();
    void levelWithNothingToFindEndsAtOnce();
    void cardStates();
    void gameOnThePage();
    void sceneClearedBeforeTheItem();

private:
    vq::Game10ItemW *runtime(QTemporaryDir &folder, const QString &config, const QSize &size);
    vq::Game10Item *placeGame(const QString &config);
};

// The configuration is written first because the tests read the levels straight after this call.
// The widget has no parent, so the caller owns it; declare the folder before the pointer that
// holds it, so that the widget is deleted while its folder still exists.
vq::Game10ItemW *TestGame10::runtime(QTemporaryDir &folder, const QString &config, const QSize &size)
{
    vqtest::writeFileAt(folder.filePath(QStringLiteral("game10_config.xml")), config.toUtf8());
    auto *w = new vq::Game10ItemW(nullptr, folder.path(), nullptr);
    // The cells are fitted to the game's size, so it is set before any test asks for letters().
    w->resizeGame(size.width(), size.height());
    return w;
}

// Returns null when the title does not open, the row is not inserted or the scene item is of
// another type; callers check with QVERIFY before use.
vq::Game10Item *TestGame10::placeGame(const QString &config)
{
    if (!title) {
        if (!openNewTitle(QStringLiteral("Slova"), 800, 600))
            return nullptr;
        showPage(QSize(900, 700));
    }
    dir->writeFile(QString::fromLatin1(game10Source), config.toUtf8());
    // The two pictures have plain, different colours so that a single pixel tells which is shown:
    // pure green for the level's picture, magenta for the final one. They equal Qt::green and
    // Qt::magenta.
    dir->writePicture(QStringLiteral("swf/user_swf/exc0010/zvirata.png"), 100, 100, 0x00ff00u);
    dir->writePicture(QStringLiteral("swf/user_swf/exc0010/konec.png"), 100, 50, 0xff00ffu);
    vq::FileItem row;
    row.type = QStringLiteral("game");
    row.src = QString::fromLatin1(game10Source);
    row.width = 800;
    row.height = 400;
    row.layer = 111;
    row.visible = true;
    row.locked = true;
    const int id = title->insertItem(row, title->activePageId());
    if (id <= 0)
        return nullptr;
    // The row is read back by its id, so the item is made from what the title stored and not from
    // the local struct.
    return dynamic_cast<vq::Game10Item *>(title->createSceneItem(scene, vq::VarnelFile::getItem(id)));
}

// --- the file

void TestGame10::readsTheFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("levels");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("two levels") << game10File(QStringLiteral("version=\"1\" mode=\"1\" font_size=\"40\""),
                                              game10Level(QStringLiteral("column"), {"*pes", "les"},
                                                          QStringLiteral("z.png"))
                                                  + game10Level(QString(), {"*a"}))
                                << QStringLiteral("column:z.png:pes+ les-|::a+") << 1 << 40;
    // The flag must go together with its word. If only the words were dropped, the flags would be
    // true, false, true, true against "les pes", and "les" would come out as wanted.
    QTest::newRow("empty src with true drops both")
        << game10File(QString(), QStringLiteral("<level><item src=\"\" correct=\"true\"/>"
                                                "<item src=\"les\" correct=\"false\"/><item correct=\"true\"/>"
                                                "<item src=\"pes\" correct=\"true\"/></level>"))
        << QStringLiteral("::les- pes+") << 1 << 1000;
    // Only the exact text "true" makes a word wanted. game10Level() can write just "true" or
    // "false", so the items are put into an empty level by replacing its end tag.
    QTest::newRow("True and 1 are false")
        << game10File(QString(), game10Level(QString(), {}) .replace(QStringLiteral("</level>"),
                                                   QStringLiteral("<item src=\"a\" correct=\"True\"/>"
                                                                  "<item src=\"b\" correct=\"1\"/></level>")))
        << QStringLiteral("::a- b-") << 1 << 1000;
    // A mode that is no number gives 0, while a missing one gives 1 as in the rows above. A
    // font_size of 0 ends at 1000, the same as no font_size.
    QTest::newRow("mode of letters is 0, font size 0 kept")
        << game10File(QStringLiteral("mode=\"abc\" font_size=\"0\""), QString()) << QString() << 0 << 1000;
    QTest::newRow("no game element") << QStringLiteral("<hra><level><item src=\"a\"/></level></hra>") << QString()
                                     << 1 << 1000;
    // One "::" is expected: the outer level counts, with no words, and the inner level adds
    // neither a level of its own nor its item "y".
    QTest::newRow("item outside a level skipped")
        << game10File(QString(), QStringLiteral("<item src=\"x\"/><level><level><item src=\"y\"/></level></level>"))
        << QStringLiteral("::") << 1 << 1000;
}

void TestGame10::readsTheFile()
{
    QFETCH(QString, file);
    QFETCH(QString, levels);
    QFETCH(int, mode);
    QFETCH(int, pixelSize);
    QTemporaryDir folder;
    vqtest::ModalAnswerer answers;
    QScopedPointer<vq::Game10ItemW> w(runtime(folder, file, QSize(400, 300)));
    QCOMPARE(game10Summary(w->levelList()), levels);
    QCOMPARE(w->gameMode(), mode);
    // This is the size as configured, not as fitted: letters of 1000 px could not stand in a game
    // 300 px high.
    QCOMPARE(w->letterFont().pixelSize(), pixelSize);
    QCOMPARE(w->letterFont().family(), QStringLiteral("Arial"));
}

void TestGame10::reloadKeepsTheMode()
{
    QTemporaryDir folder;
    // Has to exist before the last reload, which shows a message box because the file is gone;
    // sawText() then looks for its text.
    vqtest::ModalAnswerer answers;
    QScopedPointer<vq::Game10ItemW> w(
        runtime(folder, game10File(QStringLiteral("mode=\"0\""), game10Level(QString(), {"a"})), QSize(400, 300)));
    QCOMPARE(w->gameMode(), 0);
    // The new file has no mode attribute. A game just made from it would be in mode 1, so the 0
    // below can only come from before the reload.
    vqtest::writeFileAt(folder.filePath(QStringLiteral("game10_config.xml")),
                        game10File(QString(), game10Level(QString(), {"b", "c"})).toUtf8());
    w->reload();
    QCOMPARE(w->gameMode(), 0);
    // "b" and "c" give two letters where the old level had one, which shows that the new file was
    // read and laid out.
    QCOMPARE(w->letters().size(), 2);
    // A file that does not open: the message, no levels.
    QFile::remove(folder.filePath(QStringLiteral("game10_config.xml")));
    w->reload();
    QVERIFY(answers.sawText(QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")));
    QVERIFY(w->levelList().isEmpty());
}

// A file that no longer holds a level takes the old level's letters and
// cards away: nothing is left to mark or to put down.
void TestGame10::reloadWithoutLevelsClearsTheBoard()
{
    QTemporaryDir folder;
    vqtest::ModalAnswerer answers;
    QScopedPointer<vq::Game10ItemW> w(
        runtime(folder, game10File(QStringLiteral("mode=\"1\""), game10Level(QString(), {"*pes", "les"})),
                QSize(400, 300)));
    // Kept from before the reload, since afterwards letters() is empty and the old cells could not
    // be found.
    const QList<vq::Game10Letter> before = w->letters();
    // Letters 0 to 2 are "pes", the only wanted word, so a card is hanging at the time of the
    // reload.
    Game10Mouse::mark(w.data(), 0, 2);
    QCOMPARE(w->cards().size(), 1);
    QFile::remove(folder.filePath(QStringLiteral("game10_config.xml")));
    w->reload();
    QVERIFY(w->levelList().isEmpty());
    QVERIFY(w->letters().isEmpty());
    QVERIFY(w->cards().isEmpty());
    // A board without levels is neither playing nor finished, so it cannot be taken for a game
    // played to its end.
    QVERIFY(!w->isPlaying());
    QVERIFY(!w->isFinished());
    // Presses where the letters stood do nothing.
    Game10Mouse::send(w.data(), QEvent::GraphicsSceneMousePress, before.at(3).cell.center());
    // Letters 3 and 5 are the ends of "les", which had not been found, so their cells would still
    // answer if the old letters had stayed.
    Game10Mouse::send(w.data(), QEvent::GraphicsSceneMouseRelease, before.at(5).cell.center());
    QVERIFY(w->letters().isEmpty());
    QVERIFY(w->cards().isEmpty());
    QVERIFY(!w->isPlaying());
}

// --- layout

void TestGame10::layout_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("fontSize");
    QTest::newRow("column, three words") << QStringLiteral("column") << 1 << 1000;
    QTest::newRow("one line with blanks") << QStringLiteral("line") << 1 << 1000;
    // The layout name is case-sensitive: "Column" is not "column", so the words go in one line.
    QTest::newRow("Column is one line") << QStringLiteral("Column") << 1 << 1000;
    QTest::newRow("one line running together") << QStringLiteral("line") << 0 << 1000;
    QTest::newRow("small font never enlarged") << QStringLiteral("line") << 1 << 20;
}

void TestGame10::layout()
{
    QFETCH(QString, layout);
    QFETCH(int, mode);
    QFETCH(int, fontSize);
    QTemporaryDir folder;
    QScopedPointer<vq::Game10ItemW> w(runtime(
        folder,
        game10File(QStringLiteral("mode=\"%1\" font_size=\"%2\"").arg(mode).arg(fontSize),
                   game10Level(layout, {"*pes", "kočka", "*mravenec"})),
        QSize(800, 600)));
    const QList<vq::Game10Letter> letters = w->letters();
    // Three, five and eight letters; the blanks between words in mode 1 are not letters and do not
    // count.
    QCOMPARE(letters.size(), 16);
    // One entry for each row, since letters in the same row share their top edge.
    QSet<int> tops;
    QSet<int> heights;
    int left = INT_MAX;
    int right = INT_MIN;
    for (int i = 0; i < letters.size(); ++i) {
        const QRect cell = letters.at(i).cell;
        tops.insert(cell.top());
        heights.insert(cell.height());
        left = qMin(left, cell.left());
        right = qMax(right, cell.right());
        // QRect::right() is the last pixel inside, so cells that touch differ by one: a cell at 10
        // with width 20 has right 29, and the next starts at 30. The check stays within a word, as
        // a gap is allowed between words.
        if (i > 0 && letters.at(i - 1).word == letters.at(i).word)
            QCOMPARE(cell.left(), letters.at(i - 1).cell.right() + 1);
    }
    QCOMPARE(heights.size(), 1);
    const int h = *heights.begin();
    // The letters take at most 80 % of the width, here 640 px. The + 1 turns two inclusive edges
    // into a width.
    QVERIFY(right - left + 1 <= int(800 * 0.8));
    if (layout == QLatin1String("column")) {
        QCOMPARE(tops.size(), 3);
        // Every row starts at the same edge; the block is the widest word.
        QCOMPARE(letters.at(game10FirstOf(letters, 1)).cell.left(), left);
        QCOMPARE(letters.at(game10FirstOf(letters, 2)).cell.left(), left);
        QCOMPARE(right, letters.at(game10LastOf(letters, 2)).cell.right());
        // The rows together keep to 80 % of the height, 480 px, so one row is at most 160 px high.
        QVERIFY(3 * h <= int(600 * 0.8));
        return;
    }
    QCOMPARE(tops.size(), 1);
    // The pixels between the first two words. The - 1 makes touching cells give 0, as expected in
    // mode 0, where nothing shows the border between words.
    const int gap = letters.at(game10FirstOf(letters, 1)).cell.left() - letters.at(game10LastOf(letters, 0)).cell.right() - 1;
    if (mode == 1)
        QVERIFY2(gap > 0, qPrintable(QString::number(gap)));
    else
        QCOMPARE(gap, 0);
    // The letters would have room to grow in 800 by 600, yet they stay at the configured 20 px:
    // fitting only makes them smaller.
    if (fontSize == 20)
        QCOMPARE(h, 20);
}

// --- marking

void TestGame10::marking_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("right");
    // Words: "pes" (wanted) 0-2, "les" 3-5, "kočka" (wanted) 6-10.
    QTest::newRow("forward") << 1 << 0 << 2 << true;
    QTest::newRow("backwards") << 1 << 2 << 0 << true;
    // "les" is flagged false, so mode 1 takes it for wrong. The next row marks the same letters in
    // mode 0, where the flag does not count and every whole word is right.
    QTest::newRow("distractor in mode 1") << 1 << 3 << 5 << false;
    QTest::newRow("distractor in mode 0") << 0 << 3 << 5 << true;
    // Letters 0 to 3 read "pesl": a whole word with one letter too many is still wrong.
    QTest::newRow("word and a letter of the next") << 0 << 0 << 3 << false;
    QTest::newRow("word without its first letter") << 1 << 7 << 10 << false;
    QTest::newRow("one letter") << 1 << 0 << 0 << false;
}

void TestGame10::marking()
{
    QFETCH(int, mode);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, right);
    QTemporaryDir folder;
    QScopedPointer<vq::Game10ItemW> w(
        runtime(folder, game10File(QStringLiteral("mode=\"%1\"").arg(mode), game10Level(QString(), {"*pes", "les", "*kočka"})),
                QSize(800, 400)));
    const QList<vq::Game10Letter> letters = w->letters();
    // The three events are sent one by one, not through mark(), because the selection can be
    // checked only between the drag and the release.
    Game10Mouse::send(w.data(), QEvent::GraphicsSceneMousePress, letters.at(first).cell.center());
    Game10Mouse::send(w.data(), QEvent::GraphicsSceneMouseMove, letters.at(last).cell.center());
    // The selection is kept in order whichever way the mouse went: the backwards row presses on 2
    // and drags to 0, and still gives first 0 and last 2.
    QCOMPARE(w->selectionFirst(), qMin(first, last));
    QCOMPARE(w->selectionLast(), qMax(first, last));
    Game10Mouse::send(w.data(), QEvent::GraphicsSceneMouseRelease, letters.at(last).cell.center());
    QVERIFY(!w->isSelecting());
    const QList<vq::Game10Letter> after = w->letters();
    const int lo = qMin(first, last);
    const int hi = qMax(first, last);
    QCOMPARE(w->cards().size(), right ? 1 : 0);
    // A marking has just one of two results: a card when it is right, a flash when it is wrong.
    QCOMPARE(w->isFlashing(), !right);
    for (int i = 0; i < after.size(); ++i) {
        const bool inside = i >= lo && i <= hi;
        // Found letters are switched off and the others stay active. After a wrong marking all
        // stay active, so the same letters can be tried again.
        QCOMPARE(after.at(i).active, !(right && inside));
        // Red belongs to the wrongly marked letters alone: for 0 to 3 in mode 0 these are the
        // first four, while the rest of the eleven keep another colour.
        QCOMPARE(after.at(i).color == QColor(Qt::red), !right && inside);
    }
    if (right) {
        QString word;
        for (int i = lo; i <= hi; ++i)
            word += letters.at(i).text;
        vq::Game10ItemProxy *card = w->cards().first();
        QCOMPARE(card->text(), word);
        QVERIFY(card->isFollowing());
        QVERIFY(card->isPlacing());
        // The level goes on, as "kočka" is left to find and the new card is not yet put down.
        QVERIFY(w->isPlaying());
    }
}

void TestGame10::cardHoldsItsWord_data()
{
    QTest::addColumn<QString>("family"); // the letters' font as configured
    QTest::addColumn<QString>("word");
    QTest::addColumn<qreal>("scale");    // of the application's default font
    // A family that is not installed is replaced by Qt's font matching, so the widths can differ
    // between machines; the test therefore measures with the card's own font.
    const QStringList families = {QStringLiteral("Arial"), QStringLiteral("Nimbus Sans Narrow"),
                                  QStringLiteral("DejaVu Sans Condensed")};
    const QStringList words = {QStringLiteral("jablko"), QStringLiteral("kočka"), QStringLiteral("WMWMW")};
    // Three families, three words and two scales give 18 rows. The scale is part of the name, so
    // no two rows share one.
    for (const QString &family : families)
        for (const QString &word : words)
            for (qreal scale : {1.0, 1.5})
                QTest::addRow("%s %s at %.1fx", qPrintable(family), qPrintable(word), scale) << family << word << scale;
}

// The card of a found word shows the whole word inside its frame, at the
// size the card's height gives, whatever family the letters are set in and
// however large the default font.
void TestGame10::cardHoldsItsWord()
{
    QFETCH(QString, family);
    QFETCH(QString, word);
    QFETCH(qreal, scale);
    const QFont before = QApplication::font();
    QFont larger = before;
    larger.setPointSizeF(before.pointSizeF() * scale);
    QApplication::setFont(larger);
    // The font is set for the whole application. The guard puts it back even when a QVERIFY below
    // returns early, so later tests do not run with the larger font.
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    QTemporaryDir folder;
    QScopedPointer<vq::Game10ItemW> w(
        runtime(folder,
                game10File(QStringLiteral("mode=\"1\" font=\"%1\"").arg(family),
                           game10Level(QStringLiteral("line"), {QLatin1Char('*') + word, QStringLiteral("les")})),
                QSize(800, 400)));
    // Each character has one letter cell, so the word takes the indexes 0 to size - 1: 0 to 4 for
    // "WMWMW".
    Game10Mouse::mark(w.data(), 0, word.size() - 1);
    QCOMPARE(w->cards().size(), 1);
    vq::Game10ItemProxy *card = w->cards().first();
    QCOMPARE(card->text(), word);
    const QSize box = card->cardWidget()->size();
    const QFont font = card->textFont();
    const QFontMetrics metrics(font);
    // Inside the 5-pixel frame, which lies on the box's edge.
    const int room = box.width() - 2 * 5;
    QVERIFY2(metrics.horizontalAdvance(word) <= room,
             qPrintable(QStringLiteral("\"%1\" is %2 px wide in %3 at %4 px, the card holds %5 px")
                            .arg(word).arg(metrics.horizontalAdvance(word)).arg(QFontInfo(font).family())
                            .arg(font.pixelSize()).arg(room)));
    // The height of a line, ascent with descent, is often more than the pixel size, so it needs
    // its own check: in a box 50 px high the font is 40 px, and the line may take up to 50.
    QVERIFY2(metrics.height() <= box.height(), qPrintable(QString::number(metrics.height())));
    // The card is made wide enough for the word at its full size.
    QCOMPARE(font.pixelSize(), int(box.height() * 0.8));
}

void TestGame10::levelsEndAndFinish()
{
    QTemporaryDir folder;
    vqtest::writePictureAt(folder.filePath(QStringLiteral("z.png")), 50, 50, 0x00ff00u);
    vqtest::writePictureAt(folder.filePath(QStringLiteral("konec.png")), 50, 50, 0xff00ffu);
    QScopedPointer<vq::Game10ItemW> w(runtime(
        folder,
        game10File(QStringLiteral("mode=\"0\" final_image=\"konec.png\""),
                   game10Level(QString(), {"ab"}, QStringLiteral("z.png")) + game10Level(QString(), {"cd"})),
        QSize(600, 300)));
    QVERIFY(w->levelImage().isNull() == false);
    // "ab" is the whole first level, so no word is left to find, yet the game is still playing
    // because its card hangs.
    Game10Mouse::mark(w.data(), 0, 1);
    QVERIFY(w->isPlaying());
    vq::Game10ItemProxy *card = w->cards().first();
    // A bare widget's cards need a scene from the test. This one is declared after w, so it is
    // destroyed first, together with the cards still in it.
    QGraphicsScene cardScene;
    cardScene.addItem(card);
    // The level ends when the card is put down, not when the word is found.
    game10ToCard(card, QEvent::GraphicsSceneMousePress, Qt::LeftButton, QPointF(5, 5));
    QVERIFY(!card->isFollowing());
    QVERIFY(!w->isPlaying());
    QVERIFY(!w->isFinished());
    QVERIFY(!w->levelImage().isNull());
    // Once a level has ended, a press anywhere on the game moves on. The cards of the old level
    // are taken away with it, so card must not be used from here on.
    Game10Mouse::send(w.data(), QEvent::GraphicsSceneMousePress, QPoint(1, 1));
    QVERIFY(w->isPlaying());
    QCOMPARE(w->currentLevel(), 1);
    QVERIFY(w->cards().isEmpty());
    Game10Mouse::mark(w.data(), 0, 1);
    cardScene.addItem(w->cards().first());
    game10ToCard(w->cards().first(), QEvent::GraphicsSceneMousePress, Qt::LeftButton, QPointF(5, 5));
    Game10Mouse::send(w.data(), QEvent::GraphicsSceneMousePress, QPoint(1, 1));
    QVERIFY(w->isFinished());
    QVERIFY(!w->finalImage().isNull());
    // A finished game stays finished when pressed again; the reload below is what starts it from
    // level 0.
    Game10Mouse::send(w.data(), QEvent::GraphicsSceneMousePress, QPoint(1, 1));
    QVERIFY(w->isFinished());
    w->reload();
    QVERIFY(!w->isFinished());
    QCOMPARE(w->currentLevel(), 0);
}

void TestGame10::levelWithNothingToFindEndsAtOnce()
{
    QTemporaryDir folder;
    QScopedPointer<vq::Game10ItemW> w(runtime(
        folder,
        game10File(QStringLiteral("mode=\"1\""), game10Level(QString(), {"les", "háj"}) + QStringLiteral("<level/>")
                                                    + game10Level(QString(), {"*pes"})),
        QSize(600, 300)));
    // In mode 1 "les" and "háj" are both flagged false, so the first level is over before any
    // marking.
    QVERIFY(!w->isPlaying());
    // A level that ends at once is not jumped over: each press moves on by one, first to the empty
    // <level/> and then to "pes", where play begins.
    Game10Mouse::send(w.data(), QEvent::GraphicsSceneMousePress, QPoint(1, 1));
    QCOMPARE(w->currentLevel(), 1);
    QVERIFY(!w->isPlaying());
    Game10Mouse::send(w.data(), QEvent::GraphicsSceneMousePress, QPoint(1, 1));
    QCOMPARE(w->currentLevel(), 2);
    QVERIFY(w->isPlaying());
}

// --- the card

void TestGame10::cardStates()
{
    QTemporaryDir folder;
    QScopedPointer<vq::Game10ItemW> w(
        runtime(folder, game10File(QStringLiteral("mode=\"0\""), game10Level(QString(), {"ab", "cd"})), QSize(600, 300)));
    QGraphicsScene cardScene;
    // Needed for the drag below, where a point of the card is turned into a screen position for
    // the cursor.
    QGraphicsView cardView(&cardScene);
    cardView.resize(600, 300);
    Game10Mouse::mark(w.data(), 0, 1);
    vq::Game10ItemProxy *card = w->cards().first();
    cardScene.addItem(card);
    card->setPos(100, 100);

    auto send = [card](QEvent::Type type, Qt::MouseButton button, const QPointF &pos) {
        game10ToCard(card, type, button, pos);
    };
    // The right button neither puts the card down nor ends anything.
    send(QEvent::GraphicsSceneMousePress, Qt::RightButton, QPointF(5, 5));
    QVERIFY(card->isFollowing());
    QVERIFY(w->isPlaying());
    // The first left press puts the hanging card down, and the release that follows must not pick
    // it up again. isPlacing() stays true until the card is dragged anew.
    send(QEvent::GraphicsSceneMousePress, Qt::LeftButton, QPointF(5, 5));
    send(QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, QPointF(5, 5));
    QVERIFY(!card->isFollowing());
    QVERIFY(card->isPlacing());
    QVERIFY(w->isPlaying());
    // A press and release without a drag leaves it.
    const QPointF placed = card->pos();
    // pressOffset() keeps where the card was held, so that in a drag the same point stays under
    // the cursor.
    send(QEvent::GraphicsSceneMousePress, Qt::LeftButton, QPointF(6, 7));
    QVERIFY(card->isPressed());
    QCOMPARE(card->pressOffset(), QPoint(6, 7));
    send(QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, QPointF(6, 7));
    QVERIFY(!card->isPressed());
    QVERIFY(!card->isFollowing());
    QCOMPARE(card->pos(), placed);

    // The first card dragged and put down again while the last word's card
    // hangs: no end check (the level would end, nothing wanted is left).
    Game10Mouse::mark(w.data(), 2, 3);
    // Cards stand in the order in which their words were found, so the second one belongs to "cd".
    vq::Game10ItemProxy *last = w->cards().at(1);
    cardScene.addItem(last);
    QVERIFY(last->isFollowing());
    send(QEvent::GraphicsSceneMousePress, Qt::LeftButton, QPointF(5, 5));
    // The card was pressed at (5, 5) and the cursor now stands over its point (60, 60), far enough
    // for the next step to take it as a drag.
    QCursor::setPos(cardView.viewport()->mapToGlobal(cardView.mapFromScene(card->mapToScene(QPointF(60, 60)))));
    // Calling the step by name runs it at once instead of waiting for a timer. The call returns
    // false if the card has no such invokable method, hence the check.
    QVERIFY(QMetaObject::invokeMethod(card, "step"));
    QVERIFY(card->isFollowing());
    QVERIFY(!card->isPlacing());
    send(QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, QPointF(5, 5));
    QVERIFY(!card->isFollowing());
    // Both words are found by now, so a check for the end here would stop the level while the last
    // card still hangs. Only putting that card down, further on, ends it.
    send(QEvent::GraphicsSceneMousePress, Qt::LeftButton, QPointF(5, 5));
    send(QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, QPointF(5, 5));
    QVERIFY(w->isPlaying());
    game10ToCard(last, QEvent::GraphicsSceneMousePress, Qt::LeftButton, QPointF(5, 5));
    QVERIFY(!w->isPlaying());
    // A negative size is brought up to 0 and not passed on to the widget.
    last->setCardSize(-5, -5);
    QCOMPARE(last->cardWidget()->size(), QSize(0, 0));
}

// --- on a page

void TestGame10::gameOnThePage()
{
    vqtest::ModalAnswerer answers;
    vq::Game10Item *item = placeGame(game10File(QStringLiteral("mode=\"1\" final_image=\"konec.png\""),
                                                game10Level(QStringLiteral("line"), {"*pes", "les", "*kočka"},
                                                            QStringLiteral("zvirata.png"))));
    QVERIFY(item);
    vq::Game10ItemW *w = item->runtimeWidget();
    QCOMPARE(w->size(), QSize(800, 400));
    view->show();
    // The grabs and cursor positions further on need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const QList<vq::Game10Letter> letters = w->letters();
    QCOMPARE(letters.size(), 11);
    QSet<int> tops;
    for (const vq::Game10Letter &letter : letters)
        tops.insert(letter.cell.top());
    QCOMPARE(tops.size(), 1);

    // The button is not released yet, so the grab shows the marking while it is being made.
    Game10Mouse::send(w, QEvent::GraphicsSceneMousePress, letters.at(0).cell.center());
    Game10Mouse::send(w, QEvent::GraphicsSceneMouseMove, letters.at(2).cell.center());
    QImage shot = w->grab().toImage();
    const QRect yellowCell = letters.at(1).cell;
    // One pixel inside the lower left corner of the cell, where the glyph is not expected to
    // reach, so the background colour is read. The 1 and 4 used as letter indexes are the middle
    // letters of "pes" and "les".
    const QColor corner(shot.pixel(yellowCell.left() + 1, yellowCell.bottom() - 1));
    QCOMPARE(corner, QColor(Qt::yellow));
    Game10Mouse::send(w, QEvent::GraphicsSceneMouseRelease, letters.at(2).cell.center());
    QCOMPARE(w->cards().size(), 1);
    vq::Game10ItemProxy *card = w->cards().first();
    // On a page the game puts the card into the item's scene by itself, one step above the item,
    // so that it is not hidden behind the game.
    QCOMPARE(card->scene(), item->scene());
    QCOMPARE(card->zValue(), item->zValue() + 1);
    const QImage face = card->cardWidget()->grab().toImage();
    QCOMPARE(QColor(face.pixel(1, 1)), QColor(Qt::black));
    // The frame takes the rows 0 to 4, so (1, 1) lies in it, while row 6 is just below it and
    // still above the text.
    QCOMPARE(QColor(face.pixel(face.width() / 2, 6)), QColor(Qt::white));
    // The card follows the cursor in the view that shows the game.
    const QPoint target(300, 250);
    QCursor::setPos(view->viewport()->mapToGlobal(target));
    // Where the cursor lies in the scene is asked each time: the view may
    // scroll while the scene grows to hold the card.
    const auto expected = [&] { return view->mapToScene(target) - QPointF(card->pressOffset()); };
    // The card moves in timed steps, so its place is waited for; 2 px are allowed for rounding
    // between view and scene.
    VQ_WAIT_VERIFY((card->pos() - expected()).manhattanLength() <= 2,
                   QStringLiteral("card at %1,%2, the cursor wants %3,%4")
                       .arg(card->pos().x()).arg(card->pos().y()).arg(expected().x()).arg(expected().y()));

    // A click puts it down; the level goes on.
    game10ToCard(card, QEvent::GraphicsSceneMousePress, Qt::LeftButton, QPointF(5, 5));
    QVERIFY(!card->isFollowing());
    QVERIFY(w->isPlaying());

    // A wrong marking flashes red and turns back after 2 s.
    Game10Mouse::mark(w, 3, 5);
    shot = w->grab().toImage();
    QCOMPARE(QColor(shot.pixel(letters.at(4).cell.left() + 1, letters.at(4).cell.bottom() - 1)), QColor(Qt::red));
    // The page shows it too, with the placed card on it.
    const QPoint onPage = view->mapFromScene(item->mapToScene(
        QPointF(letters.at(4).cell.left() + 1, letters.at(4).cell.bottom() - 1)));
    // The page repaints only when events are handled, so this waits, and it has to see the red
    // before the shortened flash is over.
    VQ_WAIT_VERIFY(QColor(view->viewport()->grab().toImage().pixel(onPage)) == QColor(Qt::red),
                   QColor(view->viewport()->grab().toImage().pixel(onPage)).name());
    VQ_WAIT_VERIFY(!w->isFlashing(), QStringLiteral("still flashing"));
    // Asked for anew, as the list taken at the start is a copy and would not show the change.
    QCOMPARE(w->letters().at(4).color, QColor(Qt::transparent));

    // The last wanted word. "les" stays unfound, which does not hold the level in mode 1, so
    // putting this card down ends it.
    Game10Mouse::mark(w, 6, 10);
    game10ToCard(w->cards().at(1), QEvent::GraphicsSceneMousePress, Qt::LeftButton, QPointF(5, 5));
    QVERIFY(!w->isPlaying());
    shot = w->grab().toImage();
    QCOMPARE(QColor(shot.pixel(400, 200)), QColor(Qt::green));
    // At most 60 % of the item, enlarged: 240 by 240 in the middle.
    QCOMPARE(QColor(shot.pixel(400 - 118, 200 - 118)), QColor(Qt::green));
    // The height limits the picture: 60 % of 400 is 240, so it reaches 120 px from the middle at
    // (400, 200). A point 118 px away on both axes is inside, one 125 px away is outside.
    QVERIFY(QColor(shot.pixel(400 - 125, 200 - 125)) != QColor(Qt::green));
    // There is only one level, so this press leads to the end and its picture.
    Game10Mouse::send(w, QEvent::GraphicsSceneMousePress, QPoint(2, 2));
    QVERIFY(w->isFinished());
    shot = w->grab().toImage();
    QCOMPARE(QColor(shot.pixel(400, 200)), QColor(Qt::magenta));
}

void TestGame10::sceneClearedBeforeTheItem()
{
    vqtest::ModalAnswerer answers;
    vq::Game10Item *item = placeGame(game10File(QStringLiteral("mode=\"0\""), game10Level(QString(), {"ab", "cd"})));
    QVERIFY(item);
    vq::Game10ItemW *w = item->runtimeWidget();
    Game10Mouse::mark(w, 0, 1);
    QCOMPARE(w->cards().size(), 1);
    // A QPointer turns null when its object is deleted, which is how the test learns that the
    // scene deleted the card.
    QPointer<vq::Game10ItemProxy> card = w->cards().first();
    // The scene deletes the card with the rest; the item, taken out first,
    // goes afterwards without touching it again.
    scene->removeItem(item);
    scene->clear();
    QVERIFY(card.isNull());
    // The game drops a card from its list when something else deletes it. Without that, the delete
    // below could reach a card that no longer exists.
    QVERIFY(w->cards().isEmpty());
    delete item;
}

// Makes the QApplication that widgets, fonts and the cursor need. The include after it brings in
// the meta-object code, necessary because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestGame10)
#include "tst_game10.moc"
