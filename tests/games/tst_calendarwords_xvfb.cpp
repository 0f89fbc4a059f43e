// Games 8 (calendars) and 10 (marking words) on a page shown on an X
// display, played with the pointer through xdotool and read back from the
// screen: one window for every scenario, each game placed on its page in
// turn.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "games/game10/Game10ItemProxy.h"
#include "games/game10/Game10ItemW.h"
#include "games/game8/Game8ItemW.h"
#include "items/games/Game10Item.h"
#include "items/games/Game8Item.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QtTest>

namespace {

// Paths from the title's folder. The closing slash is needed, because file names are appended as
// they stand.
const char cwGame8Folder[] = "swf/user_swf/exc0008/";
const char cwGame10Folder[] = "swf/user_swf/exc0010/";

// Plain fills that lie far apart: the dog and the cat differ by 200 in both red and blue, so a
// tolerance of 12 cannot take one for the other and a single pixel tells which picture is shown.
const QColor cwDog(220, 20, 20);
const QColor cwCat(20, 40, 220);
const QColor cwHorse(20, 200, 40);
const QColor cwQuestion(0xff, 0xaa, 0x00);
const QColor cwYellow(255, 255, 0);
const QColor cwRed(255, 0, 0);
const QColor cwCategory(30, 200, 60);
const QColor cwFinal(200, 30, 200);

// Compares channel by channel, and all three must be within the tolerance: with 12, a red of 220
// is matched by 208 to 232. Alpha plays no part.
bool cwNear(QRgb pixel, const QColor &expected, int tolerance)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance && qAbs(qGreen(pixel) - expected.green()) <= tolerance
           && qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// How many pixels of the area have the colour.
int cwCount(const QImage &shot, const QRect &area, const QColor &colour, int tolerance = 10)
{
    // The area is cut to the picture first, so a rectangle partly off the screen counts only its
    // visible part, and one wholly outside, or a null picture, gives 0.
    int count = 0;
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += cwNear(shot.pixel(x, y), colour, tolerance) ? 1 : 0;
    return count;
}

// Text for failure messages: the colour found and where it was read. The point must lie inside the
// picture, as QImage::pixel() has no defined result outside it.
QString cwPixel(const QImage &shot, const QPoint &p)
{
    const QRgb c = shot.pixel(p);
    return QStringLiteral("(%1, %2, %3) at %4,%5").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).arg(p.x()).arg(p.y());
}

} // namespace

// Qt Test runs the test slots in the order of their declaration, with cleanup() after each. A test
// puts its game on the page with place(), turns item coordinates into screen points with global(),
// sends the pointer there with xdo() and looks at the result with shot(). The same window, scene
// and title serve all the tests, so anything a test leaves behind reaches the next one.
class TestCalendarWordsXvfb : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void calendarsWithThePointer();
    void ballClimbsAtTheRight();
    void wordsMarkedAndPlaced();
    void allWordsMode();

private:
    QGraphicsItem *place(const QString &source, const QByteArray &file, int height);
    QPoint global(QGraphicsItem *item, const QPointF &at) const;
    QRect globalRect(QGraphicsItem *item, const QRect &area) const;
    bool xdo(const QStringList &args);
    QImage shot();

    // Handed to runXdo() by each xdo() call and shown as the message when a pointer step fails.
    QString problem;
    // The game now on the page: set by place(), taken off and deleted by cleanup(), null in
    // between. Tests must not delete it themselves.
    QGraphicsItem *shown = nullptr;
};

void TestCalendarWordsXvfb::initTestCase()
{
    // Sends sound to GStreamer's fakesink, which drops it, so no audio device is needed. It is set
    // before a title or game exists, so that it is in the environment when a player is first made.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    QVERIFY(openNewTitle(QStringLiteral("Hry"), 900, 700));
    showPage(QSize(980, 760));
    view->move(0, 0);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // rgb() carries an opaque alpha in its top byte; the mask leaves the bare colour, so (220, 20,
    // 20) goes from 0xffdc1414 to 0xdc1414.
    dir->writePicture(QString::fromLatin1(cwGame8Folder) + QStringLiteral("a.png"), 60, 50, cwDog.rgb() & 0xffffff);
    dir->writePicture(QString::fromLatin1(cwGame8Folder) + QStringLiteral("b.png"), 60, 50, cwCat.rgb() & 0xffffff);
    dir->writePicture(QString::fromLatin1(cwGame8Folder) + QStringLiteral("c.png"), 60, 50, cwHorse.rgb() & 0xffffff);
    // The game's sounds are copied out of the program's resources, so the exercise folder holds
    // real files under these names. A resource that does not open ends the set-up here, and no
    // test runs.
    for (const char *sound : {"page_flip.mp3", "right.mp3", "wrong.mp3"}) {
        QFile resource(QStringLiteral(":/games/game8/resources/audio/game8/") + QLatin1String(sound));
        QVERIFY(resource.open(QIODevice::ReadOnly));
        dir->writeFile(QString::fromLatin1(cwGame8Folder) + QLatin1String(sound), resource.readAll());
    }
    dir->writePicture(QString::fromLatin1(cwGame10Folder) + QStringLiteral("zvirata.png"), 100, 100,
                      cwCategory.rgb() & 0xffffff);
    dir->writePicture(QString::fromLatin1(cwGame10Folder) + QStringLiteral("konec.png"), 100, 100,
                      cwFinal.rgb() & 0xffffff);
}

void TestCalendarWordsXvfb::cleanupTestCase()
{
    // The item goes before the title that made it is closed. After the last test this is a second
    // call, which finds shown null and only lets go of the button again.
    cleanup();
    closeTitle();
}

void TestCalendarWordsXvfb::cleanup()
{
    // A test that fails in the middle of a drag returns with the button still held on the display,
    // and the next test's first press would then not be a new one. The result is not looked at,
    // since usually nothing is held.
    xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    if (shown) {
        // removeItem() hands the item back to the caller, so it has to be deleted here. Setting
        // shown to null keeps a later cleanup() from deleting it twice.
        scene->removeItem(shown);
        delete shown;
        shown = nullptr;
    }
}

// Returns null when the row cannot be inserted. Tests cast the result to the game's own class, and
// the cast gives null for a null or another kind of item, so their QVERIFY on it covers both
// cases.
QGraphicsItem *TestCalendarWordsXvfb::place(const QString &source, const QByteArray &file, int height)
{
    // Written before the scene item is created, so that the game's file is in place by then.
    dir->writeFile(source, file);
    vq::FileItem row;
    row.type = QStringLiteral("game");
    row.src = source;
    row.left = 20;
    row.top = 20;
    row.width = 800;
    row.height = height;
    row.layer = 111;
    row.visible = true;
    row.locked = true;
    const int id = title->insertItem(row, title->activePageId());
    if (id <= 0)
        return nullptr;
    // Stored before the caller checks the type, so cleanup() removes the item even when the test
    // stops at that check.
    shown = title->createSceneItem(scene, vq::VarnelFile::getItem(id));
    return shown;
}

QPoint TestCalendarWordsXvfb::global(QGraphicsItem *item, const QPointF &at) const
{
    // Goes from item to scene, to viewport, to screen. xdotool and the root window's picture count
    // from the same origin, so one point serves both for a click and for reading a pixel.
    return view->viewport()->mapToGlobal(view->mapFromScene(item->mapToScene(at)));
}

QRect TestCalendarWordsXvfb::globalRect(QGraphicsItem *item, const QRect &area) const
{
    // QRect's bottomRight() is the last point inside, and the constructor from two points takes it
    // the same way, so the area does not grow by a pixel.
    return QRect(global(item, area.topLeft()), global(item, area.bottomRight()));
}

bool TestCalendarWordsXvfb::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &problem);
}

QImage TestCalendarWordsXvfb::shot()
{
    // Lets pending paints and events run first; otherwise the picture could show the state before
    // the last change. Calls that wait for a colour take a new picture each time through here.
    QCoreApplication::processEvents();
    return vqtest::rootScreenShot(QDir::temp().filePath(QStringLiteral("calendarwords.png")))
        .convertToFormat(QImage::Format_RGB32);
}

// --- game 8

namespace {

// The first level has two calendars. The first starts with a wrong picture (a.png, dog) and needs
// a second click to reach the right one (b.png, cat); the other has only the right one (c.png,
// horse). The second level has a single deck with no pictures.
QByteArray cwCalendars(const QString &position)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
               "<game header=\"Najdi zvířata\" version=\"1\" background=\"#ffffff\" panel_color=\"#e0e0ff\" "
               "panel_position=\"%1\" rows=\"1\">\n"
               "<level header=\"\">\n"
               "<deck name=\"Pes#Kočka\"><item src=\"a.png\" name=\"\" correct=\"false\"/>"
               "<item src=\"b.png\" name=\"\" correct=\"true\"/></deck>\n"
               "<deck name=\"Kůň\"><item src=\"c.png\" name=\"\" correct=\"true\"/></deck>\n"
               "</level>\n<level header=\"Druhá\">\n<deck name=\"Ovce\"/>\n</level>\n</game>\n")
        .arg(position)
        .toUtf8();
}

} // namespace

void TestCalendarWordsXvfb::calendarsWithThePointer()
{
    auto *item = dynamic_cast<vq::Game8Item *>(
        place(QString::fromLatin1(cwGame8Folder) + QStringLiteral("game8_config.xml"), cwCalendars(QStringLiteral("horizontal")), 560));
    QVERIFY(item);
    vq::Game8ItemW *w = item->runtimeWidget();
    // The page rectangles are empty until the game is laid out, and every point below is derived
    // from them.
    VQ_WAIT_VERIFY(w->cards().size() == 2 && !w->cards().first().pageRect().isEmpty(), QStringLiteral("no layout"));
    // A copy of the list, so the first level's cards stay usable here after the game has gone on
    // to a level with other cards.
    const QList<vq::Game8Card> cards = w->cards();
    QImage screen = shot();
    QVERIFY(!screen.isNull());
    for (const vq::Game8Card &card : cards) {
        const QRect page = globalRect(item, card.pageRect());
        QVERIFY2(cwCount(screen, page, cwQuestion, 24) > 20, qPrintable(cwPixel(screen, page.center())));
        // The caption is dark text on the bottom picture.
        const QRect caption = globalRect(item, card.bottomRect());
        QVERIFY2(cwCount(screen, caption, QColor(0, 0, 0), 60) > 10, qPrintable(cwPixel(screen, caption.center())));
    }
    // With --sync, xdotool goes on to the click only once the pointer has moved, so the press
    // lands at p.
    auto clickAt = [&](const QPoint &p) {
        return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()), QString::number(p.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
    };
    const QRect first = globalRect(item, cards.at(0).pageRect());
    QVERIFY2(clickAt(first.center()), qPrintable(problem));
    QString seen;
    // The comma expression takes a fresh picture on each try, notes its pixel in seen for the
    // message, and is decided by its last part alone. Waiting is needed because the new page need
    // not be on the screen as soon as the click returns.
    VQ_WAIT_VERIFY((seen = cwPixel(screen = shot(), first.center()), cwNear(screen.pixel(first.center()), cwDog, 12)),
                   seen);
    QVERIFY2(clickAt(first.center()), qPrintable(problem));
    VQ_WAIT_VERIFY((seen = cwPixel(screen = shot(), first.center()), cwNear(screen.pixel(first.center()), cwCat, 12)),
                   seen);
    // The panel does nothing while a calendar is not right.
    const QPoint panel = global(item, w->panelRect().center() + QPoint(w->panelRect().width() / 3, 0));
    QVERIFY2(clickAt(panel), qPrintable(problem));
    // The first calendar is right by now, but the second has not been opened, so the game must
    // still be on its first level.
    QCOMPARE(w->levelIndex(), 0);
    const QRect second = globalRect(item, cards.at(1).pageRect());
    QVERIFY2(clickAt(second.center()), qPrintable(problem));
    // The second calendar needs one click. The face is awaited before the panel is clicked again,
    // because the same click did nothing while a calendar was open.
    VQ_WAIT_VERIFY(w->ball().faceName().endsWith(QStringLiteral("smajlik4.png")), w->ball().faceName());
    QVERIFY2(clickAt(panel), qPrintable(problem));
    // The same point on the panel now leads on: index 1 is the second level, whose one deck gives
    // one card.
    QCOMPARE(w->levelIndex(), 1);
    QCOMPARE(w->cards().size(), 1);
}

void TestCalendarWordsXvfb::ballClimbsAtTheRight()
{
    auto *item = dynamic_cast<vq::Game8Item *>(
        place(QString::fromLatin1(cwGame8Folder) + QStringLiteral("game8_config.xml"), cwCalendars(QStringLiteral("vertical")), 560));
    QVERIFY(item);
    vq::Game8ItemW *w = item->runtimeWidget();
    VQ_WAIT_VERIFY(w->cards().size() == 2 && !w->cards().first().pageRect().isEmpty(), QStringLiteral("no layout"));
    QVERIFY(w->panelRect().left() > w->width() / 2);
    // The face is yellow; its topmost row on the screen in the panel.
    const QRect panel = globalRect(item, w->panelRect());
    // Goes down the panel row by row and returns the first with more than 3 pixels of the face's
    // yellow, so a stray pixel or two does not count. The result is a screen y, smaller when the
    // face is higher, or -1 when no row matches.
    auto faceTop = [&]() {
        const QImage screen = shot();
        for (int y = panel.top(); y <= panel.bottom(); ++y)
            if (cwCount(screen, QRect(panel.left(), y, panel.width(), 1), QColor(255, 214, 0), 12) > 3)
                return y;
        return -1;
    };
    int before = -1;
    // Waits until the ball rests within 1 of its top line. A height taken while it still moves
    // would make the comparison below meaningless.
    VQ_WAIT_VERIFY((before = faceTop()) > 0 && qAbs(w->ball().yPosition() - w->ball().topLine()) < 1,
                   QStringLiteral("face at %1").arg(before));
    // Measured again, since the value from the wait comes from a picture taken before the ball's
    // position was checked.
    before = faceTop();
    // The second calendar has only the right picture, so one click solves it.
    const QPoint horse = global(item, w->cards().at(1).pageRect().center());
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(horse.x()),
                  QString::number(horse.y()), QStringLiteral("click"), QStringLiteral("1")}),
             qPrintable(problem));
    QCOMPARE(w->solvedCount(), 1);
    int after = -1;
    // The face must rise by more than 50 pixels: from 500 it has to get above 450. The test for
    // more than 0 keeps out the -1 of a face not found, which would otherwise pass as very high.
    VQ_WAIT_VERIFY((after = faceTop()) > 0 && after < before - 50, QStringLiteral("%1 then %2").arg(before).arg(after));
}

// --- game 10

namespace {

// The words give 3 + 3 + 5 = 11 letters, numbered through the whole line: "pes" is 0 to 2, "les" 3
// to 5 and "kočka" 6 to 10. Mode 1 refuses "les", which is not marked correct; mode 0 takes it.
QByteArray cwWords(int mode)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                          "<game version=\"1\" mode=\"%1\" final_image=\"konec.png\" font=\"DejaVu Sans\">\n"
                          "<level layout=\"line\" category=\"zvirata.png\">\n"
                          "<item src=\"pes\" correct=\"true\"/><item src=\"les\" correct=\"false\"/>"
                          "<item src=\"kočka\" correct=\"true\"/>\n</level>\n</game>\n")
        .arg(mode)
        .toUtf8();
}

} // namespace

void TestCalendarWordsXvfb::wordsMarkedAndPlaced()
{
    auto *item = dynamic_cast<vq::Game10Item *>(
        place(QString::fromLatin1(cwGame10Folder) + QStringLiteral("game10_config.xml"), cwWords(1), 400));
    QVERIFY(item);
    vq::Game10ItemW *w = item->runtimeWidget();
    // A copy from before any marking, used for the cells' places. Its colours do not follow the
    // game, so the message further down asks the widget for its letters again.
    const QList<vq::Game10Letter> letters = w->letters();
    QCOMPARE(letters.size(), 11);
    auto at = [&](int letter) { return global(item, letters.at(letter).cell.center()); };
    auto xy = [](const QPoint &p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
    const QString move = QStringLiteral("mousemove");
    const QString sync = QStringLiteral("--sync");

    QString seen;
    QImage screen;
    // "les" flashes red and turns back after about 2 s.
    QVERIFY2(xdo(QStringList{move, sync} + xy(at(3)) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")}),
             qPrintable(problem));
    // The press has to be handled before the pointer moves on, or the moves would not belong to a
    // marking.
    VQ_WAIT_VERIFY(w->isSelecting(), QStringLiteral("no marking under way"));
    QVERIFY2(xdo(QStringList{move, sync} + xy(at(4))), qPrintable(problem));
    QVERIFY2(xdo(QStringList{move, sync} + xy(at(5)) + QStringList{QStringLiteral("mouseup"), QStringLiteral("1")}),
             qPrintable(problem));
    VQ_WAIT_VERIFY(!w->isSelecting(), QStringLiteral("marking from %1 to %2 still open, grabber %3")
                                           .arg(w->selectionFirst()).arg(w->selectionLast())
                                           .arg(quintptr(scene->mouseGrabberItem())));
    QVERIFY2(w->isFlashing(), qPrintable(QStringLiteral("cards %1").arg(w->cards().size())));
    // A pixel just inside the cell's lower left corner, where the background shows; at the centre
    // the letter's own stroke could be hit.
    const QPoint redAt = global(item, QPointF(letters.at(4).cell.left() + 1, letters.at(4).cell.bottom() - 1));
    VQ_WAIT_VERIFY((seen = cwPixel(screen = shot(), redAt), cwNear(screen.pixel(redAt), cwRed, 10)),
                   seen + QStringLiteral(" flashing %1 playing %2 colour %3 cards %4")
                              .arg(w->isFlashing()).arg(w->isPlaying()).arg(w->letters().at(4).color.name())
                              .arg(w->cards().size()));
    // Started only once red has been seen on the screen, so the time measured is shorter than the
    // whole flash. That is why the limit below is 1000 ms and not 2000.
    QElapsedTimer flash;
    flash.start();
    VQ_WAIT_VERIFY((seen = cwPixel(screen = shot(), redAt), !cwNear(screen.pixel(redAt), cwRed, 10)), seen);
    QVERIFY2(flash.elapsed() > 1000, qPrintable(QString::number(flash.elapsed())));

    // A drag across "pes" with the button held shows it yellow.
    QVERIFY2(xdo(QStringList{move, sync} + xy(at(0)) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")}),
             qPrintable(problem));
    QVERIFY2(xdo(QStringList{move, sync} + xy(at(1))), qPrintable(problem));
    QVERIFY2(xdo(QStringList{move, sync} + xy(at(2))), qPrintable(problem));
    const QPoint yellowAt = global(item, QPointF(letters.at(1).cell.left() + 1, letters.at(1).cell.bottom() - 1));
    // Read between the press and the release, as the yellow belongs to a marking still under way.
    VQ_WAIT_VERIFY((seen = cwPixel(screen = shot(), yellowAt), cwNear(screen.pixel(yellowAt), cwYellow, 10)), seen);
    QVERIFY2(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}), qPrintable(problem));
    VQ_WAIT_VERIFY(w->cards().size() == 1, QStringLiteral("no card"));
    vq::Game10ItemProxy *card = w->cards().first();
    // The card follows the pointer with no button held: white inside a
    // thick black frame near the pointer.
    const QPoint away = global(item, QPointF(400, 330));
    QVERIFY2(xdo(QStringList{move, sync} + xy(away)), qPrintable(problem));
    // pressOffset() is the point of the card that hangs at the pointer. Both points are compared
    // in scene coordinates, and a sum of the two distances below 4 allows for rounding to whole
    // pixels.
    VQ_WAIT_VERIFY((card->mapToScene(QPointF(card->pressOffset())) - item->mapToScene(QPointF(400, 330))).manhattanLength() < 4,
                   QStringLiteral("card at %1,%2").arg(card->pos().x()).arg(card->pos().y()));
    const QRect cardOnScreen = QRect(view->viewport()->mapToGlobal(view->mapFromScene(card->sceneBoundingRect().topLeft())),
                                     view->viewport()->mapToGlobal(view->mapFromScene(card->sceneBoundingRect().bottomRight())));
    screen = shot();
    // One pixel in from the corner must be black and 8 pixels in must be white, so the frame has
    // to be thicker than 1 and thinner than 8 pixels.
    QVERIFY2(cwNear(screen.pixel(cardOnScreen.topLeft() + QPoint(1, 1)), QColor(0, 0, 0), 40),
             qPrintable(cwPixel(screen, cardOnScreen.topLeft() + QPoint(1, 1))));
    QVERIFY2(cwNear(screen.pixel(cardOnScreen.left() + 8, cardOnScreen.top() + 8), QColor(255, 255, 255), 10),
             qPrintable(cwPixel(screen, QPoint(cardOnScreen.left() + 8, cardOnScreen.top() + 8))));
    // No button was held while the card followed, so a plain click where the pointer stands is
    // what puts it down.
    QVERIFY2(xdo({QStringLiteral("click"), QStringLiteral("1")}), qPrintable(problem));
    VQ_WAIT_VERIFY(!card->isFollowing(), QStringLiteral("card still hangs"));
    QVERIFY(w->isPlaying());

    // "kočka" marked and placed: the category picture; the next click the
    // final picture.
    QVERIFY2(xdo(QStringList{move, sync} + xy(at(6)) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")}),
             qPrintable(problem));
    // Only letters 6, 8 and 10 are visited, yet the whole word must be marked: the marking runs
    // from its first to its last letter, whatever the pointer skipped.
    QVERIFY2(xdo(QStringList{move, sync} + xy(at(8))), qPrintable(problem));
    QVERIFY2(xdo(QStringList{move, sync} + xy(at(10)) + QStringList{QStringLiteral("mouseup"), QStringLiteral("1")}),
             qPrintable(problem));
    // The placed card stays in the list, so the count goes to 2 and the new card is at index 1.
    VQ_WAIT_VERIFY(w->cards().size() == 2, QStringLiteral("no second card"));
    const QPoint corner = global(item, QPointF(700, 380));
    QVERIFY2(xdo(QStringList{move, sync} + xy(corner)), qPrintable(problem));
    VQ_WAIT_VERIFY((w->cards().at(1)->mapToScene(QPointF(w->cards().at(1)->pressOffset()))
                    - item->mapToScene(QPointF(700, 380))).manhattanLength() < 4,
                   QStringLiteral("second card does not follow"));
    QVERIFY2(xdo({QStringLiteral("click"), QStringLiteral("1")}), qPrintable(problem));
    // The centre of the game, which place() made 800 wide and 400 high. The second card is put
    // down far from it, at (700, 380).
    const QPoint middle = global(item, QPointF(400, 200));
    VQ_WAIT_VERIFY((seen = cwPixel(screen = shot(), middle), cwNear(screen.pixel(middle), cwCategory, 10)), seen);
    // This click is on no word or card in particular; with the category picture up, it brings the
    // final one.
    QVERIFY2(xdo(QStringList{move, sync} + xy(global(item, QPointF(30, 30))) + QStringList{QStringLiteral("click"), QStringLiteral("1")}),
             qPrintable(problem));
    VQ_WAIT_VERIFY((seen = cwPixel(screen = shot(), middle), cwNear(screen.pixel(middle), cwFinal, 10)), seen);
}

void TestCalendarWordsXvfb::allWordsMode()
{
    auto *item = dynamic_cast<vq::Game10Item *>(
        place(QString::fromLatin1(cwGame10Folder) + QStringLiteral("game10_config.xml"), cwWords(0), 400));
    QVERIFY(item);
    vq::Game10ItemW *w = item->runtimeWidget();
    const QList<vq::Game10Letter> letters = w->letters();
    // The words run together: "pes" ends where "les" begins.
    QCOMPARE(letters.at(3).cell.left(), letters.at(2).cell.right() + 1);
    // Unlike the helper of the same name in the test above, this one returns the whole move
    // command, so a press or release can be appended directly.
    auto xy = [&](int letter) {
        const QPoint p = global(item, letters.at(letter).cell.center());
        return QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                           QString::number(p.y())};
    };
    // "pes" and the first letter of "les" flash red.
    QVERIFY2(xdo(xy(0) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")}), qPrintable(problem));
    QVERIFY2(xdo(xy(2)), qPrintable(problem));
    QVERIFY2(xdo(xy(3) + QStringList{QStringLiteral("mouseup"), QStringLiteral("1")}), qPrintable(problem));
    // Letter 3 is the "l" beyond "pes": red there shows that the whole marking from 0 to 3 is
    // refused, not cut down to the word it contains.
    const QPoint redAt = global(item, QPointF(letters.at(3).cell.left() + 1, letters.at(3).cell.bottom() - 1));
    QString seen;
    QImage screen;
    VQ_WAIT_VERIFY((seen = cwPixel(screen = shot(), redAt), cwNear(screen.pixel(redAt), cwRed, 10)), seen);
    QVERIFY(w->cards().isEmpty());
    // "les", a word not marked correct, is one to find in this mode.
    QVERIFY2(xdo(xy(3) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")}), qPrintable(problem));
    // The red was seen only just before and no wait for its end comes between, so a new marking
    // has to count even while the last one may still be flashing.
    QVERIFY2(xdo(xy(5) + QStringList{QStringLiteral("mouseup"), QStringLiteral("1")}), qPrintable(problem));
    VQ_WAIT_VERIFY(w->cards().size() == 1, QStringLiteral("les not taken"));
    QCOMPARE(w->cards().first()->text(), QStringLiteral("les"));
    QVERIFY2(xdo({QStringLiteral("click"), QStringLiteral("1")}), qPrintable(problem));
    VQ_WAIT_VERIFY(!w->cards().first()->isFollowing(), QStringLiteral("card still hangs"));
}

// Makes a QApplication, which the view and its widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestCalendarWordsXvfb)
#include "tst_calendarwords_xvfb.moc"
