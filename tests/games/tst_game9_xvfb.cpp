// Game 9 on its page in the program's main window on an X display: the
// pointer comes from xdotool as X events, the screen is read back and its
// texts recognised. A locked counting frame from 0 to 10 with a header and
// its sound: the header above the canvas, the line's labels, a card of 3
// snapped to unit 2, a card dropped on it sent back, one dropped on the card
// area gone, the right stop sent back from unit 4. A frame from -5 to 5
// with decimals: both stops, the four buttons and "Procenta".
#include "NewTitle.h"
#include "ScreenText.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "items/games/WebGameItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

namespace {

// The colour expected of a card's body. The snap check wants it within 12 per channel on the card,
// and off by more than 40 in at least one channel beside the card, so a half-blended pixel passes
// for neither.
const QColor cardYellow(0xff, 0xf0, 0x49);
// The bar of the stop picture.
const QColor stopRed(0xc0, 0x39, 0x2b);

// Compares channel by channel and leaves alpha out; one channel out of range is enough to fail.
// With cardYellow and a tolerance of 12, red passes from 243 up, green from 228 to 252 and blue
// from 61 to 85.
bool g9xNear(QRgb pixel, const QColor &expected, int tolerance)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance && qAbs(qGreen(pixel) - expected.green()) <= tolerance
           && qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

} // namespace

// One window and one title serve all the tests. A test places its game as a row of the active
// page, drives it with the pointer helpers and reads the outcome from the page's script or from a
// screenshot; cleanup() empties the page again. After a pointer action the checks wait, because
// the X events, the script and the painting may still be under way when xdotool has returned.
class TestGame9Screen : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void lockedGameFrom0To10();
    void decimalsFromMinus5();
    void quoteInTheNumberRunsNothing();

private:
    vq::WebGameItem *showGame(const QString &folder, const QByteArray &file);
    // Runs in the main frame of the current item, so item has to be set first. An object literal
    // arrives as a QVariantMap and is taken apart by key in the callers.
    QVariant js(const QString &code) { return item->page()->mainFrame()->evaluateJavaScript(code); }
    // A point of the canvas (its own pixels) on the screen.
    QPoint onScreen(double x, double y);
    // A rectangle of the page (CSS pixels of the item) on the screen.
    QRect pageOnScreen(const QRectF &r);
    // The reason of a failure is left in problem, which the callers pass on to QVERIFY2.
    bool xdo(const QStringList &args) { return vqtest::runXdo(args, &problem); }
    // Presses at from and moves to to; releases there unless hold.
    bool drag(const QPoint &from, const QPoint &to, bool hold = false);
    // Lets the button go where the pointer stands: the second half of a drag made with hold.
    bool release() { return xdo({QStringLiteral("mouseup"), QStringLiteral("1")}); }
    // The drag of a deck's card so that its left edge lies ux units right
    // of unit 0 and its top uy line heights below the line's top.
    bool dragDeck(int value, double ux, double uy, bool hold = false);
    QString cards();

    // The item the helpers work on, set once a game is on the page. It is null between tests,
    // because cleanup() deletes the row behind it and shows the page anew.
    vq::WebGameItem *item = nullptr;
    int page = 0;
    // Counts up over the whole run, so a later test's row never takes the id of one already
    // deleted.
    int nextId = 300;
    QString problem;
};

void TestGame9Screen::initTestCase()
{
    // Skips instead of failing: xdotool and the screenshots need an X server. A platform forced
    // through the environment is turned down too, whatever its value.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    // GStreamer's fakesink swallows the sound, so the game with a header sound needs no audio
    // device. It is set before the first game page is made.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("pocitadlo"), QStringLiteral("Počítadlo"), QStringLiteral("ucitel")));
    page = vq::openTitle->activePageId();
    window->resize(1200, 900);
    trigger("actionZoom100");
    // Parks the pointer in the corner of the screen and shows at once whether xdotool works,
    // before the tests rely on it.
    QVERIFY(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("1"), QStringLiteral("1")}));
}

void TestGame9Screen::cleanup()
{
    // The pointer goes first, then the rows, then the page is shown without them. Qt Test runs
    // this after a failed test too, so the next one also starts on an empty page.
    item = nullptr;
    vqtest::execSql(QStringLiteral("delete from items"));
    vq::openTitle->showActPage();
}

vq::WebGameItem *TestGame9Screen::showGame(const QString &folder, const QByteArray &file)
{
    // The file has to be complete on disk before the row names it and the page is shown. Null
    // comes back when the folder or the file cannot be written; a short write counts as a failure
    // as well.
    const QString path = titleFolder + QLatin1Char('/') + folder;
    if (!QDir().mkpath(path))
        return nullptr;
    QFile out(path + QStringLiteral("/game9_config.xml"));
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        return nullptr;
    // Closing flushes the buffered bytes; the page could otherwise read a cut file.
    out.close();
    const int id = nextId++;
    // The row goes straight into the title's table, so nothing appears until showActPage() builds
    // the page from it. The source is relative to the title folder.
    vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, prev_img, "
                                   "created_by, locked_by) values(?, ?, 'game', 0, 0, 800, 600, 10, ?, 'N', "
                                   "'ucitel', 'anonymous')"),
                    {id, page, QVariant(folder + QStringLiteral("/game9_config.xml"))});
    vq::openTitle->showActPage();
    // The item is looked up again at each try, since it may not exist at first. The script's own
    // flags then tell that the configuration is in and that more than one layout has run;
    // positions read earlier could still move.
    vqtest::waitUntil([&]() {
        item = dynamic_cast<vq::WebGameItem *>(window->itemById(id));
        return item && js(QStringLiteral("!!(window.game && game.configLoaded && game.layouts > 1)")).toBool();
    });
    if (item)
        window->view()->ensureVisible(item, 0, 0);
    return item;
}

QPoint TestGame9Screen::onScreen(double x, double y)
{
    // Game coordinates become page coordinates by dividing by game.scale and adding the canvas's
    // place on the page. With a scale of 2 and the canvas at (0, 50), the point (100, 40) lies at
    // (50, 70) on the page. From there it goes through item, scene and viewport to the screen.
    const QVariantMap box = js(QStringLiteral("(function(){var r=game.view.getBoundingClientRect();"
                                              "return {x:r.left,y:r.top};})()")).toMap();
    const double s = js(QStringLiteral("game.scale")).toDouble();
    const QPointF onPage(box.value(QStringLiteral("x")).toDouble() + x / s,
                         box.value(QStringLiteral("y")).toDouble() + y / s);
    QWidget *viewport = window->view()->viewport();
    return viewport->mapToGlobal(window->view()->mapFromScene(item->mapToScene(onPage)));
}

QRect TestGame9Screen::pageOnScreen(const QRectF &r)
{
    QWidget *viewport = window->view()->viewport();
    const QPoint a = viewport->mapToGlobal(window->view()->mapFromScene(item->mapToScene(r.topLeft())));
    const QPoint b = viewport->mapToGlobal(window->view()->mapFromScene(item->mapToScene(r.bottomRight())));
    // Built from two corner points, both of which belong to the rectangle, so it is one pixel
    // wider and higher than their difference.
    return QRect(a, b);
}

bool TestGame9Screen::drag(const QPoint &from, const QPoint &to, bool hold)
{
    // The pointer has to be at the start before the button goes down, otherwise the press would
    // hit whatever lay under its last place. The option --sync makes xdotool wait for the move to
    // happen.
    if (!xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
              QString::number(from.y())})
        || !xdo({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    // Eight steps give the game a series of move events, as a hand would, instead of one jump.
    // From x 100 to 180 they fall on 110, 120 and so on; the eighth is exactly the target.
    for (int i = 1; i <= 8; ++i) {
        const QPoint at = from + (to - from) * i / 8;
        if (!xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                  QString::number(at.y())}))
            return false;
    }
    // With hold the button stays down on return, and the caller must end the drag with release().
    return hold || release();
}

bool TestGame9Screen::dragDeck(int value, double ux, double uy, bool hold)
{
    // Decks are indexed from 0, so the deck of value 3 is game.decks[2]. Deck and line are read in
    // one call and share the canvas's pixels.
    const QVariantMap d = js(QStringLiteral("(function(){var d=game.decks[%1-1],c=game.counter;"
                                            "return {x:d.x,y:d.y,w:d.width,h:d.height,lx:c.x,ly:c.y,g:c.grid,"
                                            "lh:c.height};})()").arg(value)).toMap();
    const double px = d.value(QStringLiteral("x")).toDouble() + d.value(QStringLiteral("w")).toDouble() / 2;
    const double py = d.value(QStringLiteral("y")).toDouble() + d.value(QStringLiteral("h")).toDouble() / 2;
    const double tx = d.value(QStringLiteral("lx")).toDouble() + ux * d.value(QStringLiteral("g")).toDouble();
    const double ty = d.value(QStringLiteral("ly")).toDouble() + uy * d.value(QStringLiteral("lh")).toDouble();
    // The card is gripped in its middle, but the target is meant for its upper left corner, so the
    // pointer travels the corner's distance. With the deck at x 100, 60 wide, the line at 20 and a
    // grid of 50, ux 2.4 gives a target of 140: the pointer goes from 130 to 170.
    const double dx = tx - d.value(QStringLiteral("x")).toDouble();
    const double dy = ty - d.value(QStringLiteral("y")).toDouble();
    return drag(onScreen(px, py), onScreen(px + dx, py + dy), hold);
}

QString TestGame9Screen::cards()
{
    // One string holds the whole state: value@unit, L when the card's top is within half a pixel
    // of the line's or ? when not, the card's text, ~ while it is returning, and last the right
    // stop. "3@2L:3 stop 10.25" is a resting card of 3 at unit 2. Units are rounded to hundredths.
    return js(QStringLiteral(
                  "(function(){var c=game.counter;return game.cards.map(function(k){"
                  "var u=Math.round((k.x-c.x)/c.grid*100)/100;"
                  "return k.value+'@'+u+(Math.abs(k.y-c.y)<0.5?'L':'?')+':'+k.text+(k.returning?'~':'');})"
                  ".join(' ')+' stop '+Math.round((c.right.x-c.x)/c.grid*100)/100;})()"))
        .toString();
}

void TestGame9Screen::lockedGameFrom0To10()
{
    const QString folder = QStringLiteral("swf/user_swf/exc0009");
    QDir().mkpath(titleFolder + QLatin1Char('/') + folder);
    QProcess sox;
    // A tone of 0.3 seconds made on the spot, so that the sound named by the header exists before
    // the game reads its file.
    sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"),
                                       QStringLiteral("-c"), QStringLiteral("1"),
                                       titleFolder + QLatin1Char('/') + folder + QStringLiteral("/pocitadlo.wav"),
                                       QStringLiteral("synth"), QStringLiteral("0.3"), QStringLiteral("sine"),
                                       QStringLiteral("440")});
    QVERIFY(sox.waitForFinished(vqtest::waitMs) && sox.exitCode() == 0);
    QVERIFY(showGame(folder, "<game version=\"2\" start=\"0\" end=\"10\">\n"
                             "<header-widget margin-bottom=\"0\"><header sound=\"pocitadlo.wav\" sound-width=\"40\" "
                             "sound-height=\"40\" font=\"DejaVu Sans\" font-size=\"40\" color=\"#000000\">"
                             "Počítadlo</header></header-widget>\n</game>\n"));
    // A frame starting at 0 has no left stop; the one from -5 in the other test has.
    QCOMPARE(js(QStringLiteral("game.counter.start + ',' + game.counter.end + ',' + (game.counter.left !== null)"))
                 .toString(),
             QStringLiteral("0,10,false"));

    // The header above the canvas.
    const QVariantMap head = js(QStringLiteral("(function(){var r=game.headerWidget.getBoundingClientRect(),"
                                               "v=game.view.getBoundingClientRect();"
                                               "return {x:r.left,y:r.top,w:r.width,h:r.height,cy:v.top};})()"))
                                 .toMap();
    const QRectF headRect(head.value(QStringLiteral("x")).toDouble(), head.value(QStringLiteral("y")).toDouble(),
                          head.value(QStringLiteral("w")).toDouble(), head.value(QStringLiteral("h")).toDouble());
    QVERIFY(headRect.bottom() <= head.value(QStringLiteral("cy")).toDouble() + 0.5);
    QString read;
    QVERIFY2(vqtest::waitForScreenText(pageOnScreen(headRect), {QStringLiteral("Počítadlo")}, &read),
             qPrintable(read));

    // The labels of the line, 0 to 10.
    const QVariantMap line = js(QStringLiteral("(function(){var c=game.counter;"
                                               "return {x:c.x,y:c.y,w:c.width,g:c.grid};})()")).toMap();
    const double lx = line.value(QStringLiteral("x")).toDouble();
    const double ly = line.value(QStringLiteral("y")).toDouble();
    const double lw = line.value(QStringLiteral("w")).toDouble();
    const double g = line.value(QStringLiteral("g")).toDouble();
    // Half a unit is added at both ends so that the outer labels, 0 and 10, are not cut in the
    // middle. The area reaches from 0.8 of a unit above the line down to its top edge.
    const QRect labels(onScreen(lx - g / 2, ly - g * 0.8), onScreen(lx + lw + g / 2, ly));
    QVERIFY2(vqtest::waitForScreenText(labels, {QStringLiteral("0 1 2 3 4 5 6 7 8 9 10")}, &read), qPrintable(read));

    // The deck of 3 dropped 0.4 units right of unit 2 snaps to unit 2.
    QVERIFY2(dragDeck(3, 2.4, 0.1), qPrintable(problem));
    // The stop at its end position stands at 10.25 units, a quarter past the last label. Any later
    // string with 10.25 therefore means that it has not been moved.
    VQ_WAIT_VERIFY(cards() == QLatin1String("3@2L:3 stop 10.25"), cards());
    const QString shotPath = sandbox.filePath(QStringLiteral("snapped.png"));
    // The card of 3 covers units 2 to 5, so 2.3 lies on it and 1.5 lies left of it.
    const QPoint inside = onScreen(lx + 2.3 * g, ly + g * 0.3);
    const QPoint before = onScreen(lx + 1.5 * g, ly + g / 2);
    QString seen;
    VQ_WAIT_VERIFY(([&]() {
                       const QImage shot = vqtest::rootScreenShot(shotPath);
                       seen = QStringLiteral("%1 / %2").arg(shot.pixel(inside), 0, 16).arg(shot.pixel(before), 0, 16);
                       return g9xNear(shot.pixel(inside), cardYellow, 12)
                              && !g9xNear(shot.pixel(before), cardYellow, 40);
                   })(),
                   seen);

    // Onto the card on the line: back to its deck.
    QVERIFY2(dragDeck(2, 3, 0.1, true), qPrintable(problem));
    VQ_WAIT_VERIFY(cards().startsWith(QLatin1String("3@2L:3 2@")), cards());
    QVERIFY2(release(), qPrintable(problem));
    VQ_WAIT_VERIFY(cards() == QLatin1String("3@2L:3 stop 10.25"), cards());

    // Onto the card area: gone.
    const QVariantMap area = js(QStringLiteral("(function(){var a=game.card_area,d=game.decks[1];"
                                               "return {x:a.x,y:a.y,dx:d.x,dy:d.y};})()")).toMap();
    const QPoint deck2 = onScreen(area.value(QStringLiteral("dx")).toDouble() + 2,
                                  area.value(QStringLiteral("dy")).toDouble() + 2);
    QVERIFY2(drag(deck2, onScreen(area.value(QStringLiteral("x")).toDouble() + 4,
                                  area.value(QStringLiteral("y")).toDouble() + 4), true),
             qPrintable(problem));
    VQ_WAIT_VERIFY(cards().startsWith(QLatin1String("3@2L:3 2@")), cards());
    QVERIFY2(release(), qPrintable(problem));
    VQ_WAIT_VERIFY(cards() == QLatin1String("3@2L:3 stop 10.25"), cards());

    // The right stop onto unit 4, while the card lies from 2 to 5: back.
    const QVariantMap stop = js(QStringLiteral("(function(){var s=game.counter.right;"
                                               "return {x:s.x,y:s.y,w:s.width,h:s.height};})()")).toMap();
    const double sx = stop.value(QStringLiteral("x")).toDouble() + stop.value(QStringLiteral("w")).toDouble() / 2;
    const double sy = stop.value(QStringLiteral("y")).toDouble() + stop.value(QStringLiteral("h")).toDouble() / 2;
    // The distance runs from the stop's left edge to the wanted unit and is taken off the
    // pointer's x. With the line at 0 and a grid of 100 the edge is at 1025, so unit 4 means 625
    // to the left.
    QVERIFY2(drag(onScreen(sx, sy), onScreen(sx - (stop.value(QStringLiteral("x")).toDouble() - (lx + 4 * g)), sy)),
             qPrintable(problem));
    // The position alone does not tell that the stop is at rest, so its returning flag is awaited
    // as well. The next drag grips it at the same sx and sy and needs it back there.
    VQ_WAIT_VERIFY(cards() == QLatin1String("3@2L:3 stop 10.25")
                       && !js(QStringLiteral("game.counter.right.returning")).toBool(),
                   cards());
    // Onto unit 6, right of the card: it stays there.
    QVERIFY2(drag(onScreen(sx, sy), onScreen(sx - (stop.value(QStringLiteral("x")).toDouble() - (lx + 6 * g)), sy)),
             qPrintable(problem));
    VQ_WAIT_VERIFY(cards() == QLatin1String("3@2L:3 stop 6"), cards());
}

void TestGame9Screen::decimalsFromMinus5()
{
    QVERIFY(showGame(QStringLiteral("swf/user_swf/exc0010"),
                     "<game version=\"2\" start=\"-5\" end=\"5\" counter-labels=\"floats\"/>\n"));
    QCOMPARE(js(QStringLiteral("game.counter.start + ',' + game.counter.end + ',' + (game.counter.left !== null) + ','"
                               " + game.buttons.map(function (b) { return b.text; }).join('|')"))
                 .toString(),
             QStringLiteral("-5,5,true,Desetiny|Procenta|Zlomky (n/10)|Zlomky (n/x)"));
    // Both stops on the screen: the bar of each at the end it closes.
    const QVariantMap stops = js(QStringLiteral(
        "(function(){var l=game.counter.left,r=game.counter.right;"
        "return {lx:l.x+l.width*0.9,ly:l.y+l.height*0.6,rx:r.x+r.width*0.1,ry:r.y+r.height*0.6};})()")).toMap();
    // The points lie near the inner edge of each stop, at nine tenths of the left one's width and
    // one tenth of the right one's, where the red bar is expected.
    const QPoint leftBar = onScreen(stops.value(QStringLiteral("lx")).toDouble(), stops.value(QStringLiteral("ly")).toDouble());
    const QPoint rightBar = onScreen(stops.value(QStringLiteral("rx")).toDouble(), stops.value(QStringLiteral("ry")).toDouble());
    QString seen;
    VQ_WAIT_VERIFY(([&]() {
                       const QImage shot = vqtest::rootScreenShot(sandbox.filePath(QStringLiteral("stops.png")));
                       seen = QStringLiteral("%1 / %2").arg(shot.pixel(leftBar), 0, 16).arg(shot.pixel(rightBar), 0, 16);
                       return g9xNear(shot.pixel(leftBar), stopRed, 30) && g9xNear(shot.pixel(rightBar), stopRed, 30);
                   })(),
                   seen);

    QVERIFY2(dragDeck(3, 1, 0.1), qPrintable(problem));
    // With decimal labels a card of 3 reads 0,3, with a comma. The space closing the prefix rules
    // out a trailing ~, so the card is at rest.
    VQ_WAIT_VERIFY(cards().startsWith(QLatin1String("3@1L:0,3 ")), cards());

    const QVariantMap b = js(QStringLiteral("(function(){var b=game.buttons[1];"
                                            "return {x:b.x+b.width/2,y:b.y+b.height/2};})()")).toMap();
    const QPoint at = onScreen(b.value(QStringLiteral("x")).toDouble(), b.value(QStringLiteral("y")).toDouble());
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                  QString::number(at.y())}) && xdo({QStringLiteral("click"), QStringLiteral("1")}),
             qPrintable(problem));
    VQ_WAIT_VERIFY(js(QStringLiteral("game.decks.map(function (d) { return d.text; }).join(' ')")).toString()
                       == QLatin1String("10% 20% 30% 40% 50% 60% 70% 80% 90% 100%"),
                   js(QStringLiteral("game.decks.map(function (d) { return d.text; }).join(' ')")).toString());
    // The button relabels the decks, while the card already on the line keeps its decimal.
    QVERIFY2(cards().startsWith(QLatin1String("3@1L:0,3 ")), qPrintable(cards()));
}

void TestGame9Screen::quoteInTheNumberRunsNothing()
{
    // The steps of showGame() are done by hand here, because that helper writes a fixed file name
    // and waits for a running game, which must not come up.
    const QString folder = QStringLiteral("swf/user_swf/exc0011");
    QVERIFY(QDir().mkpath(titleFolder + QLatin1Char('/') + folder));
    // Still a game-9 row by its ending, with a quote in its number.
    const QString name = QStringLiteral("game9\"game9_config.xml");
    QFile out(titleFolder + QLatin1Char('/') + folder + QLatin1Char('/') + name);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("<game version=\"2\" start=\"0\" end=\"10\"/>\n");
    out.close();
    const int id = nextId++;
    // The name is bound as a parameter, so its quote reaches the row unchanged.
    vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, prev_img, "
                                   "created_by, locked_by) values(?, ?, 'game', 0, 0, 800, 600, 10, ?, 'N', "
                                   "'ucitel', 'anonymous')"),
                    {id, page, QVariant(folder + QLatin1Char('/') + name)});
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY((item = dynamic_cast<vq::WebGameItem *>(window->itemById(id))) && !item->isLoading,
                   QStringLiteral("no game item"));
    window->view()->ensureVisible(item, 0, 0);
    // typeof yields "undefined" for an undeclared name instead of throwing. No class, no game
    // object, no script element and an empty body together show that the page was left blank.
    QCOMPARE(js(QStringLiteral("typeof Game9 + ',' + typeof window.game + ',' + document.scripts.length + ','"
                               " + document.body.childNodes.length")).toString(),
             QStringLiteral("undefined,undefined,0,0"));
    // The item's place on the screen shows the white page only.
    const QRect shown = pageOnScreen(QRectF(0, 0, 800, 600)).intersected(
        QRect(window->view()->viewport()->mapToGlobal(QPoint(0, 0)), window->view()->viewport()->size()));
    QString seen;
    VQ_WAIT_VERIFY(([&]() {
                       const QImage shot = vqtest::rootScreenShot(sandbox.filePath(QStringLiteral("empty.png")));
                       int other = 0;
                       // Every seventh pixel in both directions is sampled, 4 pixels in from the
                       // edges so that a border does not count.
                       for (int y = shown.top() + 4; y < shown.bottom() - 4; y += 7)
                           for (int x = shown.left() + 4; x < shown.right() - 4; x += 7)
                               other += g9xNear(shot.pixel(x, y), Qt::white, 8) ? 0 : 1;
                       seen = QStringLiteral("%1 points not white in %2,%3 %4x%5").arg(other).arg(shown.x())
                                  .arg(shown.y()).arg(shown.width()).arg(shown.height());
                       // The width is checked too: an empty rectangle would give no samples and
                       // count zero wrong points.
                       return shown.width() > 100 && other == 0;
                   })(),
                   seen);
}

QTEST_MAIN(TestGame9Screen)
#include "tst_game9_xvfb.moc"
