// Game 1, the caterpillar, in the program's main window on an X display:
// the start screen read back with text recognition, the game started and
// steered by X key events from xdotool, the letters of a word eaten in
// order with their sounds, the win text and the parade, a wrong letter
// that brings the same word again, a press near the board's left edge
// through the arrow pad with its lit arrow on a screenshot, and an old file
// whose caterpillar steps by itself every 350 ms.

#include "ModalAnswerer.h"
#include "RunWithTimeout.h"
#include "ScreenText.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "games/common/GameControllerArrows.h"
#include "games/game1/Game1BoardItem.h"
#include "games/game1/Game1ItemHead.h"
#include "games/game1/Game1ItemW.h"
#include "games/game1/Game1Segment.h"
#include "items/games/Game1Item.h"
#include "mainwindow/MainWindow.h"
#include "player/media/AbstractAudioPlayer.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPushButton>
#include <QQueue>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const char g1xFolder[] = "swf/user_swf/exc0001/";
const char g1xOldFolder[] = "swf/user_swf/exc0002/";

QString g1xPart(const QString &value, const QString &sound)
{
    return QStringLiteral("<part value=\"%1\" sound=\"%2\" />\n").arg(value, sound);
}

// The file as the configurator writes it: 10 x 8 cells, speeds 500, 350
// and 250 ms, the words KOČKA and PES with a sound for every part.
QByteArray g1xFile()
{
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
        "<game version=\"2\" wrap=\"false\" background=\"\" background_color=\"#ffe8f4d8\" in_order=\"true\" "
        "font=\"DejaVu Sans\" font_color=\"#ffcc00\">\n\n"
        "<difficulty menu=\"true\" menu_header=\"Housenka\" custom=\"0\" speed1=\"500\" speed2=\"350\" "
        "speed3=\"250\" />\n"
        "<header src=\"\" font=\"Sans\" size=\"30\" color=\"#000000\" background_color=\"#ffffff\" show=\"false\" />\n"
        "<worm grow=\"true\" size=\"0\" left=\"0\" top=\"0\" show_legs=\"true\" />\n"
        "<grid show=\"true\" width=\"10\" height=\"8\" />\n"
        "<final_item win=\"\" loss=\"\" winText=\"Výborně\" lossText=\"\" />\n"
        "<sounds correct=\"dobre.wav\" wrong=\"spatne.wav\" collision=\"naraz.wav\" delay=\"0\" type=\"off\" />\n"
        "<choice_list>\n"
        "<item type=\"text\" header=\"\" header_type=\"text\" sound=\"\" bad_count=\"3\">\n");
    const QStringList kocka{"K", "O", "Č", "K", "A"};
    const QStringList sounds{"k1.wav", "o.wav", "c.wav", "k2.wav", "a.wav"};
    for (int i = 0; i < kocka.size(); ++i)
        xml += g1xPart(kocka.at(i), sounds.at(i));
    xml += QStringLiteral("</item>\n<item type=\"text\" header=\"\" header_type=\"text\" sound=\"\" bad_count=\"3\">\n");
    for (const QString &letter : {QStringLiteral("P"), QStringLiteral("E"), QStringLiteral("S")})
        xml += g1xPart(letter, QString());
    xml += QStringLiteral("</item>\n</choice_list>\n</game>\n");
    return xml.toUtf8();
}

// An old file: difficulty 3, segments of 20 pixels, a start button only.
QByteArray g1xOldFile()
{
    return "<game wrap=\"true\" background=\"#ffd0e0ff\" difficulty=\"3\" grid=\"true\" in_order=\"true\">\n"
           "<worm grow=\"false\" size=\"2\" left=\"0\" top=\"40\"><segment width=\"20\" height=\"20\" /></worm>\n"
           "</game>\n";
}

const QHash<int, QString> g1xKeys{{0, "Right"}, {1, "Down"}, {2, "Left"}, {3, "Up"}};
const QPoint g1xMoves[] = {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)};

// The caterpillar as the steering plans its way: the head's cell and
// heading, the cells of the body behind it (the tail last), and how many
// segments lie on the one before them. Such a segment, just grown, keeps
// the tail in its cell for one more step, so the head cannot follow it
// there yet.
struct G1xWorm
{
    QPoint head;
    QPoint heading;
    QList<QPoint> body;
    int stacked = 0;
    int firstMove = -1;
    int steps = 0;
};

// The caterpillar after one move on a board of the size; false when the
// move would turn it back, leave the board or run the head into its body.
bool g1xStep(const G1xWorm &from, int move, const QSize &board, G1xWorm *to)
{
    if (g1xMoves[move] == -from.heading && from.heading != QPoint())
        return false;
    *to = from;
    to->head = from.head + g1xMoves[move];
    to->heading = g1xMoves[move];
    to->body.prepend(from.head);
    if (to->stacked > 0)
        --to->stacked;
    else
        to->body.removeLast();
    if (from.firstMove < 0)
        to->firstMove = move;
    ++to->steps;
    return QRect(QPoint(), board).contains(to->head) && !to->body.contains(to->head);
}

// Crawls the ways from the caterpillar around its body, shortest first,
// over no cell of the items (the board's cells numbered row by row): the
// first caterpillar on them for which reached holds, or none.
bool g1xCrawl(const G1xWorm &from, const QSize &board, const QHash<int, bool> &items,
              const std::function<bool(const G1xWorm &, int cell)> &reached, G1xWorm *found)
{
    // A cell is passed once in each heading, at the first step it can be.
    QSet<int> passed;
    QQueue<G1xWorm> queue;
    queue.enqueue(from);
    while (!queue.isEmpty()) {
        const G1xWorm at = queue.dequeue();
        for (int m = 0; m < 4; ++m) {
            G1xWorm next;
            if (!g1xStep(at, m, board, &next))
                continue;
            const int cell = next.head.y() * board.width() + next.head.x();
            if (reached(next, cell)) {
                *found = next;
                return true;
            }
            if (items.contains(cell) || passed.contains(cell * 4 + m))
                continue;
            passed.insert(cell * 4 + m);
            queue.enqueue(next);
        }
    }
    return false;
}

} // namespace

class TestGame1Window : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startScreenAndWordEatenInOrder();
    void wrongLetterBringsTheWordAgain();
    void padTurnsLeftWithALitArrow();
    void oldFileStepsByItself();

private:
    vq::Game1Item *shownGame(const QString &source) const;
    QRect onScreen(vq::Game1Item *item, const QRect &widgetRect) const;
    QPoint onScreen(vq::Game1Item *item, const QPoint &widgetPoint) const;
    bool clickAt(const QPoint &screen);
    bool key(const QString &name);
    QPoint cellOf(double x, double y) const;
    QPoint headCell() const;
    G1xWorm worm() const;
    // The caterpillar's cells and the items, for a failure's message.
    QString boardText() const;
    // The first move of a shortest way for the head to a cell holding one
    // of the values, around the other items, its body and the walls; one
    // that leaves the caterpillar a way on once it has eaten there (not
    // into a corner it cannot leave) is taken first. -1 when there is none.
    int wayTo(const QStringList &values) const;
    int wayTo(const QStringList &values, bool withWayOn) const;
    bool hasWayOn(const G1xWorm &eating, const QHash<int, bool> &items) const;
    // Steers with the arrow keys until the head lies on an item of the
    // values (it is eaten) or the steps run out; the failure text, or empty.
    QString steerTo(const QStringList &values);

    std::unique_ptr<vqtest::ModalAnswerer> answers;
    vq::Game1Item *item = nullptr;
    vq::Game1ItemW *w = nullptr;
    QString problem;
};

void TestGame1Window::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    // The silent fakesink would run a tone to its end at once; where no
    // sound device exists, autoaudiosink falls back to a sink that keeps the
    // clock, so the playing can be seen.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "autoaudiosink");
    answers.reset(new vqtest::ModalAnswerer);
    QVERIFY(openTitleWindow(QStringLiteral("housenka"), QStringLiteral("Housenka")));
    const QString folder = titleFolder + QLatin1Char('/') + QLatin1String(g1xFolder);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(titleFolder + QLatin1Char('/') + QLatin1String(g1xOldFolder)));
    // A tone of its own for every sound, long enough to be heard playing.
    int pitch = 300;
    for (const char *name : {"k1.wav", "o.wav", "c.wav", "k2.wav", "a.wav", "dobre.wav", "spatne.wav", "naraz.wav"}) {
        QString err;
        QString why;
        const int sox = vqtest::runWithTimeout(
            QStringLiteral("sox"),
            {"-n", "-r", "8000", "-c", "1", folder + QLatin1String(name), "synth", "2", "sine", QString::number(pitch)},
            vqtest::waitMs, nullptr, &err, &why);
        QVERIFY2(sox == 0, qPrintable(QStringLiteral("sox: %1 %2").arg(err, why)));
        pitch += 60;
    }
    QFile file(folder + QStringLiteral("game1_config.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(g1xFile()) > 0);
    file.close();
    QFile old(titleFolder + QLatin1Char('/') + QLatin1String(g1xOldFolder) + QStringLiteral("game1_config.xml"));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write(g1xOldFile()) > 0);
    old.close();
    const auto row = [](const QString &source, const QRect &where) {
        vq::FileItem r;
        r.type = QStringLiteral("game");
        r.src = source;
        r.name = QStringLiteral("Housenka");
        r.left = where.left();
        r.top = where.top();
        r.width = where.width();
        r.height = where.height();
        r.layer = 111;
        r.visible = true;
        r.locked = true;
        return r;
    };
    vq::FileItem game = row(QLatin1String(g1xFolder) + QStringLiteral("game1_config.xml"), QRect(10, 10, 560, 420));
    QVERIFY(vq::openTitle->insertItem(game, vq::openTitle->activePageId()) > 0);
    vq::FileItem oldGame =
        row(QLatin1String(g1xOldFolder) + QStringLiteral("game1_config.xml"), QRect(580, 10, 210, 300));
    QVERIFY(vq::openTitle->insertItem(oldGame, vq::openTitle->activePageId()) > 0);
    window->showNormal();
    window->resize(1100, 850);
    window->activateWindow();
    vq::openTitle->showActPage();
    trigger("actionZoom100");
    VQ_WAIT_VERIFY(shownGame(QLatin1String(g1xFolder) + QStringLiteral("game1_config.xml"))
                       && shownGame(QLatin1String(g1xOldFolder) + QStringLiteral("game1_config.xml")),
                   QStringLiteral("no two games of game 1 on the page"));
    item = shownGame(QLatin1String(g1xFolder) + QStringLiteral("game1_config.xml"));
    w = item->runtimeWidget();
    window->view()->centerOn(item->mapToScene(QPointF(280, 210)));
    VQ_WAIT_VERIFY(w->isVisible() && w->speedButton(3) && w->speedButton(3)->isVisible(),
                   QStringLiteral("the game's start screen is not shown"));
}

void TestGame1Window::cleanupTestCase()
{
    answers.reset();
}

vq::Game1Item *TestGame1Window::shownGame(const QString &source) const
{
    vq::VarnelScene *scene = window->varnelScene();
    if (!scene || !vq::openTitle || scene->pageId() != vq::openTitle->activePageId())
        return nullptr;
    for (QGraphicsItem *on : scene->items())
        if (auto *game = dynamic_cast<vq::Game1Item *>(on))
            if (game->src == source)
                return game;
    return nullptr;
}

QPoint TestGame1Window::onScreen(vq::Game1Item *game, const QPoint &widgetPoint) const
{
    vq::Game1ItemW *runtime = game->runtimeWidget();
    const QPointF inItem = QPointF(runtime->mapTo(game->widget(), widgetPoint));
    vq::VarnelView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(game->mapToScene(inItem)));
}

QRect TestGame1Window::onScreen(vq::Game1Item *game, const QRect &widgetRect) const
{
    return QRect(onScreen(game, widgetRect.topLeft()), onScreen(game, widgetRect.bottomRight()));
}

bool TestGame1Window::clickAt(const QPoint &screen)
{
    return vqtest::runXdo({"mousemove", "--sync", QString::number(screen.x()), QString::number(screen.y())},
                          &problem)
           && vqtest::runXdo({"click", "1"}, &problem);
}

bool TestGame1Window::key(const QString &name)
{
    return vqtest::runXdo({"key", name}, &problem);
}

QPoint TestGame1Window::cellOf(double x, double y) const
{
    const int c = qMax(w->cellSize().width(), 1);
    return QPoint(qFloor((x - w->boardRect().left()) / c), qFloor((y - w->boardRect().top()) / c));
}

QPoint TestGame1Window::headCell() const
{
    return cellOf(w->head()->x(), w->head()->y());
}

G1xWorm TestGame1Window::worm() const
{
    G1xWorm now;
    now.head = headCell();
    now.heading = QPoint(w->head()->directionX(), w->head()->directionY());
    QPoint before = now.head;
    for (const vq::Game1Segment *segment : w->head()->segments()) {
        const QPoint cell = cellOf(segment->x(), segment->y());
        if (cell == before)
            ++now.stacked;
        else
            now.body.append(cell);
        before = cell;
    }
    return now;
}

QString TestGame1Window::boardText() const
{
    const auto text = [](const QPoint &cell) { return QStringLiteral("%1,%2").arg(cell.x()).arg(cell.y()); };
    const G1xWorm now = worm();
    QStringList body;
    for (const QPoint &cell : now.body)
        body << text(cell);
    QStringList items;
    for (const vq::Game1BoardItem *on : w->boardItems())
        items << on->value() + QLatin1Char(' ') + text(cellOf(on->x(), on->y()));
    return QStringLiteral("head %1 heading %2, body %3 (%4 more lying on them), items %5")
        .arg(text(now.head), text(now.heading), body.join(' '))
        .arg(now.stacked)
        .arg(items.join(QStringLiteral(", ")));
}

int TestGame1Window::wayTo(const QStringList &values) const
{
    const int move = wayTo(values, true);
    return move >= 0 ? move : wayTo(values, false);
}

int TestGame1Window::wayTo(const QStringList &values, bool withWayOn) const
{
    const QSize board(w->gridColumns(), w->gridRows());
    // The cells of the items, whether each is one to eat.
    QHash<int, bool> items;
    for (const vq::Game1BoardItem *on : w->boardItems()) {
        const QPoint cell = cellOf(on->x(), on->y());
        items.insert(cell.y() * board.width() + cell.x(), values.contains(on->value()));
    }
    G1xWorm way;
    const auto eats = [&](const G1xWorm &at, int cell) {
        return items.value(cell) && (!withWayOn || hasWayOn(at, items));
    };
    return g1xCrawl(worm(), board, items, eats, &way) ? way.firstMove : -1;
}

bool TestGame1Window::hasWayOn(const G1xWorm &eating, const QHash<int, bool> &items) const
{
    G1xWorm fed = eating;
    fed.steps = 0;
    // What it eats goes onto a segment it has free, or onto a new one.
    if (w->head()->firstEmptySegment() < 0)
        ++fed.stacked;
    // Once it has crawled as far as it is long, its body no longer walls
    // it in.
    const int length = fed.body.size() + fed.stacked + 1;
    const auto away = [&](const G1xWorm &at, int cell) { return at.steps >= length && !items.contains(cell); };
    G1xWorm on;
    return g1xCrawl(fed, QSize(w->gridColumns(), w->gridRows()), items, away, &on);
}

QString TestGame1Window::steerTo(const QStringList &values)
{
    const int eatenBefore = w->eatenPictures().size();
    const QString wordBefore = w->currentChoice() ? w->currentChoice()->text : QString();
    for (int steps = 0; steps < 40; ++steps) {
        const int move = wayTo(values);
        if (move < 0)
            return QStringLiteral("no way to %1: %2").arg(values.join(','), boardText());
        const QPoint before = headCell();
        const QPoint target = before + g1xMoves[move];
        const QList<vq::Game1BoardItem *> boardBefore = w->boardItems();
        const int partBefore = w->expectedPart();
        // The step onto an item eats it; a wrong one starts the turn again at once.
        bool landing = false;
        for (const vq::Game1BoardItem *on : boardBefore)
            landing = landing || (values.contains(on->value()) && cellOf(on->x(), on->y()) == target);
        if (!key(g1xKeys.value(move)))
            return problem;
        // An eaten item leaves the board, right or wrong; the step onto one
        // has ended once it has gone (the head may stand on its cell a
        // moment before), or once the turn began again elsewhere.
        bool ate = false;
        if (!vqtest::waitUntil([&]() {
                ate = w->eatenPictures().size() != eatenBefore || w->boardItems() != boardBefore
                      || w->expectedPart() != partBefore || !w->head()->isAlive()
                      || (landing && headCell() != before && headCell() != target);
                return ate || (!landing && headCell() != before);
            }))
            return QStringLiteral("the key %1 %2 the caterpillar from %3,%4 (now at %5,%6, %7 eaten)")
                .arg(g1xKeys.value(move))
                .arg(landing ? QStringLiteral("did not have the item eaten by")
                             : QStringLiteral("did not move"))
                .arg(before.x())
                .arg(before.y())
                .arg(headCell().x())
                .arg(headCell().y())
                .arg(w->eatenPictures().size());
        if (ate || landing)
            return QString();
        // One cell a press.
        const QPoint moved = headCell() - before;
        if (qAbs(moved.x()) + qAbs(moved.y()) != 1)
            return QStringLiteral("a press moved the caterpillar by %1,%2").arg(moved.x()).arg(moved.y());
    }
    return QStringLiteral("no item reached in 40 steps (word %1)").arg(wordBefore);
}

void TestGame1Window::startScreenAndWordEatenInOrder()
{
    QVERIFY(w->isWaitingForStart());
    for (int n = 0; n < 4; ++n)
        QCOMPARE(w->speedButton(n)->text(), QString::number(n));
    QString read;
    const QRect shown = onScreen(item, w->rect());
    QVERIFY2(vqtest::waitForScreenText(shown, {QStringLiteral("0: čeká se na kliknutí")}, &read), qPrintable(read));
    for (int n = 0; n < 4; ++n)
        QVERIFY(w->speedButton(n)->isVisible());

    // "0": a step for every press.
    QVERIFY2(clickAt(onScreen(item, w->speedButton(0)->geometry().center())), qPrintable(problem));
    VQ_WAIT_VERIFY(!w->isWaitingForStart(), QStringLiteral("the game did not start"));
    QCOMPARE(w->head()->stepInterval(), 0);
    const QStringList word{"K", "O", "Č", "K", "A"};
    const QStringList sounds{"o.wav", "c.wav", "k2.wav", "a.wav", "dobre.wav"};
    // Where the parade comes in, read as the last letter is eaten: from then
    // on it steps by itself whenever events are handled.
    double entered = -1;
    for (int i = 0; i < word.size(); ++i) {
        const QString failure = steerTo({word.at(i)});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        if (i + 1 < word.size()) {
            QCOMPARE(w->expectedPart(), i + 1);
            // The body carries the letters eaten.
            QCOMPARE(w->head()->segments().size(), i + 2);
            QVERIFY(w->head()->segments().at(i)->hasPixmap());
        } else {
            entered = w->head()->x();
        }
        // The next part's sound plays.
        VQ_WAIT_VERIFY(item->audioPlayer() && item->audioPlayer()->isPlaying()
                           && item->audioPlayer()->windowTitle().endsWith(sounds.at(i)),
                       item->audioPlayer() ? item->audioPlayer()->windowTitle() : QStringLiteral("no player"));
    }
    // The win: its text on the screen, the parade entering from the right.
    QCOMPARE(w->finalText(), QStringLiteral("Výborně"));
    QVERIFY2(vqtest::waitForScreenText(onScreen(item, w->rect()), {QStringLiteral("Výborně")}, &read),
             qPrintable(read));
    VQ_WAIT_VERIFY(w->head()->x() <= entered - 2 * w->cellSize().width(),
                   QStringLiteral("the parade stands at %1").arg(w->head()->x()));
    QVERIFY(entered >= w->width() - w->cellSize().width());
    QCOMPARE(w->head()->segments().size(), 6);
}

void TestGame1Window::wrongLetterBringsTheWordAgain()
{
    // Space ends the parade; the next word in order.
    QVERIFY2(key(QStringLiteral("space")), qPrintable(problem));
    VQ_WAIT_VERIFY(w->head()->isAlive() && w->currentChoice(), QStringLiteral("no new turn after Space"));
    QCOMPARE(w->currentChoice()->text, QStringLiteral("PES"));
    const QString failure = steerTo({QStringLiteral("S")});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    VQ_WAIT_VERIFY(item->audioPlayer()->windowTitle().endsWith(QStringLiteral("spatne.wav")),
                   item->audioPlayer()->windowTitle());
    // No loss picture or text: the same word again at once, from its start.
    QCOMPARE(w->currentChoice()->text, QStringLiteral("PES"));
    QCOMPARE(w->expectedPart(), 0);
    QCOMPARE(w->boardItems().size(), 3);
    QVERIFY(w->head()->isAlive());
}

void TestGame1Window::padTurnsLeftWithALitArrow()
{
    // A turn whose caterpillar stands in the middle with a free cell left of it.
    w->head()->setDirection(0, 0);
    for (int tries = 0; tries < 50; ++tries) {
        w->slot_restart();
        const double cw = w->cellSize().width();
        w->head()->moveTo(w->boardRect().left() + 5 * cw, w->boardRect().top() + 4 * cw);
        bool free = true;
        for (const vq::Game1BoardItem *on : w->boardItems())
            free = free && cellOf(on->x(), on->y()) != QPoint(4, 4);
        if (free)
            break;
    }
    const QPoint start = headCell();
    QCOMPARE(start, QPoint(5, 4));
    GameControllerArrows *pad = w->arrowPad();
    QCOMPARE(pad->size(), w->size());
    const QPoint nearLeft(w->boardRect().left() + 10, w->height() / 2);
    const QPoint arrow(int(int(w->width() * 0.15) * 0.25) * 2 + 2, w->height() / 2);
    const QImage before = vqtest::rootScreenShot(QDir::temp().filePath(QStringLiteral("g1x-before.png")));
    QVERIFY(!before.isNull());
    const QPoint arrowOnScreen = onScreen(item, arrow);
    QVERIFY2(clickAt(onScreen(item, nearLeft)), qPrintable(problem));
    VQ_WAIT_VERIFY(headCell() == QPoint(4, 4), QStringLiteral("the head at %1,%2").arg(headCell().x()).arg(headCell().y()));
    QCOMPARE(w->head()->directionX(), -1);
    // The left arrow lights over the game and fades away.
    QColor lit;
    VQ_WAIT_VERIFY(([&]() {
                       const QImage shot = vqtest::rootScreenShot(QDir::temp().filePath(QStringLiteral("g1x-lit.png")));
                       lit = shot.pixelColor(arrowOnScreen);
                       return pad->leftIntensity() > 0 && lit != before.pixelColor(arrowOnScreen)
                              && qAbs(lit.red() - 0xDD) < qAbs(before.pixelColor(arrowOnScreen).red() - 0xDD) + 1;
                   }()),
                   QStringLiteral("the arrow shows %1, before %2, intensity %3")
                       .arg(lit.name(), before.pixelColor(arrowOnScreen).name())
                       .arg(pad->leftIntensity()));
    QCOMPARE(pad->rightIntensity(), 0);
    VQ_WAIT_VERIFY(!pad->isFading(), QStringLiteral("still fading at %1").arg(pad->leftIntensity()));
    VQ_WAIT_VERIFY(vqtest::rootScreenShot(QDir::temp().filePath(QStringLiteral("g1x-after.png"))).pixelColor(arrowOnScreen)
                       == before.pixelColor(arrowOnScreen),
                   QStringLiteral("the arrow still shows"));
}

void TestGame1Window::oldFileStepsByItself()
{
    vq::Game1Item *old = shownGame(QLatin1String(g1xOldFolder) + QStringLiteral("game1_config.xml"));
    QVERIFY(old);
    vq::Game1ItemW *o = old->runtimeWidget();
    QVERIFY(!o->hasSpeedMenu());
    QVERIFY(!o->speedButton(1));
    QCOMPARE(o->speedButton(0)->text(), QStringLiteral("Start"));
    window->view()->centerOn(old->mapToScene(QPointF(105, 150)));
    VQ_WAIT_VERIFY(o->speedButton(0)->isVisible(), QStringLiteral("no start button"));
    QVERIFY2(clickAt(onScreen(old, o->speedButton(0)->geometry().center())), qPrintable(problem));
    VQ_WAIT_VERIFY(!o->isWaitingForStart(), QStringLiteral("the old game did not start"));
    QCOMPARE(o->head()->stepInterval(), 350);
    QVERIFY2(key(QStringLiteral("Down")), qPrintable(problem));
    VQ_WAIT_VERIFY(o->head()->isStepping(), QStringLiteral("the caterpillar does not step by itself"));
    // Four steps by the timer take at least four intervals of 350 ms (it
    // wraps around the board, so it goes on).
    const double y0 = o->head()->y();
    QElapsedTimer clock;
    clock.start();
    int steps = 0;
    double last = y0;
    VQ_WAIT_VERIFY(([&]() {
                       if (o->head()->y() != last) {
                           last = o->head()->y();
                           ++steps;
                       }
                       return steps >= 4;
                   }()),
                   QStringLiteral("%1 steps").arg(steps));
    QVERIFY2(clock.elapsed() >= 3 * 350, qPrintable(QString::number(clock.elapsed())));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    TestGame1Window test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_game1_xvfb.moc"
