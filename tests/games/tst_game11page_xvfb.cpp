// Game 11 in the program on an X display: the folvex binary runs as a child
// process on a title of three locked game-11 items this test builds, the
// pointer comes from xdotool and the screen is read back. Where the menu
// buttons and the cards lie is learnt from the same items laid out here;
// each item's background patch on the screen gives its place and scale.
#include "OpenTitleFixture.h"
#include "RunWithTimeout.h"
#include "TessdataStage.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "games/game11/Game11ItemW.h"
#include "items/games/Game11Item.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "mainwindow/OcrText.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QVector>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const char g11Folder[] = "swf/user_swf/exc0011/";
// Any two of the card and picture colours differ by at least 90 in some channel, far beyond the
// tolerances of 14 and 30 used below, so one can't be taken for another. A new colour has to keep
// that distance.
const QColor cardBackColour(255, 140, 0);
const QColor levelColour(250, 230, 20);
const QColor finalColour(255, 0, 255);
const QColor faceColours[] = {QColor(220, 40, 40), QColor(40, 60, 220), QColor(40, 170, 60), QColor(110, 50, 20)};

// Each channel is compared by itself and the limit is included: for the card back (255, 140, 0)
// the default accepts red from 241, green from 126 to 154 and blue up to 14.
bool g11Near(QRgb pixel, const QColor &expected, int tolerance = 14)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance && qAbs(qGreen(pixel) - expected.green()) <= tolerance
           && qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

QString g11Text(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// The box of the largest connected patch of the colour.
QRect g11ColourBox(const QImage &shot, const QColor &colour)
{
    const int w = shot.width();
    const int h = shot.height();
    // One flag for each pixel, row after row. A pixel is marked when it is pushed, not when it is
    // popped, so it enters the stack once at most and the search ends.
    QVector<char> seen(w * h, 0);
    QRect best;
    int bestCount = 0;
    QVector<QPoint> stack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The tolerance is tighter than the default, so that pixels blended with a
            // neighbouring colour do not widen the box; place and scale are computed from its
            // edges.
            if (seen[y * w + x] || !g11Near(shot.pixel(x, y), colour, 4))
                continue;
            QRect box;
            int count = 0;
            stack = {QPoint(x, y)};
            seen[y * w + x] = 1;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                // Uniting with the null box of a new patch gives the one-pixel rectangle itself,
                // so the first pixel needs no special case.
                box |= QRect(p, QSize(1, 1));
                ++count;
                // Only the four direct neighbours count; patches that touch at a corner stay
                // apart.
                for (const QPoint &n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)})
                    if (n.x() >= 0 && n.y() >= 0 && n.x() < w && n.y() < h && !seen[n.y() * w + n.x()]
                        && g11Near(shot.pixel(n.x(), n.y()), colour, 4)) {
                        seen[n.y() * w + n.x()] = 1;
                        stack << n;
                    }
            }
            // Of two equally large patches the first one met from the top stays. With no match at
            // all the box returned is null, which callers see as width 0.
            if (count > bestCount) {
                bestCount = count;
                best = box;
            }
        }
    return best;
}

// One game item as laid out here, in the item's own pixels.
struct G11Layout
{
    QColor background;
    QRect item;                  // on the page
    QList<QPoint> buttons;       // menu button centres
    QList<QRect> cells;          // card cells once the game runs
    QList<QRect> secondCells;    // the same in the second level
    QRect square;                // where a card flies to
    // Stays null for a game without a back button.
    QRect back;                  // the back button's picture
};

} // namespace

// initTestCase builds the title, learns the layouts and starts the program; all tests then work on
// that one process. Each test plays an item of its own, manual, automatic or faceUp, so none
// depends on how far another got.
class TestGame11Page : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void clickedThroughTwoLevels();
    void speedOneTurnsByItself();
    void noFlipEndsOnTheBackButton();

private:
    void makeTitle();
    G11Layout learn(int id, const QColor &background, bool chooseZero);
    bool xdo(const QStringList &args) { return vqtest::runXdo(args, &lastError); }
    QImage screenShot() { return vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png"))); }
    // Waits until each item's background patch is where and as large as the
    // page says, alike on two screenshots; sets origin and scale.
    QString locate();
    // Turns a point in the item's pixels into a screen point: item corner plus p, times the scale,
    // plus the page's origin. With the item at 10,10, scale 2 and origin 100,50, the point 5,5
    // lands on 130,80. Valid once locate() has succeeded.
    QPoint onScreen(const G11Layout &game, const QPoint &p) const
    {
        return QPoint(qRound(origin.x() + (game.item.left() + p.x()) * scale),
                      qRound(origin.y() + (game.item.top() + p.y()) * scale));
    }
    // Both corners are mapped, and bottomRight() is the last pixel inside. At scale 2 a width of
    // 100 therefore becomes 199, not 200.
    QRect onScreen(const G11Layout &game, const QRect &r) const
    {
        return QRect(onScreen(game, r.topLeft()), onScreen(game, r.bottomRight()));
    }
    bool click(const G11Layout &game, const QPoint &p);
    // The function passed in returns an empty string when the screen is as wanted and otherwise
    // says what is wrong. The last such text becomes the result on a timeout, ready for the
    // failure message.
    QString waitForScreen(const std::function<QString(const QImage &)> &unmet);
    QString waitForColour(const G11Layout &game, const QPoint &p, const QColor &colour, int tolerance = 14);
    // Turns the card of that cell, flies it up, shows its caption and sends
    // it home, checking each on the screen.
    void playCard(const G11Layout &game, const QRect &home, const QColor &face);

    QTemporaryDir shots;
    std::unique_ptr<QProcess> program;
    std::unique_ptr<vqtest::TempTitleDir> kept;
    QString titlePath;
    // Screen position of the page's top left corner, kept as a fraction so that rounding happens
    // once, in onScreen().
    QPointF origin;
    double scale = 1.0;
    QString lastError;
    G11Layout manual;
    G11Layout automatic;
    G11Layout faceUp;
};

void TestGame11Page::initTestCase()
{
    // The pointer tool and the screen grabs work on an X server, so other platforms skip. A skip
    // here skips all the tests of the class.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
    // Set before the program starts, because the child inherits the environment; its sounds then
    // need no audio device.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    QString problem;
    QVERIFY2(vqtest::stageTessdata(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")),
                                   {QStringLiteral("ces")}, &problem),
             qPrintable(problem));
    makeTitle();
    // A failed QVERIFY inside makeTitle() returns from that method alone, so the failure has to be
    // asked for here before going on.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("1"), QStringLiteral("1")}));
    program.reset(new QProcess);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    program->setWorkingDirectory(QDir::currentPath());
    program->start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), titlePath});
    QVERIFY2(program->waitForStarted(vqtest::waitMs), qPrintable(program->errorString()));
    // Origin and scale are set by this call, and every later click and colour check rests on them.
    const QString where = locate();
    QVERIFY2(where.isEmpty(), qPrintable(where));
}

void TestGame11Page::cleanupTestCase()
{
    // QtTest calls this also after initTestCase was skipped or failed, when there may be no
    // process yet. A program that ignores the polite request for the whole wait is killed, and the
    // last wait collects it.
    if (program && program->state() != QProcess::NotRunning) {
        program->terminate();
        if (!program->waitForFinished(vqtest::waitMs))
            program->kill();
        program->waitForFinished(vqtest::waitMs);
    }
    program.reset();
}

void TestGame11Page::makeTitle()
{
    QVERIFY(openNewTitle(QStringLiteral("Karty"), 800, 600));
    showPage(QSize(800, 600));
    const QString folder = QLatin1String(g11Folder);
    // Card i gets the picture c<i>.png in faceColours[i]; the tests rely on that pairing. The mask
    // removes the alpha byte that QColor::rgb() sets to ff.
    for (int i = 0; i < 4; ++i)
        dir->writePicture(folder + QStringLiteral("c%1.png").arg(i), 100, 100, faceColours[i].rgb() & 0xffffffu);
    dir->writePicture(folder + QStringLiteral("rub.png"), 100, 100, cardBackColour.rgb() & 0xffffffu);
    dir->writePicture(folder + QStringLiteral("uroven.png"), 100, 100, levelColour.rgb() & 0xffffffu);
    dir->writePicture(folder + QStringLiteral("konec.png"), 100, 100, finalColour.rgb() & 0xffffffu);
    dir->writePicture(folder + QStringLiteral("zpet.png"), 40, 40, 0x303030u);
    for (const char *name : {"otoceni.wav", "uroven.wav"}) {
        QString err;
        QString problem;
        const int sox = vqtest::runWithTimeout(
            QStringLiteral("sox"),
            {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"), QStringLiteral("-c"),
             QStringLiteral("1"), dir->filePath(folder + QString::fromLatin1(name)), QStringLiteral("synth"),
             QStringLiteral("0.3"), QStringLiteral("sine"), QStringLiteral("660")},
            vqtest::waitMs, nullptr, &err, &problem);
        QVERIFY2(sox == 0, qPrintable(QStringLiteral("sox: %1 %2").arg(err, problem)));
    }
    QString level;
    for (int i = 0; i < 4; ++i)
        level += QStringLiteral("<item src=\"c%1.png\" description=\"Karta %1\" snd_flip=\"otoceni.wav\" "
                                "snd_click=\"\"/>\n")
                     .arg(i);
    // The second level is a row of two of the cards.
    const QString levels = QStringLiteral("<level width=\"2\" height=\"2\" final_image=\"uroven.png\" "
                                          "sound=\"uroven.wav\">\n")
                           + level + QStringLiteral("</level>\n<level width=\"2\" height=\"1\" "
                                                    "final_image=\"uroven.png\" sound=\"uroven.wav\">\n")
                           + level.section(QLatin1Char('\n'), 0, 1) + QStringLiteral("\n</level>\n");
    // Writes one configuration into a subfolder of its own. The pictures lie one folder higher and
    // are shared by the three games, hence the ../ in the common attributes.
    auto write = [&](const QString &sub, const QString &attributes, const QString &body) {
        dir->writeFile(folder + sub + QStringLiteral("/game11_config.xml"),
                       (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game version=\"1\" "
                                       "card_back=\"../rub.png\" final_image=\"../konec.png\" ")
                        + attributes + QStringLiteral(">\n") + body + QStringLiteral("</game>\n"))
                           .toUtf8());
    };
    // The item and level paths need the same ../ prefix. The patterns include the quotes, so empty
    // sound attributes stay as they are.
    QString withLevels = levels;
    withLevels.replace(QStringLiteral("src=\"c"), QStringLiteral("src=\"../c"));
    withLevels.replace(QStringLiteral("\"otoceni.wav\""), QStringLiteral("\"../otoceni.wav\""));
    withLevels.replace(QStringLiteral("\"uroven.png\""), QStringLiteral("\"../uroven.png\""));
    withLevels.replace(QStringLiteral("\"uroven.wav\""), QStringLiteral("\"../uroven.wav\""));
    const QString header = QStringLiteral(
        "<header-widget margin-bottom=\"0\">\n"
        "  <header sound=\"\" sound-width=\"20\" sound-height=\"20\" font=\"Arial\" font-size=\"24\" "
        "color=\"#000000\">Zvířata</header>\n</header-widget>\n");
    // The three games differ in how they run: this one has a header and two speeds, the next one
    // speed and no header, the last no_flip and a back button but no speed.
    write(QStringLiteral("a"), QStringLiteral("background-color=\"#ffc8f0c8\""),
          header + QStringLiteral("<speed value=\"2000\"/>\n<speed show=\"3000\"/>\n") + withLevels);
    write(QStringLiteral("b"), QStringLiteral("background-color=\"#ffc8c8f0\""),
          QStringLiteral("<speed value=\"600\"/>\n") + withLevels);
    write(QStringLiteral("c"), QStringLiteral("background-color=\"#fff0e6c8\" no_flip=\"true\""),
          QStringLiteral("<back src=\"../zpet.png\" width=\"40\" height=\"40\"/>\n") + withLevels);

    auto insert = [&](const QString &sub, const QRect &r) {
        vq::FileItem row;
        row.type = QStringLiteral("game");
        row.src = folder + sub + QStringLiteral("/game11_config.xml");
        row.left = r.left();
        row.top = r.top();
        row.width = r.width();
        row.height = r.height();
        row.layer = 111;
        row.visible = true;
        row.locked = true;
        return title->insertItem(row, title->activePageId());
    };
    // The rectangles leave gaps between the games, so each background makes a patch of its own.
    // The first and third stand one above the other, from 10 to 590 of the 600 pixels, which
    // locate() uses for the scale.
    const int a = insert(QStringLiteral("a"), QRect(10, 10, 380, 300));
    const int b = insert(QStringLiteral("b"), QRect(410, 10, 380, 280));
    const int c = insert(QStringLiteral("c"), QRect(10, 320, 380, 270));
    QVERIFY(a > 0 && b > 0 && c > 0);
    title->save();
    // The layouts are learnt while the title is still open, since learn() reads the item's row and
    // uses the fixture's view and scene. Only the first game has a header, which goes with the
    // menu, so its cells are measured after choosing "0".
    manual = learn(a, QColor(0xc8, 0xf0, 0xc8), true);
    automatic = learn(b, QColor(0xc8, 0xc8, 0xf0), false);
    faceUp = learn(c, QColor(0xf0, 0xe6, 0xc8), false);
    // The menu has one button more than the game has speeds, the "0" in front. These checks also
    // make the fixed indices used by the tests valid.
    QCOMPARE(manual.buttons.size(), 3);
    QCOMPARE(manual.cells.size(), 4);
    QCOMPARE(manual.secondCells.size(), 2);
    QCOMPARE(automatic.buttons.size(), 2);
    QVERIFY(!faceUp.back.isEmpty());
    titlePath = dir->titlePath();
    // The folder is taken over from the fixture before the title is closed, so that it lives as
    // long as this object; the child process works on the files in it.
    kept = std::move(dir);
    closeTitle();
}

// Lays out the same item in this process at its size on the page, reads the geometry and throws
// the item away. The order matters: buttons before the menu goes, first-level cells before the
// second level replaces them.
G11Layout TestGame11Page::learn(int id, const QColor &background, bool chooseZero)
{
    G11Layout game;
    game.background = background;
    const vq::FileItem row = vq::VarnelFile::getItem(id);
    game.item = QRect(row.left, row.top, row.width, row.height);
    auto *item = new vq::Game11Item(view, row, false, 0);
    scene->addItem(item);
    item->setSize(row.width, row.height);
    // Lets pending layout events run, so that the positions read below are the final ones.
    QCoreApplication::processEvents();
    vq::Game11ItemW *w = item->runtimeWidget();
    // The game's widget may sit at an offset inside the item's widget; all positions in G11Layout
    // count from the corner of the latter.
    const auto inItem = [w, item](const QPoint &p) { return w->mapTo(item->widget(), p); };
    for (QPushButton *button : w->speedMenu().buttonList())
        game.buttons << inItem(button->geometry().center());
    if (chooseZero) {
        w->slot_speed(-1);
        QCoreApplication::processEvents();
    }
    for (const vq::Game11Card &card : w->cards())
        game.cells << QRect(inItem(card.rect.topLeft()), card.rect.size());
    game.square = QRect(inItem(w->centredSquare().topLeft()), w->centredSquare().size());
    if (!w->backButton().isNull())
        game.back = QRect(inItem(w->backButton().pictureRect.topLeft()), w->backButton().pictureRect.size());
    // Levels count from 0, so this is the second one, and cards() now lists its two cards.
    w->startLevel(1);
    for (const vq::Game11Card &card : w->cards())
        game.secondCells << QRect(inItem(card.rect.topLeft()), card.rect.size());
    // removeItem() hands the item back to the caller, which must then delete it.
    scene->removeItem(item);
    delete item;
    return game;
}

QString TestGame11Page::locate()
{
    QString seen = QStringLiteral("no screenshot");
    QRect before;
    const bool found = vqtest::waitUntil([&]() {
        // Returning true ends the wait at once instead of letting it run out; the check after the
        // wait turns this into a failure.
        if (program->state() == QProcess::NotRunning) {
            seen = QStringLiteral("the program ended");
            return true;
        }
        const QImage shot = screenShot();
        if (shot.isNull())
            return false;
        const QRect a = g11ColourBox(shot, manual.background);
        const QRect c = g11ColourBox(shot, faceUp.background);
        seen = QStringLiteral("first game at %1,%2 %3x%4, third at %5,%6 %7x%8")
                   .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                   .arg(c.x()).arg(c.y()).arg(c.width()).arg(c.height());
        // A box under 50 pixels wide is taken as not yet drawn. The first game must also have the
        // same box on two screenshots running, otherwise a window still being moved or resized
        // would give a wrong origin.
        if (a.width() < 50 || c.width() < 50 || a != before) {
            before = a;
            return false;
        }
        // The first game's left and the third's bottom give the scale over
        // most of the page.
        const double s = double(c.bottom() + 1 - a.top()) / (faceUp.item.bottom() + 1 - manual.item.top());
        // The width checks the scale taken from the heights: at 1.5 the 380 pixels must measure
        // 570, give or take 3. A partly covered or half-drawn game fails this and is looked at
        // again.
        if (qAbs(a.width() - manual.item.width() * s) > 3)
            return false;
        scale = s;
        origin = QPointF(a.left() - manual.item.left() * s, a.top() - manual.item.top() * s);
        return true;
    });
    if (!found || program->state() == QProcess::NotRunning)
        return seen;
    return QString();
}

bool TestGame11Page::click(const G11Layout &game, const QPoint &p)
{
    const QPoint at = onScreen(game, p);
    // The button is pressed only if the move succeeded. True means that the tool ran, not that the
    // game took the click, so callers look at the screen afterwards.
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                QString::number(at.y())})
           && xdo({QStringLiteral("click"), QStringLiteral("1")});
}

QString TestGame11Page::waitForScreen(const std::function<QString(const QImage &)> &unmet)
{
    QString seen;
    const bool met = vqtest::waitUntil([&]() {
        if (program->state() == QProcess::NotRunning) {
            seen = QStringLiteral("the program ended");
            return true;
        }
        const QImage shot = screenShot();
        // A failed screenshot counts as not yet met, so the callback never gets a null image.
        seen = shot.isNull() ? QStringLiteral("no screenshot") : unmet(shot);
        return seen.isEmpty();
    });
    if (program->state() == QProcess::NotRunning)
        return seen;
    return met ? QString() : seen;
}

QString TestGame11Page::waitForColour(const G11Layout &game, const QPoint &p, const QColor &colour, int tolerance)
{
    return waitForScreen([&](const QImage &shot) {
        // A single pixel decides, so p has to lie inside an area of one flat colour.
        const QRgb pixel = shot.pixel(onScreen(game, p));
        return g11Near(pixel, colour, tolerance)
                   ? QString()
                   : QStringLiteral("%1 at %2,%3 for %4").arg(g11Text(pixel)).arg(p.x()).arg(p.y()).arg(colour.name());
    });
}

// Three clicks in a fixed order: on the cell, on the enlarged card for the caption, and on it
// again to send it home. A failed check returns from here alone, so callers ask
// currentTestFailed().
void TestGame11Page::playCard(const G11Layout &game, const QRect &home, const QColor &face)
{
    const QRect homeOnScreen = onScreen(game, home);
    QVERIFY(click(game, home.center()));
    // While it turns it is narrower than its cell; then it lies enlarged in
    // the middle. The turn is twenty ticks of the game's clock, a fraction
    // of a second, and a screenshot of the whole screen through a tool can
    // take as long on a busy machine: the card's row and the square are
    // read straight from the display, as often as this process runs, so
    // that every tick of the turn is seen at any speed of either.
    int narrowest = homeOnScreen.width();
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect squareOnScreen = onScreen(game, game.square);
    const int y = homeOnScreen.center().y();
    QString arrived = QStringLiteral("no look at the screen");
    const QDeadlineTimer deadline(vqtest::waitMs);
    while (!deadline.hasExpired() && program->state() != QProcess::NotRunning) {
        // A strip one pixel high across the middle of the cell. Pixels of the back or the face are
        // counted, as either side may show, and the wider tolerance of 30 lets slightly altered
        // shades count too.
        const QImage row = screen->grabWindow(0, homeOnScreen.left(), y, homeOnScreen.width(), 1).toImage();
        int run = 0;
        for (int x = 0; x < row.width(); ++x) {
            const QRgb pixel = row.pixel(x, 0);
            if (g11Near(pixel, cardBackColour, 30) || g11Near(pixel, face, 30))
                ++run;
        }
        // An empty strip is left out: the card may have left the cell already, and a 0 would pass
        // the width check without any turn having been seen.
        if (run > 0)
            narrowest = std::min(narrowest, run);
        // Arrived when it fills the whole square: a click while it still
        // moves is not taken.
        const QImage square = screen->grabWindow(0, squareOnScreen.x(), squareOnScreen.y(), squareOnScreen.width(),
                                                 squareOnScreen.height())
                                  .toImage();
        const QPoint c = game.square.center();
        // The centre and a point two pixels inside each edge: all five show the face only when the
        // card fills the square.
        const QList<QPoint> points{c, QPoint(game.square.left() + 2, c.y()), QPoint(game.square.right() - 2, c.y()),
                                   QPoint(c.x(), game.square.top() + 2), QPoint(c.x(), game.square.bottom() - 2)};
        arrived.clear();
        for (const QPoint &p : points) {
            // The grabbed picture begins at the square's corner, so the corner is subtracted from
            // the screen position. A point outside the picture, or a failed grab, reads as black,
            // which is near none of the faces.
            const QPoint at = onScreen(game, p) - squareOnScreen.topLeft();
            const QRgb pixel = square.valid(at) ? square.pixel(at) : 0;
            if (!g11Near(pixel, face)) {
                arrived = QStringLiteral("%1 at %2,%3").arg(g11Text(pixel)).arg(p.x()).arg(p.y());
                break;
            }
        }
        if (arrived.isEmpty())
            break;
        QCoreApplication::processEvents();
    }
    if (program->state() == QProcess::NotRunning)
        arrived = QStringLiteral("the program ended");
    QVERIFY2(arrived.isEmpty(), qPrintable(arrived));
    // For a cell 150 pixels wide on the screen, at least one look must have found fewer than 120
    // pixels of card.
    QVERIFY2(narrowest < homeOnScreen.width() * 0.8,
             qPrintable(QStringLiteral("narrowest %1 of %2").arg(narrowest).arg(homeOnScreen.width())));
    // The caption band darkens the lower part of the card.
    const QPoint band(game.square.center().x(), game.square.top() + game.square.height() * 85 / 100);
    QVERIFY(click(game, game.square.center()));
    const QString caption = waitForScreen([&](const QImage &shot) {
        const QRgb pixel = shot.pixel(onScreen(game, band));
        // For the face (220, 40, 40) the limits are 164, 38 and 38, so the plain picture does not
        // pass and the darkened one does. All three channels must be below.
        const bool dark = qRed(pixel) < face.red() * 0.7 + 10 && qGreen(pixel) < face.green() * 0.7 + 10
                          && qBlue(pixel) < face.blue() * 0.7 + 10;
        return dark ? QString() : QStringLiteral("band %1").arg(g11Text(pixel));
    });
    QVERIFY2(caption.isEmpty(), qPrintable(caption));
    QVERIFY(click(game, game.square.center()));
    // A played card stays face up in its cell, so the face is awaited here and not the back.
    const QString back = waitForColour(game, home.center() - QPoint(0, home.height() / 4), face);
    QVERIFY2(back.isEmpty(), qPrintable(back));
}

void TestGame11Page::clickedThroughTwoLevels()
{
    // The menu with its legend below the header.
    QString read;
    // Reads the game's area by OCR until the text suits the given condition. The last text stays
    // in read for the failure message, and a failed reading counts as not yet.
    const auto readGame = [&](const std::function<bool(const QString &)> &wanted) {
        return vqtest::waitUntil([&]() {
            const QImage shot = screenShot();
            if (shot.isNull())
                return false;
            const QRect box = onScreen(manual, QRect(QPoint(0, 0), manual.item.size()));
            QString text;
            // The picture is enlarged three times because small screen text is hard for OCR to
            // read.
            if (!vq::ocrText(&text, shot.copy(box).scaled(box.size() * 3, Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation),
                             "ces", nullptr, false))
                return false;
            // simplified() turns line breaks into single spaces, so a phrase is also found when
            // the legend wraps.
            read = text.simplified();
            return wanted(read);
        });
    };
    QVERIFY2(readGame([](const QString &text) {
                 return text.contains(QStringLiteral("čeká se na kliknutí")) && text.contains(QStringLiteral("Zvířata"));
             }),
             qPrintable(read));
    QVERIFY(click(manual, manual.buttons.at(0)));
    // "0" takes the menu, its legend and the header away.
    QVERIFY2(readGame([](const QString &text) {
                 return !text.contains(QStringLiteral("kliknutí")) && !text.contains(QStringLiteral("Zvířata"));
             }),
             qPrintable(read));
    // The menu and the header go; the cards lie face down where they do
    // without the header.
    for (const QRect &cell : manual.cells) {
        const QString down = waitForColour(manual, cell.center(), cardBackColour);
        QVERIFY2(down.isEmpty(), qPrintable(down));
    }
    for (int level = 0; level < 2; ++level) {
        // The second level consists of cards 0 and 1, so faceColours[i] fits the cells of both
        // levels.
        const QList<QRect> cells = level == 0 ? manual.cells : manual.secondCells;
        for (int i = 0; i < cells.size(); ++i) {
            playCard(manual, cells.at(i), faceColours[i]);
            if (QTest::currentTestFailed())
                return;
        }
        // A click near the bottom left corner, at 5,295 in this game, brings up the level's
        // picture once all cards are played. The same click again leads on: to the face-down
        // second level, or after the last level to the final picture.
        QVERIFY(click(manual, QPoint(5, manual.item.height() - 5)));
        const QString picture = waitForColour(manual, manual.square.center(), levelColour);
        QVERIFY2(picture.isEmpty(), qPrintable(picture));
        QVERIFY(click(manual, QPoint(5, manual.item.height() - 5)));
        const QString next = level == 0 ? waitForColour(manual, manual.secondCells.at(0).center(), cardBackColour)
                                         : waitForColour(manual, manual.square.center(), finalColour);
        QVERIFY2(next.isEmpty(), qPrintable(next));
    }
}

void TestGame11Page::speedOneTurnsByItself()
{
    // Button 0 is "0", so button 1 is the only speed of this game.
    QVERIFY(click(automatic, automatic.buttons.at(1)));
    // A click on the last card does not take it: the first one turns first.
    QVERIFY(click(automatic, automatic.cells.at(3).center()));
    const QString first = waitForScreen([&](const QImage &shot) {
        const QRgb middle = shot.pixel(onScreen(automatic, automatic.square.center()));
        if (g11Near(middle, faceColours[3]))
            return QStringLiteral("the clicked card came up");
        return g11Near(middle, faceColours[0]) ? QString() : QStringLiteral("middle %1").arg(g11Text(middle));
    });
    QVERIFY2(first.isEmpty(), qPrintable(first));
    // All four come up and go home by themselves.
    const QString all = waitForScreen([&](const QImage &shot) {
        for (int i = 0; i < 4; ++i) {
            const QRect cell = automatic.cells.at(i);
            const QRgb pixel = shot.pixel(onScreen(automatic, cell.center() - QPoint(0, cell.height() / 4)));
            if (!g11Near(pixel, faceColours[i]))
                return QStringLiteral("card %1 shows %2").arg(i).arg(g11Text(pixel));
        }
        return QString();
    });
    QVERIFY2(all.isEmpty(), qPrintable(all));
}

void TestGame11Page::noFlipEndsOnTheBackButton()
{
    // With no_flip the faces show without any click, and with no speeds there is no menu to pass
    // first.
    for (int i = 0; i < 4; ++i) {
        const QString up = waitForColour(faceUp, faceUp.cells.at(i).center(), faceColours[i]);
        QVERIFY2(up.isEmpty(), qPrintable(up));
    }
    // The back button ends the level although no card was clicked, and the first level's picture
    // comes up.
    QVERIFY(click(faceUp, faceUp.back.center()));
    const QString picture = waitForColour(faceUp, faceUp.square.center(), levelColour);
    QVERIFY2(picture.isEmpty(), qPrintable(picture));
}

QTEST_MAIN(TestGame11Page)
#include "tst_game11page_xvfb.moc"
