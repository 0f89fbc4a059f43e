// Games on their pages in the program on an X display. Game 7: the folvex
// binary runs as a child process on a title this test builds, the pointer
// comes from xdotool as X events and the screen is read back with
// ImageMagick's import; where the cards lie is learnt from the same game
// laid out here, and the level picture found on the screen gives the place
// and scale of the board. Game 6: its page shown and closed in the main
// window, the files compared byte for byte.
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "RunWithTimeout.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "games/game7/Game7Config.h"
#include "games/game7/Game7ItemW.h"
#include "items/games/Game6Item.h"
#include "items/games/Game7Item.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHash>
#include <QProcess>
#include <QVector>
#include <QtTest>

#include <memory>

namespace {

const char game7Folder[] = "swf/user_swf/exc0007/";

// Colours nothing else on the screen has.
const QColor firstPicture(200, 30, 150);
const QColor secondPicture(30, 140, 210);
const QColor cardPicture(255, 170, 0);
const QColor finalPicture(250, 230, 20);
const QColor slotColour(0xfe, 0xfa, 0xe9);
const QColor flashColour(0xdd, 0x55, 0x55);
const QColor cardColour(255, 255, 255);
const QColor frameGreen(0, 255, 0);
// A square on the page away from the game: with the level picture it gives
// the scale of the view over a long distance.
const QColor markColour(16, 192, 192);
const QRect markRect(700, 500, 60, 60);

bool gpNear(QRgb pixel, const QColor &expected, int tolerance)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance && qAbs(qGreen(pixel) - expected.green()) <= tolerance
           && qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

QString gpText(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// The box of the largest connected patch of the colour (the page preview
// beside the page shows a small copy of it).
QRect gpColourBox(const QImage &shot, const QColor &colour)
{
    const int w = shot.width();
    const int h = shot.height();
    QVector<char> seen(w * h, 0);
    const auto on = [&](int x, int y) { return gpNear(shot.pixel(x, y), colour, 12); };
    QRect best;
    int bestCount = 0;
    QVector<QPoint> stack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[y * w + x] || !on(x, y))
                continue;
            QRect box;
            int count = 0;
            stack = {QPoint(x, y)};
            seen[y * w + x] = 1;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                box |= QRect(p, QSize(1, 1));
                ++count;
                for (const QPoint &n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)})
                    if (n.x() >= 0 && n.y() >= 0 && n.x() < w && n.y() < h && !seen[n.y() * w + n.x()]
                        && on(n.x(), n.y())) {
                        seen[n.y() * w + n.x()] = 1;
                        stack << n;
                    }
            }
            if (count > bestCount) {
                bestCount = count;
                best = box;
            }
        }
    return best;
}

QByteArray gpSha(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("unreadable");
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// A point of a card or slot left of its text, at half its height.
QPoint gpBeside(const QRect &r)
{
    return QPoint(r.left() + 8, r.top() + r.height() / 2);
}

// Where a level's things lie on the board, in the board's own pixels.
struct Game7Board
{
    QRect picture;
    QHash<QString, QRect> cards;
    QList<QRect> places;
    QRect next;
    QRect band;
};

} // namespace

class TestGame7Program : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playedWithThePointer();

private:
    // The title with its game, and the same game played here to learn its
    // layout.
    void makeTitle();
    bool xdo(const QStringList &args) { return vqtest::runXdo(args, &lastError); }
    QImage screenShot() { return vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png"))); }
    QPoint onScreen(const QPoint &board) const
    {
        return QPoint(qRound(origin.x() + board.x() * scale), qRound(origin.y() + board.y() * scale));
    }
    bool pointerTo(const QPoint &board);
    bool click(const QPoint &board);
    // Presses on from and moves in steps to to, the button held; the first
    // step passes the drag threshold.
    bool dragAndHold(const QPoint &from, const QPoint &to);
    // Screenshots until every board point shows its colour; the failure
    // text (what the points showed last), or empty when they all did.
    QString waitForColours(const QList<QPair<QPoint, QColor>> &expected, int tolerance = 8);

    std::unique_ptr<vqtest::TempTitleDir> kept;
    QString titlePath;
    Game7Board first;
    Game7Board second;
    QSize boardSize;
    // The mark's centre in the board's pixels.
    QPointF markCentre;
    QTemporaryDir shots;
    std::unique_ptr<QProcess> program;
    QPointF origin;
    double scale = 1.0;
    QString lastError;
};

void TestGame7Program::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    makeTitle();
}

void TestGame7Program::cleanupTestCase()
{
    if (program && program->state() != QProcess::NotRunning) {
        program->terminate();
        if (!program->waitForFinished(vqtest::waitMs))
            program->kill();
        program->waitForFinished(vqtest::waitMs);
    }
    program.reset();
}

void TestGame7Program::makeTitle()
{
    QVERIFY(openNewTitle(QStringLiteral("Hra 7"), 800, 600));
    showPage(QSize(800, 600));
    const QString folder = QLatin1String(game7Folder);
    dir->writePicture(folder + QStringLiteral("obr1.png"), 80, 60, firstPicture.rgb() & 0xffffffu);
    dir->writePicture(folder + QStringLiteral("obr2.png"), 80, 60, secondPicture.rgb() & 0xffffffu);
    dir->writePicture(folder + QStringLiteral("karta.png"), 40, 40, cardPicture.rgb() & 0xffffffu);
    dir->writePicture(folder + QStringLiteral("konec.png"), 50, 50, finalPicture.rgb() & 0xffffffu);
    QString err;
    QString problem;
    const int sox = vqtest::runWithTimeout(
        QStringLiteral("sox"),
        {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"), QStringLiteral("-c"), QStringLiteral("1"),
         dir->filePath(folder + QStringLiteral("kocka.wav")), QStringLiteral("synth"), QStringLiteral("0.3"),
         QStringLiteral("sine"), QStringLiteral("660")},
        vqtest::waitMs, nullptr, &err, &problem);
    QVERIFY2(sox == 0, qPrintable(QStringLiteral("sox: %1 %2").arg(err, problem)));

    // The file as the game's writer makes it; its next button is the
    // program's own.
    vq::Game7Config config;
    config.finalImage = QStringLiteral("konec.png");
    config.levels.first().image = QStringLiteral("obr1.png");
    config.levels.first().sound = QStringLiteral("kocka.wav");
    config.levels.first().answer = QStringLiteral("ko, čič, ka");
    config.levels.first().additional = QStringLiteral("pes");
    vq::Game7ConfigLevel level2;
    level2.image = QStringLiteral("obr2.png");
    level2.answer = QStringLiteral("<img karta.png>, _, #je");
    config.levels.append(level2);
    QVERIFY2(config.write(dir->filePath(folder + QStringLiteral("game7_config.xml")), &err), qPrintable(err));

    vq::FileItem row;
    row.type = QStringLiteral("game");
    row.src = folder + QStringLiteral("game7_config.xml");
    row.name = QStringLiteral("Slova");
    row.left = 20;
    row.top = 30;
    row.width = 600;
    row.height = 400;
    row.layer = 111;
    row.visible = true;
    row.locked = true;
    const int id = title->insertItem(row, title->activePageId());
    QVERIFY(id > 0);
    vq::FileItem mark;
    mark.type = QStringLiteral("rect");
    mark.left = markRect.left();
    mark.top = markRect.top();
    mark.width = markRect.width();
    mark.height = markRect.height();
    mark.layer = 111;
    mark.visible = true;
    mark.brushColor = markColour.name(QColor::HexArgb);
    mark.penColor = mark.brushColor;
    mark.penWidth = 1;
    QVERIFY(title->insertItem(mark, title->activePageId()) > 0);
    title->save();

    auto *item = new vq::Game7Item(view, vq::VarnelFile::getItem(id), false, 0);
    scene->addItem(item);
    vq::Game7ItemW *w = item->runtimeWidget();
    boardSize = w->size();
    QCOMPARE(boardSize, QSize(600, 400));
    const QPointF boardOrigin = item->mapToScene(QPointF(w->mapTo(item->widget(), QPoint(0, 0))));
    markCentre = QRectF(markRect).center() - boardOrigin;
    const auto settle = [w]() {
        return vqtest::waitUntil([w]() {
            for (vq::Game7Piece *piece : w->allPieces())
                if (piece->animating)
                    return false;
            return true;
        });
    };
    const auto take = [&](Game7Board *board, const QStringList &answer) {
        board->picture = w->levelImage()->pictureRect;
        board->next = w->continueArea();
        board->band = w->answerRect;
        for (vq::Game7Piece *piece : w->paletteList())
            board->cards.insert(piece->text, piece->rect);
        for (const QString &text : answer) {
            QVERIFY2(board->cards.contains(text), qPrintable(text));
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, board->cards.value(text).center());
            QVERIFY(settle());
            board->places << w->allPieces().last()->rect;
        }
        QVERIFY(w->isSolved());
    };
    take(&first, {QStringLiteral("ko"), QStringLiteral("čič"), QStringLiteral("ka")});
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, first.picture.center());
    QCOMPARE(w->levelIndex(), 1);
    take(&second, {QStringLiteral("<karta.png>")});
    QVERIFY(!first.picture.isEmpty() && !second.next.isEmpty());

    // The folder stays for the program: taken before the fixture would
    // remove it.
    titlePath = dir->titlePath();
    kept = std::move(dir);
    closeTitle();
}

bool TestGame7Program::pointerTo(const QPoint &board)
{
    const QPoint at = onScreen(board);
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                QString::number(at.y())});
}

bool TestGame7Program::click(const QPoint &board)
{
    return pointerTo(board) && xdo({QStringLiteral("click"), QStringLiteral("1")});
}

bool TestGame7Program::dragAndHold(const QPoint &from, const QPoint &to)
{
    if (!pointerTo(from) || !xdo({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    for (int i = 0; i <= 8; ++i) {
        const QPoint at = onScreen(i == 0 ? from + QPoint(8, 0) : from + (to - from) * i / 8);
        if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
            return false;
    }
    return true;
}

QString TestGame7Program::waitForColours(const QList<QPair<QPoint, QColor>> &expected, int tolerance)
{
    QString seen;
    const bool all = vqtest::waitUntil([&]() {
        if (program->state() == QProcess::NotRunning) {
            seen = QStringLiteral("the program ended with %1").arg(program->exitCode());
            return true;
        }
        const QImage shot = screenShot();
        seen.clear();
        bool ok = !shot.isNull();
        for (const auto &point : expected) {
            const QPoint at = onScreen(point.first);
            const QRgb pixel = shot.valid(at) ? shot.pixel(at) : qRgb(1, 2, 3);
            if (!gpNear(pixel, point.second, tolerance)) {
                ok = false;
                seen += QStringLiteral("board (%1, %2) %3 instead of %4; ")
                            .arg(point.first.x())
                            .arg(point.first.y())
                            .arg(gpText(pixel), gpText(point.second.rgb()));
            }
        }
        return ok;
    });
    if (program->state() == QProcess::NotRunning)
        return seen;
    return all ? QString() : seen;
}

void TestGame7Program::playedWithThePointer()
{
    QVERIFY(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("1"), QStringLiteral("1")}));
    program.reset(new QProcess);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    // The sandbox's work folder: "../vq.ini" is the sandbox's own.
    program->setWorkingDirectory(QDir::currentPath());
    program->start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), titlePath});
    QVERIFY2(program->waitForStarted(vqtest::waitMs), qPrintable(program->errorString()));

    // The board is where its level picture shows, whole and of its shape,
    // the mark where it belongs at the same scale, in the same places on two
    // screenshots in a row.
    QString seen = QStringLiteral("no screenshot");
    QRect box;
    QRect markBox;
    const QPointF pictureCentre = QRectF(first.picture).center();
    const bool shown = vqtest::waitUntil([&]() {
        if (program->state() == QProcess::NotRunning) {
            seen = QStringLiteral("the program ended with %1").arg(program->exitCode());
            return true;
        }
        const QImage shot = screenShot();
        const QRect before = box;
        const QRect markBefore = markBox;
        box = gpColourBox(shot, firstPicture);
        markBox = gpColourBox(shot, markColour);
        seen = QStringLiteral("picture at %1, %2, %3 x %4 (here %5 x %6); mark at %7, %8, %9 x %10")
                   .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                   .arg(first.picture.width()).arg(first.picture.height())
                   .arg(markBox.x()).arg(markBox.y()).arg(markBox.width()).arg(markBox.height());
        if (box.width() < 20 || markBox.width() < 10 || box != before || markBox != markBefore)
            return false;
        const QPointF apart = QRectF(markBox).center() - QRectF(box).center();
        const QPointF onBoard = markCentre - pictureCentre;
        scale = apart.x() / onBoard.x();
        return qAbs(apart.y() / onBoard.y() - scale) < 0.01
               && qAbs(box.width() - first.picture.width() * scale) <= 2
               && qAbs(box.height() - first.picture.height() * scale) <= 2;
    });
    QVERIFY2(shown && program->state() != QProcess::NotRunning, qPrintable(seen));
    origin = QRectF(box).center() - pictureCentre * scale;

    // The picture, three empty slots and the palette.
    QList<QPair<QPoint, QColor>> start{qMakePair(first.picture.center(), firstPicture)};
    for (const QRect &slot : qAsConst(first.places))
        start << qMakePair(gpBeside(slot), slotColour);
    for (const QRect &card : qAsConst(first.cards))
        start << qMakePair(gpBeside(card), cardColour);
    QString failure = waitForColours(start);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("level 1 shown: ") + failure));

    // A click on ko sends it into the first slot.
    QVERIFY2(click(first.cards.value(QStringLiteral("ko")).center()), qPrintable(lastError));
    failure = waitForColours({qMakePair(gpBeside(first.places.at(0)), cardColour),
                              qMakePair(gpBeside(first.places.at(1)), slotColour)});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("ko: ") + failure));

    // pes dragged onto the next slot covers it while held, and once let go
    // flies back: the slot is empty again.
    const QPoint pes = first.cards.value(QStringLiteral("pes")).center();
    const QPoint target = first.places.at(1).center();
    QVERIFY2(dragAndHold(pes, target), qPrintable(lastError));
    failure = waitForColours({qMakePair(gpBeside(first.places.at(1)), cardColour)});
    const bool covered = failure.isEmpty();
    QVERIFY2(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}), qPrintable(lastError));
    QVERIFY2(covered, qPrintable(QStringLiteral("pes held over the slot: ") + failure));
    failure = waitForColours({qMakePair(gpBeside(first.places.at(1)), slotColour),
                              qMakePair(gpBeside(first.places.at(0)), cardColour)});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("pes let go: ") + failure));

    // čič and ka fill the other two; the solved level is framed green.
    QVERIFY2(click(first.cards.value(QStringLiteral("čič")).center()), qPrintable(lastError));
    failure = waitForColours({qMakePair(gpBeside(first.places.at(1)), cardColour)});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("čič: ") + failure));
    QVERIFY2(click(first.cards.value(QStringLiteral("ka")).center()), qPrintable(lastError));
    const QPoint frame(first.picture.left() + 1, first.picture.center().y());
    failure = waitForColours({qMakePair(gpBeside(first.places.at(2)), cardColour), qMakePair(frame, frameGreen),
                              qMakePair(first.picture.center(), firstPicture)},
                             60);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("ka, solved: ") + failure));

    // A click on the picture opens level 2: its picture, its card, one slot.
    QVERIFY2(click(first.picture.center()), qPrintable(lastError));
    failure = waitForColours({qMakePair(second.picture.center(), secondPicture),
                              qMakePair(gpBeside(second.places.at(0)), slotColour)});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("level 2: ") + failure));
    const QRect card = second.cards.value(QStringLiteral("<karta.png>"));
    failure = waitForColours({qMakePair(card.center(), cardPicture)});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("the picture card: ") + failure));

    // The right card dragged out of the answer band and let go there flies
    // back: the spot it was held over is clear again.
    const QPoint outside(card.center().x(), boardSize.height() - 30);
    QVERIFY(!second.band.contains(outside));
    QVERIFY2(dragAndHold(card.center(), outside), qPrintable(lastError));
    failure = waitForColours({qMakePair(outside, cardPicture)});
    const bool held = failure.isEmpty();
    QVERIFY2(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}), qPrintable(lastError));
    QVERIFY2(held, qPrintable(QStringLiteral("the card held outside the band: ") + failure));
    failure = waitForColours({qMakePair(outside, cardColour), qMakePair(card.center(), cardPicture)});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("the card let go outside: ") + failure));

    // The next button while the level is still played (so that drop did not
    // count) turns the free slot red, and after its three seconds back.
    QVERIFY2(click(second.next.center()), qPrintable(lastError));
    failure = waitForColours({qMakePair(gpBeside(second.places.at(0)), flashColour)});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("next while playing: ") + failure));
    failure = waitForColours({qMakePair(gpBeside(second.places.at(0)), slotColour)});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("after the flash: ") + failure));

    // Dragged into the band, away from its slot, and let go there, the
    // picture card flies into its slot; the gap and the fixed card need none:
    // solved.
    const QPoint inside(second.band.right() - 10, second.band.bottom() - 5);
    QVERIFY(!second.places.at(0).contains(inside));
    QVERIFY2(dragAndHold(card.center(), inside) && xdo({QStringLiteral("mouseup"), QStringLiteral("1")}),
             qPrintable(lastError));
    const QPoint secondFrame(second.picture.left() + 1, second.picture.center().y());
    failure = waitForColours({qMakePair(second.places.at(0).center(), cardPicture),
                              qMakePair(secondFrame, frameGreen)},
                             60);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("level 2 solved: ") + failure));

    // After the last level the final picture covers the board; a click
    // starts over.
    QVERIFY2(click(second.picture.center()), qPrintable(lastError));
    const QPoint middle(boardSize.width() / 2, boardSize.height() / 2);
    failure = waitForColours({qMakePair(middle, finalPicture)});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("the end: ") + failure));
    QVERIFY2(click(QPoint(5, 5)), qPrintable(lastError));
    failure = waitForColours(start);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("started over: ") + failure));
}

// The game-6 page shown in the main window and the title let go, by
// opening another or by quitting: neither the title nor the game's file
// changes, and nothing asks to save.
class TestGame6Page : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void showAndCloseKeepsTheFiles_data();
    void showAndCloseKeepsTheFiles();
};

void TestGame6Page::showAndCloseKeepsTheFiles_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("quit");
    QTest::newRow("another title opened") << "hra6" << false;
    // Last: the quit takes the window's title and panels down.
    QTest::newRow("program quit") << "hra6konec" << true;
}

void TestGame6Page::showAndCloseKeepsTheFiles()
{
    QFETCH(QString, folder);
    QFETCH(bool, quit);
    // Every question of the whole run is answered and noted here.
    vqtest::ModalAnswerer answers;
    QVERIFY(openTitleWindow(folder, QStringLiteral("Hra 6")));
    const QString exercise = titleFolder + QStringLiteral("/swf/user_swf/exc0006/");
    const QString config = exercise + QStringLiteral("game6_config.xml");
    // The configurator's layout, with the level text's inline markup.
    const QByteArray file =
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
        "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        "   xsi:noNamespaceSchemaLocation=\"https://schemas.folvex.cz/xsd/game6.xsd\"\n"
        "   type=\"select\" background=\"\" background_color=\"#ff7fbe89\" border=\"5\" border_color=\"#ff60886c\">\n\n"
        "<colors choice=\"#000000\" choice_bg=\"#8800aaff\" hover=\"#000000\" hover_bg=\"#88ffaa00\" "
        "corrected=\"#ff0000\" corrected_bg=\"#00000000\" select_text=\"#000000\" select_bg=\"#ffffffff\" "
        "select_hover=\"#ffa0a0a4\" />\n\n"
        "<font family=\"DejaVu Sans\" size=\"14\" color=\"#000000\" />\n\n"
        "<animation width=\"40\" height=\"40\" neutral=\"neutral.png\" correct=\"correct.png\" wrong=\"wrong.png\" />\n\n"
        "<text>Pes <font color=\"#ff0000\">je</font> <option code=\"byl;byl|bil\">byl</option> doma.</text>\n\n"
        "<text>Druh\xc3\xa1 <option code=\"a;a|b\">a</option></text>\n\n"
        "<geometry left=\"40\" top=\"50\" width=\"400\" height=\"250\" />\n\n"
        "</game>";
    for (const char *name : {"neutral.png", "correct.png", "wrong.png"})
        QVERIFY(!vqtest::writePictureAt(exercise + QLatin1String(name), 20, 20).isEmpty());
    QVERIFY(!vqtest::writeFileAt(config, file).isEmpty());
    vq::FileItem row;
    row.type = QStringLiteral("game");
    row.src = QStringLiteral("swf/user_swf/exc0006/game6_config.xml");
    row.name = QStringLiteral("Doplňovačka");
    row.left = 40;
    row.top = 50;
    row.width = 400;
    row.height = 250;
    row.layer = 111;
    row.visible = true;
    row.locked = true;
    QVERIFY(vq::openTitle->insertItem(row, vq::openTitle->activePageId()) > 0);
    trigger("actionSave");
    bool closed = false;
    QVERIFY(window->closeOpenTitle(&closed));
    QVERIFY(closed);
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    const QByteArray titleBefore = gpSha(titlePath);
    const QByteArray fileBefore = gpSha(config);
    // Not even written again with the same bytes.
    const QDateTime titleTime = QFileInfo(titlePath).lastModified();
    const QDateTime fileTime = QFileInfo(config).lastModified();

    // Opened again: its page shows the game, twice.
    QString path = titlePath;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true) && vq::openTitle);
    const auto shownGame = [this]() -> vq::Game6Item * {
        vq::VarnelScene *scene = window->varnelScene();
        if (!scene || !vq::openTitle || scene->pageId() != vq::openTitle->activePageId())
            return nullptr;
        for (QGraphicsItem *item : scene->items())
            if (auto *six = dynamic_cast<vq::Game6Item *>(item))
                return six;
        return nullptr;
    };
    VQ_WAIT_VERIFY(shownGame(), QStringLiteral("no game 6 on the shown page"));
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(shownGame(), QStringLiteral("no game 6 on the page shown again"));
    vq::Game6Item *game = shownGame();
    QCOMPARE(game->pos(), QPointF(40, 50));
    QCOMPARE(QSize(game->width, game->height), QSize(400, 250));
    QVERIFY(game->animation() && game->animation()->scene() == window->varnelScene());

    // Let go through the window's own paths: no question, no change.
    if (quit) {
        QVERIFY(window->quitApplication(0));
    } else {
        closed = false;
        QVERIFY(window->closeOpenTitle(&closed));
        QVERIFY(closed);
    }
    QStringList asked;
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
        asked << shown.title + QStringLiteral(": ") + shown.text;
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QStringLiteral("; "))));
    QCOMPARE(vqtest::readFileAt(config), file);
    QCOMPARE(gpSha(config), fileBefore);
    QCOMPARE(gpSha(titlePath), titleBefore);
    QCOMPARE(QFileInfo(config).lastModified(), fileTime);
    QCOMPARE(QFileInfo(titlePath).lastModified(), titleTime);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    // The page of game 6 needs the main window on its own scene, which the
    // game-7 twin above takes: a run of its own (see CMakeLists.txt).
    if (qEnvironmentVariableIsSet("FOLVEX_GAME6_PAGE")) {
        TestGame6Page page;
        return QTest::qExec(&page, argc, argv);
    }
    TestGame7Program program;
    return QTest::qExec(&program, argc, argv);
}
#include "tst_gamepage_xvfb.moc"
