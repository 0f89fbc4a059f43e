// Games on their pages in the program on an X display. Game 7: the folvex
// binary runs as a child process on a title this test builds, the pointer
// comes from xdotool as X events and the screen is read back with
// ImageMagick's import; where the cards lie is learnt from the same game
// laid out here, and the level picture found on the screen gives the place
// and scale of the board. Games 6 and 7 on one page: the same way, game 6
// played in select and fix mode and game 7 filled from the right. Game 6:
// its page shown and closed in the main window, the files compared byte
// for byte. A game-7 file nested 100,000 deep: the program on its page,
// its message boxes read back with text recognition.
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "RunWithTimeout.h"
#include "TessdataStage.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "XdoSearch.h"

#include "games/game6/Game6ItemSelect.h"
#include "games/game6/Game6ItemW.h"
#include "games/game6/Game6Token.h"
#include "games/game7/Game7Config.h"
#include "games/game7/Game7ItemW.h"
#include "items/games/Game6Item.h"
#include "items/games/Game7Item.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "mainwindow/OcrText.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFontMetrics>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QVector>
#include <QtTest>

#include <functional>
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

// The program run on a title and seen on the X screen: the pointer moved
// by xdotool, the screen read back, board points (a game's or the page's
// own pixels) placed on the screen by an origin and a scale.
class GpProgramScreen
{
protected:
    ~GpProgramScreen() { stopProgram(); }

    // Starts the program on the title, the pointer out of the way.
    bool startProgram(const QString &titlePath);
    void stopProgram();
    // Waits until the anchor patch shows whole and of its shape and the mark
    // where it belongs at the same scale, alike on two screenshots in a row;
    // then sets origin and scale. The failure text, or empty.
    // A scale below minScale is not yet the one waited for.
    QString locateBoard(const QColor &anchorColour, const QRectF &anchor, const QPointF &markCentre,
                        double minScale = 0.0);
    bool xdo(const QStringList &args) { return vqtest::runXdo(args, &lastError); }
    QImage screenShot() { return vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png"))); }
    QPoint onScreen(const QPoint &board) const
    {
        return QPoint(qRound(origin.x() + board.x() * scale), qRound(origin.y() + board.y() * scale));
    }
    QRect onScreen(const QRect &board) const
    {
        return QRect(onScreen(board.topLeft()), onScreen(board.bottomRight()));
    }
    bool pointerTo(const QPoint &board);
    bool click(const QPoint &board);
    // Moves there and clicks in one run of the tool, as a finger taps: no
    // time for a hover poll in between.
    bool tap(const QPoint &board);
    // Presses on from and moves in steps to to, the button held; the first
    // step passes the drag threshold.
    bool dragAndHold(const QPoint &from, const QPoint &to);
    // Screenshots until unmet() finds nothing missing on one; the failure
    // text (what unmet() said last), or empty.
    QString waitForScreen(const std::function<QString(const QImage &)> &unmet);
    // Screenshots until every board point shows its colour; the failure
    // text (what the points showed last), or empty when they all did.
    QString waitForColours(const QList<QPair<QPoint, QColor>> &expected, int tolerance = 8);
    // Screenshots until the green frame of a solved level shows at that
    // board point or within two screen pixels beside it: the frame is only a
    // few pixels wide at the fitted scale, and the page is fitted anew when
    // the window settles after start-up.
    QString waitForFrame(const QPoint &board);
    // The share of the board rectangle's screen pixels near the colour.
    double share(const QImage &shot, const QRect &board, const QColor &colour, int tolerance = 12) const;

    QTemporaryDir shots;
    std::unique_ptr<QProcess> program;
    QPointF origin;
    double scale = 1.0;
    QString lastError;
};

bool GpProgramScreen::startProgram(const QString &titlePath)
{
    if (!xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("1"), QStringLiteral("1")}))
        return false;
    program.reset(new QProcess);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    // The sandbox's work folder: "../vq.ini" is the sandbox's own.
    program->setWorkingDirectory(QDir::currentPath());
    program->start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), titlePath});
    if (!program->waitForStarted(vqtest::waitMs)) {
        lastError = program->errorString();
        return false;
    }
    return true;
}

void GpProgramScreen::stopProgram()
{
    if (program && program->state() != QProcess::NotRunning) {
        program->terminate();
        if (!program->waitForFinished(vqtest::waitMs))
            program->kill();
        program->waitForFinished(vqtest::waitMs);
    }
    program.reset();
}

QString GpProgramScreen::locateBoard(const QColor &anchorColour, const QRectF &anchor, const QPointF &markCentre,
                                     double minScale)
{
    QString seen = QStringLiteral("no screenshot");
    QRect box;
    QRect markBox;
    const QPointF anchorCentre = anchor.center();
    const bool shown = vqtest::waitUntil([&]() {
        if (program->state() == QProcess::NotRunning) {
            seen = QStringLiteral("the program ended with %1").arg(program->exitCode());
            return true;
        }
        const QImage shot = screenShot();
        const QRect before = box;
        const QRect markBefore = markBox;
        box = gpColourBox(shot, anchorColour);
        markBox = gpColourBox(shot, markColour);
        seen = QStringLiteral("picture at %1, %2, %3 x %4 (here %5 x %6); mark at %7, %8, %9 x %10")
                   .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                   .arg(anchor.width()).arg(anchor.height())
                   .arg(markBox.x()).arg(markBox.y()).arg(markBox.width()).arg(markBox.height());
        if (box.width() < 20 || markBox.width() < 10 || box != before || markBox != markBefore)
            return false;
        const QPointF apart = QRectF(markBox).center() - QRectF(box).center();
        const QPointF onBoard = markCentre - anchorCentre;
        scale = apart.x() / onBoard.x();
        return scale >= minScale && qAbs(apart.y() / onBoard.y() - scale) < 0.01
               && qAbs(box.width() - anchor.width() * scale) <= 2
               && qAbs(box.height() - anchor.height() * scale) <= 2;
    });
    if (!shown || program->state() == QProcess::NotRunning)
        return seen;
    origin = QRectF(box).center() - anchorCentre * scale;
    return QString();
}

class TestGame7Program : public QObject, private vqtest::OpenTitleFixture, private GpProgramScreen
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

    std::unique_ptr<vqtest::TempTitleDir> kept;
    QString titlePath;
    Game7Board first;
    Game7Board second;
    QSize boardSize;
    // The mark's centre in the board's pixels.
    QPointF markCentre;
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
    stopProgram();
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

bool GpProgramScreen::pointerTo(const QPoint &board)
{
    const QPoint at = onScreen(board);
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                QString::number(at.y())});
}

bool GpProgramScreen::click(const QPoint &board)
{
    return pointerTo(board) && xdo({QStringLiteral("click"), QStringLiteral("1")});
}

bool GpProgramScreen::tap(const QPoint &board)
{
    const QPoint at = onScreen(board);
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool GpProgramScreen::dragAndHold(const QPoint &from, const QPoint &to)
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

QString GpProgramScreen::waitForScreen(const std::function<QString(const QImage &)> &unmet)
{
    QString seen;
    const bool met = vqtest::waitUntil([&]() {
        if (program->state() == QProcess::NotRunning) {
            seen = QStringLiteral("the program ended with %1").arg(program->exitCode());
            return true;
        }
        const QImage shot = screenShot();
        seen = shot.isNull() ? QStringLiteral("no screenshot") : unmet(shot);
        return seen.isEmpty();
    });
    if (program->state() == QProcess::NotRunning)
        return seen;
    return met ? QString() : seen;
}

QString GpProgramScreen::waitForColours(const QList<QPair<QPoint, QColor>> &expected, int tolerance)
{
    return waitForScreen([&](const QImage &shot) {
        QString seen;
        for (const auto &point : expected) {
            const QPoint at = onScreen(point.first);
            const QRgb pixel = shot.valid(at) ? shot.pixel(at) : qRgb(1, 2, 3);
            if (!gpNear(pixel, point.second, tolerance))
                seen += QStringLiteral("board (%1, %2) %3 instead of %4; ")
                            .arg(point.first.x())
                            .arg(point.first.y())
                            .arg(gpText(pixel), gpText(point.second.rgb()));
        }
        return seen;
    });
}

QString GpProgramScreen::waitForFrame(const QPoint &board)
{
    return waitForScreen([&](const QImage &shot) {
        const QPoint at = onScreen(board);
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint beside(at.x() + dx, at.y());
            if (shot.valid(beside) && gpNear(shot.pixel(beside), frameGreen, 60))
                return QString();
        }
        return QStringLiteral("no green frame beside %1, %2: %3")
            .arg(at.x())
            .arg(at.y())
            .arg(gpText(shot.valid(at) ? shot.pixel(at) : qRgb(1, 2, 3)));
    });
}

double GpProgramScreen::share(const QImage &shot, const QRect &board, const QColor &colour, int tolerance) const
{
    const QRect r = onScreen(board).intersected(shot.rect());
    if (r.isEmpty())
        return 0.0;
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += gpNear(shot.pixel(x, y), colour, tolerance) ? 1 : 0;
    return double(count) / (r.width() * r.height());
}

void TestGame7Program::playedWithThePointer()
{
    QVERIFY2(startProgram(titlePath), qPrintable(lastError));
    // The board is where its level picture shows, whole and of its shape,
    // the mark where it belongs at the same scale, in the same places on two
    // screenshots in a row.
    const QString located = locateBoard(firstPicture, QRectF(first.picture), markCentre);
    QVERIFY2(located.isEmpty(), qPrintable(located));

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
    failure = waitForColours({qMakePair(gpBeside(first.places.at(2)), cardColour),
                              qMakePair(first.picture.center(), firstPicture)},
                             60);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("ka, solved: ") + failure));
    failure = waitForFrame(frame);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("ka, solved, framed: ") + failure));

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
    failure = waitForColours({qMakePair(second.places.at(0).center(), cardPicture)}, 60);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("level 2 solved: ") + failure));
    failure = waitForFrame(secondFrame);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("level 2 solved, framed: ") + failure));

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

// Games 6 (select and fix) and 7 (filled from the right) on one page of
// the program on the X screen; where their words, gaps, slots and answer
// boxes lie is learnt from the same page laid out here. Board points are
// the page's own pixels.
class TestGamesOnAPage : public QObject, private vqtest::OpenTitleFixture, private GpProgramScreen
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void game7FillsFromTheRight();
    void game6SelectMode();
    void game6FixMode();

private:
    void makeTitle();
    // Clicks a gap and checks its choice box opens below or above it (and
    // not on the other side); then takes the row of the text from it. With
    // hoverFirst, the pointer rests on that row until it shows hovered, and
    // the row of the text is then tapped.
    void choose(const QRect &gap, const QList<QString> &options, const QSize &box, bool above, const QString &text,
                const QString &hoverFirst = QString());
    QRect boxBelow(const QRect &gap, const QSize &box) const { return QRect(gap.left(), gap.bottom(), box.width(), box.height()); }
    QRect boxAbove(const QRect &gap, const QSize &box) const
    {
        return QRect(gap.left(), gap.top() - box.height(), box.width(), box.height());
    }

    std::unique_ptr<vqtest::TempTitleDir> kept;
    QString titlePath;
    // Game 7: the card of its last word and the three slots, left to right.
    QRect kaCard;
    QList<QRect> slotRects;
    // Game 6, select: the two gaps of level 1 and their options, the box
    // sizes, the gap of level 2, the answer box.
    QRect upperGap;
    QRect lowerGap;
    QList<QString> upperOptions;
    QList<QString> lowerOptions;
    QSize upperBox;
    QSize lowerBox;
    int rowHeight = 0;
    QRect secondGap;
    QRect selectAnswer;
    // Game 6, fix: its words and answer box; baseline and descent of its font.
    QRect pes;
    QRect bil;
    QRect doma;
    QRect fixAnswer;
    int ascent = 0;
    int descent = 0;
};

namespace {

const QSize gpPageSize(1300, 800);
const QColor gpItemBg(0xe8, 0xf0, 0xff);
const QColor gpChoiceBg(0x60, 0xc0, 0xff);
const QColor gpCorrected(0xb0, 0x00, 0xe0);
const QColor gpCorrectedBg(0xff, 0xe0, 0xf0);
const QColor gpSelectBg(0xf0, 0xd0, 0x00);
const QColor gpSelectHover(0xff, 0x80, 0x00);
const QColor gpRight(Qt::green);
const QColor gpWrong(Qt::red);
// The answer pictures of the select and the fix game.
const QColor gpSelectNeutral(40, 90, 160);
const QColor gpSelectCorrect(0, 160, 80);
const QColor gpSelectWrong(160, 0, 40);
const QColor gpFixNeutral(90, 60, 30);
const QColor gpFixCorrect(0, 100, 160);
const QColor gpFixWrong(200, 100, 0);
const QRect gpSelectItem(20, 20, 380, 740);
const QRect gpFixItem(440, 20, 400, 100);
const QRect gpGame7Item(440, 160, 600, 400);
const QRect gpPageMark(1200, 60, 60, 60);

QByteArray gpGame6File(const char *type, const QByteArray &texts, const QRect &answer)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<game type=\"") + type
           + "\" background=\"\" background_color=\"#ffe8f0ff\" border=\"1\" border_color=\"#ff000000\">\n\n"
             "<colors choice=\"#000000\" choice_bg=\"#ff60c0ff\" hover=\"#000000\" hover_bg=\"#ffffd080\" "
             "corrected=\"#b000e0\" corrected_bg=\"#ffffe0f0\" select_text=\"#000000\" select_bg=\"#fff0d000\" "
             "select_hover=\"#ffff8000\" />\n\n"
             "<font family=\"DejaVu Sans\" size=\"14\" color=\"#000000\" />\n\n"
             "<animation width=\""
           + QByteArray::number(answer.width()) + "\" height=\"" + QByteArray::number(answer.height())
           + "\" neutral=\"neutral.png\" correct=\"correct.png\" wrong=\"wrong.png\" left=\""
           + QByteArray::number(answer.left()) + "\" top=\"" + QByteArray::number(answer.top()) + "\" />\n\n" + texts
           + "\n</game>";
}

QRgb gpRgb(const QColor &c)
{
    return c.rgb() & 0xffffffu;
}

// A left press of the page on a point of a game-6 item.
void gpPress(QGraphicsScene *scene, QGraphicsItem *item, const QPoint &at)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
    event.setButton(Qt::LeftButton);
    event.setButtons(Qt::LeftButton);
    event.setPos(QPointF(at));
    event.setScenePos(item->mapToScene(QPointF(at)));
    scene->sendEvent(item, &event);
}

QString gpShare(const char *what, double value)
{
    return QStringLiteral("%1 %2; ").arg(QLatin1String(what)).arg(value, 0, 'f', 2);
}

} // namespace

void TestGamesOnAPage::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    makeTitle();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(startProgram(titlePath), qPrintable(lastError));
    // The page shown in the window as it opens, the title loaded: the mark
    // in the same place on two screenshots in a row.
    QRect markBefore;
    QRect markSteady;
    const auto steadyMark = [&](const QRect awayFrom) {
        return waitForScreen([&](const QImage &shot) {
            const QRect markBox = gpColourBox(shot, markColour);
            const bool steady = markBox.width() >= 10 && markBox == markBefore && markBox != awayFrom;
            markBefore = markBox;
            markSteady = markBox;
            return steady ? QString()
                          : QStringLiteral("mark at %1, %2, %3 x %4")
                                .arg(markBox.x()).arg(markBox.y()).arg(markBox.width()).arg(markBox.height());
        });
    };
    QString failure = steadyMark(QRect());
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("the page shown: ") + failure));
    // The words need the page near its own size: the window takes the whole
    // screen (no window manager does it here) and shows the page elsewhere;
    // then a click on the view beside the page makes it the active window,
    // and F11 shows it full screen with the page fitted anew.
    QVERIFY2(xdo({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--pid"), QString::number(program->processId()), QStringLiteral("--name"),
                  QStringLiteral("."), QStringLiteral("windowsize"), QStringLiteral("--sync"), QStringLiteral("%@"),
                  QStringLiteral("1600"), QStringLiteral("1200")}),
             qPrintable(lastError));
    failure = steadyMark(markSteady);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("the window enlarged: ") + failure));
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("120"), QStringLiteral("1000")})
                 && xdo({QStringLiteral("click"), QStringLiteral("1")})
                 && xdo({QStringLiteral("key"), QStringLiteral("F11")}),
             qPrintable(lastError));
    const QString located = locateBoard(gpSelectNeutral, QRectF(selectAnswer), QRectF(gpPageMark).center(), 0.9);
    QVERIFY2(located.isEmpty(), qPrintable(QStringLiteral("the page fitted to the whole screen: ") + located));
}

void TestGamesOnAPage::cleanupTestCase()
{
    stopProgram();
}

void TestGamesOnAPage::makeTitle()
{
    QVERIFY(openNewTitle(QStringLiteral("Hry 6 a 7"), gpPageSize.width(), gpPageSize.height()));
    showPage(gpPageSize);
    const auto addRow = [this](const QString &src, const QRect &at) {
        vq::FileItem row;
        row.type = QStringLiteral("game");
        row.src = src;
        row.name = QStringLiteral("Hra");
        row.left = at.left();
        row.top = at.top();
        row.width = at.width();
        row.height = at.height();
        row.layer = 111;
        row.visible = true;
        row.locked = true;
        return title->insertItem(row, title->activePageId());
    };

    // Game 7, one level, filled from the right.
    const QString folder7 = QLatin1String(game7Folder);
    dir->writePicture(folder7 + QStringLiteral("obr1.png"), 80, 60, gpRgb(firstPicture));
    vq::Game7Config config;
    config.directionRight = true;
    config.levels.first().image = QStringLiteral("obr1.png");
    config.levels.first().answer = QStringLiteral("ko, čič, ka");
    QString err;
    QVERIFY2(config.write(dir->filePath(folder7 + QStringLiteral("game7_config.xml")), &err), qPrintable(err));
    const int id7 = addRow(folder7 + QStringLiteral("game7_config.xml"), gpGame7Item);
    QVERIFY(id7 > 0);

    // Game 6 in select mode: a gap near the top and one near the bottom of
    // the page, then a level of one gap.
    const QString select = QStringLiteral("swf/user_swf/exc0006/");
    dir->writePicture(select + QStringLiteral("neutral.png"), 20, 20, gpRgb(gpSelectNeutral));
    dir->writePicture(select + QStringLiteral("correct.png"), 20, 20, gpRgb(gpSelectCorrect));
    dir->writePicture(select + QStringLiteral("wrong.png"), 20, 20, gpRgb(gpSelectWrong));
    selectAnswer = QRect(330, 690, 60, 60);
    const QByteArray selectTexts = "<text>Pes <option code=\"byl;byl|bil\">x</option> doma."
                                   + QByteArray(24, '\n')
                                   + "Ko\xc4\x8dka <option code=\"je;j\xc3\xa9|je\">x</option> tu.</text>\n\n"
                                     "<text>Druh\xc3\xa1 <option code=\"a;b|a\">x</option> hra.</text>";
    dir->writeFile(select + QStringLiteral("game6_config.xml"), gpGame6File("select", selectTexts, selectAnswer));
    const int idSelect = addRow(select + QStringLiteral("game6_config.xml"), gpSelectItem);
    QVERIFY(idSelect > 0);

    // Game 6 in fix mode: one error among right words.
    const QString fix = QStringLiteral("swf/user_swf/exc0016/");
    dir->writePicture(fix + QStringLiteral("neutral.png"), 20, 20, gpRgb(gpFixNeutral));
    dir->writePicture(fix + QStringLiteral("correct.png"), 20, 20, gpRgb(gpFixCorrect));
    dir->writePicture(fix + QStringLiteral("wrong.png"), 20, 20, gpRgb(gpFixWrong));
    fixAnswer = QRect(860, 20, 60, 60);
    dir->writeFile(fix + QStringLiteral("game6_config.xml"),
                   gpGame6File("fix", "<text>Pes <option code=\"byl;byl|bil\">bil</option> doma</text>", fixAnswer));
    const int idFix = addRow(fix + QStringLiteral("game6_config.xml"), gpFixItem);
    QVERIFY(idFix > 0);

    vq::FileItem mark;
    mark.type = QStringLiteral("rect");
    mark.left = gpPageMark.left();
    mark.top = gpPageMark.top();
    mark.width = gpPageMark.width();
    mark.height = gpPageMark.height();
    mark.layer = 111;
    mark.visible = true;
    mark.brushColor = markColour.name(QColor::HexArgb);
    mark.penColor = mark.brushColor;
    mark.penWidth = 1;
    QVERIFY(title->insertItem(mark, title->activePageId()) > 0);
    title->save();

    // Game 7 here: filled from the right, the last word's card is the first
    // to take, into the rightmost slot.
    auto *seven = new vq::Game7Item(view, vq::VarnelFile::getItem(id7), false, 0);
    scene->addItem(seven);
    vq::Game7ItemW *w7 = seven->runtimeWidget();
    QCOMPARE(w7->size(), gpGame7Item.size());
    QCOMPARE(w7->playDirection(), QStringLiteral("right"));
    const QPoint board7 = seven->mapToScene(QPointF(w7->mapTo(seven->widget(), QPoint(0, 0)))).toPoint();
    for (vq::Game7Piece *piece : w7->paletteList())
        if (piece->text == QLatin1String("ka"))
            kaCard = piece->rect;
    QVERIFY(!kaCard.isEmpty());
    QTest::mouseClick(w7, Qt::LeftButton, Qt::NoModifier, kaCard.center());
    VQ_WAIT_VERIFY(!w7->allPieces().isEmpty() && !w7->allPieces().last()->animating, QStringLiteral("ka flies"));
    const QRect rightmost = w7->allPieces().last()->rect;
    const int card = w7->pieceSize().width();
    const int start = w7->answerRect.left() + (w7->answerRect.width() - w7->lineWidth) / 2;
    QCOMPARE(rightmost.left(), start + 2 * card);
    for (int i = 2; i >= 0; --i)
        slotRects << rightmost.translated(-i * card + board7.x(), board7.y());
    kaCard.translate(board7);

    // The select game here: where its gaps and boxes lie, played to level 2.
    auto *six = new vq::Game6Item(view, vq::VarnelFile::getItem(idSelect), false, 0);
    scene->addItem(six);
    vq::Game6ItemW *w6 = six->runtimeWidget();
    QCOMPARE(w6->levelCount(), 2);
    QCOMPARE(six->animation()->sceneBoundingRect().toRect(), selectAnswer);
    QList<int> gaps;
    for (int i = 0; i < w6->currentTokens().size(); ++i)
        if (w6->currentTokens().at(i).text == QLatin1String("..."))
            gaps << i;
    QCOMPARE(gaps.size(), 2);
    const QPoint at6 = six->scenePos().toPoint();
    const auto learnGap = [&](int index, QRect *gap, QList<QString> *options, QSize *box) {
        const vq::Game6Token token = w6->currentTokens().at(index);
        *gap = token.rect.translated(at6);
        for (const vq::Game6Option &option : token.options)
            *options << option.text;
        gpPress(scene, six, token.rect.center());
        QVERIFY(w6->choiceBox());
        *box = w6->choiceBox()->size();
        rowHeight = int(QFontMetrics(w6->choiceBox()->font).height() * 1.2);
    };
    learnGap(gaps.at(0), &upperGap, &upperOptions, &upperBox);
    emit w6->choiceBox()->signal_clicked(QStringLiteral("byl"));
    learnGap(gaps.at(1), &lowerGap, &lowerOptions, &lowerBox);
    emit w6->choiceBox()->signal_clicked(QStringLiteral("je"));
    QCOMPARE(upperOptions, QList<QString>({QStringLiteral("byl"), QStringLiteral("bil")}));
    QCOMPARE(lowerOptions, QList<QString>({QStringLiteral("jé"), QStringLiteral("je")}));
    // Near the top and near the bottom of the page, the lower one with room
    // for its box on both sides.
    QVERIFY(upperGap.bottom() < gpPageSize.height() / 4);
    QVERIFY2(lowerGap.top() > gpPageSize.height() * 3 / 4 && lowerGap.bottom() + lowerBox.height() < gpPageSize.height(),
             qPrintable(QStringLiteral("lower gap at %1..%2, its box %3 high")
                            .arg(lowerGap.top()).arg(lowerGap.bottom()).arg(lowerBox.height())));
    QVERIFY(!boxBelow(lowerGap, lowerBox).intersects(selectAnswer));
    w6->submit();
    QVERIFY(w6->isSolved());
    w6->submit();
    QCOMPARE(w6->levelIndex(), 1);
    for (const vq::Game6Token &token : w6->currentTokens())
        if (token.text == QLatin1String("..."))
            secondGap = token.rect.translated(at6);
    QVERIFY(!secondGap.isEmpty());

    // The fix game's words.
    auto *fixItem = new vq::Game6Item(view, vq::VarnelFile::getItem(idFix), false, 0);
    scene->addItem(fixItem);
    vq::Game6ItemW *wf = fixItem->runtimeWidget();
    QCOMPARE(fixItem->animation()->sceneBoundingRect().toRect(), fixAnswer);
    const QPoint atFix = fixItem->scenePos().toPoint();
    for (const vq::Game6Token &token : wf->currentTokens()) {
        if (token.text == QLatin1String("Pes"))
            pes = token.rect.translated(atFix);
        else if (token.text == QLatin1String("bil"))
            bil = token.rect.translated(atFix);
        else if (token.text == QLatin1String("doma"))
            doma = token.rect.translated(atFix);
    }
    QVERIFY(!pes.isEmpty() && !bil.isEmpty() && !doma.isEmpty());
    const QFontMetrics fm(wf->gameFont());
    ascent = fm.ascent();
    descent = fm.descent();
    QVERIFY2(descent >= 4, qPrintable(QString::number(descent)));

    titlePath = dir->titlePath();
    kept = std::move(dir);
    closeTitle();
}

void TestGamesOnAPage::game7FillsFromTheRight()
{
    QList<QPair<QPoint, QColor>> empty;
    for (const QRect &slot : qAsConst(slotRects))
        empty << qMakePair(gpBeside(slot), slotColour);
    QString failure = waitForColours(empty);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("three empty slots: ") + failure));
    QVERIFY2(click(kaCard.center()), qPrintable(lastError));
    failure = waitForColours({qMakePair(gpBeside(slotRects.at(2)), cardColour),
                              qMakePair(gpBeside(slotRects.at(1)), slotColour),
                              qMakePair(gpBeside(slotRects.at(0)), slotColour)});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("ka in the rightmost slot: ") + failure));
}

void TestGamesOnAPage::choose(const QRect &gap, const QList<QString> &options, const QSize &box, bool above,
                              const QString &text, const QString &hoverFirst)
{
    const QRect open = above ? boxAbove(gap, box) : boxBelow(gap, box);
    const QRect other = above ? boxBelow(gap, box) : boxAbove(gap, box);
    QVERIFY2(click(gap.center()), qPrintable(lastError));
    QString failure = waitForScreen([&](const QImage &shot) {
        const double there = share(shot, open.adjusted(2, 2, -2, -2), gpSelectBg);
        const double elsewhere = share(shot, other.adjusted(2, 2, -2, -2), gpSelectBg);
        return there > 0.4 && elsewhere < 0.02 ? QString()
                                               : gpShare("box", there) + gpShare("other side", elsewhere);
    });
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("the box %1 the gap: %2")
                                               .arg(QLatin1String(above ? "above" : "below"), failure)));
    const auto rowOf = [&](const QString &form) {
        const int row = options.indexOf(form);
        return row < 0 ? QRect() : QRect(open.left(), open.top() + row * rowHeight, open.width(), rowHeight);
    };
    const QRect rowRect = rowOf(text);
    QVERIFY(!rowRect.isEmpty());
    // The box shows the row the pointer is over, as it polls it.
    const QRect hoverRect = hoverFirst.isEmpty() ? rowRect : rowOf(hoverFirst);
    QVERIFY(!hoverRect.isEmpty());
    QVERIFY2(pointerTo(hoverRect.center()), qPrintable(lastError));
    failure = waitForScreen([&](const QImage &shot) {
        const double hover = share(shot, hoverRect.adjusted(2, 3, -2, -3), gpSelectHover);
        return hover > 0.3 ? QString() : gpShare("row hovered", hover);
    });
    QVERIFY2(failure.isEmpty(), qPrintable((hoverFirst.isEmpty() ? text : hoverFirst) + QStringLiteral(": ") + failure));
    if (hoverFirst.isEmpty())
        QVERIFY2(xdo({QStringLiteral("click"), QStringLiteral("1")}), qPrintable(lastError));
    else
        QVERIFY2(tap(rowRect.center()), qPrintable(lastError));
    failure = waitForScreen([&](const QImage &shot) {
        const double there = share(shot, open.adjusted(2, 2, -2, -2), gpSelectBg)
                             + share(shot, open.adjusted(2, 2, -2, -2), gpSelectHover);
        return there < 0.02 ? QString() : gpShare("box", there);
    });
    QVERIFY2(failure.isEmpty(), qPrintable(text + QStringLiteral(" taken, the box closed: ") + failure));
}

void TestGamesOnAPage::game6SelectMode()
{
    const QRect answer = selectAnswer.adjusted(10, 10, -10, -10);
    QString failure = waitForScreen([&](const QImage &shot) {
        const double up = share(shot, upperGap, gpChoiceBg);
        const double low = share(shot, lowerGap, gpChoiceBg);
        const double neutral = share(shot, answer, gpSelectNeutral);
        return up > 0.3 && low > 0.3 && neutral > 0.9 ? QString()
                                                      : gpShare("upper gap", up) + gpShare("lower gap", low)
                                                            + gpShare("neutral", neutral);
    });
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("level 1 shown: ") + failure));

    // Near the top the box opens below its gap, near the bottom above it.
    choose(upperGap, upperOptions, upperBox, false, QStringLiteral("byl"));
    if (QTest::currentTestFailed())
        return;
    choose(lowerGap, lowerOptions, lowerBox, true, QStringLiteral("jé"));
    if (QTest::currentTestFailed())
        return;

    // Checked with the lower gap wrong: while the answers stand judged (the
    // lower gap red, the upper green) the wrong picture blinks, both its
    // phases seen; then answering resumes: the lower gap is a gap again,
    // the upper stays green (locked), the picture neutral.
    QVERIFY2(click(selectAnswer.center()), qPrintable(lastError));
    failure = waitForScreen([&](const QImage &shot) {
        const double red = share(shot, lowerGap, gpWrong);
        const double green = share(shot, upperGap, gpRight);
        return red > 0.3 && green > 0.3 ? QString() : gpShare("lower red", red) + gpShare("upper green", green);
    });
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("judged: ") + failure));
    bool wrongSeen = false;
    bool neutralSeen = false;
    QString phases;
    failure = waitForScreen([&](const QImage &shot) {
        if (share(shot, lowerGap, gpWrong) > 0.3) {
            const bool wrong = share(shot, answer, gpSelectWrong) > 0.9;
            const bool neutral = share(shot, answer, gpSelectNeutral) > 0.9;
            wrongSeen = wrongSeen || wrong;
            neutralSeen = neutralSeen || neutral;
            const QString phase = QLatin1String(wrong ? "W" : neutral ? "N" : "?");
            if (!phases.endsWith(phase))
                phases += phase;
            return wrongSeen && neutralSeen ? QString() : QStringLiteral("phases while judged: ") + phases;
        }
        // No longer judged: nothing more to see.
        return QString();
    });
    QVERIFY2(failure.isEmpty() && wrongSeen && neutralSeen,
             qPrintable(QStringLiteral("the wrong picture blinks, phases seen while judged: ") + phases));
    failure = waitForScreen([&](const QImage &shot) {
        const double low = share(shot, lowerGap, gpChoiceBg);
        const double green = share(shot, upperGap, gpRight);
        const double neutral = share(shot, answer, gpSelectNeutral);
        return low > 0.3 && green > 0.3 && neutral > 0.9 ? QString()
                                                         : gpShare("lower gap", low) + gpShare("upper green", green)
                                                               + gpShare("neutral", neutral);
    });
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("answering again: ") + failure));

    // The right form, tapped as on a touch board while the pointer last
    // rested on the other one: the correct picture, both gaps green.
    choose(lowerGap, lowerOptions, lowerBox, true, QStringLiteral("je"), QStringLiteral("jé"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(click(selectAnswer.center()), qPrintable(lastError));
    failure = waitForScreen([&](const QImage &shot) {
        const double low = share(shot, lowerGap, gpRight);
        const double up = share(shot, upperGap, gpRight);
        const double correct = share(shot, answer, gpSelectCorrect);
        return low > 0.3 && up > 0.3 && correct > 0.9 ? QString()
                                                      : gpShare("lower green", low) + gpShare("upper green", up)
                                                            + gpShare("correct", correct);
    });
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("solved: ") + failure));

    // The next click opens level 2: its one gap, the lower one gone.
    QVERIFY2(click(selectAnswer.center()), qPrintable(lastError));
    failure = waitForScreen([&](const QImage &shot) {
        const double gap = share(shot, secondGap, gpChoiceBg);
        const double gone = share(shot, lowerGap, gpItemBg);
        const double neutral = share(shot, answer, gpSelectNeutral);
        return gap > 0.3 && gone > 0.9 && neutral > 0.9 ? QString()
                                                        : gpShare("level 2 gap", gap) + gpShare("blank below", gone)
                                                              + gpShare("neutral", neutral);
    });
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("level 2: ") + failure));
}

void TestGamesOnAPage::game6FixMode()
{
    const QRect answer = fixAnswer.adjusted(10, 10, -10, -10);
    // The middle band of a word, where its strike line runs; the rows under
    // its baseline, where only a descender reaches.
    const auto middle = [](const QRect &word) {
        return QRect(word.left() + 1, word.top() + word.height() / 2 - 2, word.width() - 2, 5);
    };
    const auto below = [this](const QRect &word) {
        return QRect(word.left(), word.top() + ascent + 2, word.width(), descent - 2);
    };
    const QColor ink(0, 0, 0);
    QString failure = waitForScreen([&](const QImage &shot) {
        const double neutral = share(shot, answer, gpFixNeutral);
        return neutral > 0.9 ? QString() : gpShare("neutral", neutral);
    });
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("shown: ") + failure));

    // The error and a right word marked: both struck through on the marked
    // background, the unmarked word plain; bil has nothing under its line.
    QVERIFY2(click(bil.center()) && click(doma.center()) && pointerTo(gpPageMark.center()), qPrintable(lastError));
    failure = waitForScreen([&](const QImage &shot) {
        QString seen;
        for (const QRect &word : {bil, doma}) {
            const double bg = share(shot, word, gpCorrectedBg);
            const double line = share(shot, middle(word), gpCorrected, 40);
            if (bg < 0.2 || line < 0.15)
                seen += gpShare("marked background", bg) + gpShare("line", line);
        }
        const double plain = share(shot, pes, gpCorrected, 40) + share(shot, pes, gpCorrectedBg);
        const double under = share(shot, below(bil), ink, 100);
        if (plain > 0.0 || under > 0.0)
            seen += gpShare("Pes marked", plain) + gpShare("under bil", under);
        return seen;
    });
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("marked: ") + failure));

    // Checked with a right word marked: wrong. The found error turns green
    // and shows its correction (byl: the y reaches under the line, no strike),
    // the right word red, still struck.
    QVERIFY2(click(fixAnswer.center()), qPrintable(lastError));
    failure = waitForScreen([&](const QImage &shot) {
        const double found = share(shot, bil, gpRight);
        const double under = share(shot, below(bil), ink, 100);
        const double bilLine = share(shot, middle(bil), gpCorrected, 40);
        const double wrongWord = share(shot, doma, gpWrong);
        const double domaLine = share(shot, middle(doma), gpCorrected, 40);
        const double wrong = share(shot, answer, gpFixWrong);
        return found > 0.2 && under > 0.0 && bilLine == 0.0 && wrongWord > 0.2 && domaLine > 0.15 && wrong > 0.9
                   ? QString()
                   : gpShare("bil green", found) + gpShare("under bil", under) + gpShare("line on bil", bilLine)
                         + gpShare("doma red", wrongWord) + gpShare("line on doma", domaLine)
                         + gpShare("wrong picture", wrong);
    });
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("checked: ") + failure));

    // Answering again: doma still marked, the correction stays; unmarked, the
    // next check is right.
    failure = waitForScreen([&](const QImage &shot) {
        const double marked = share(shot, doma, gpCorrectedBg);
        const double found = share(shot, bil, gpRight);
        const double neutral = share(shot, answer, gpFixNeutral);
        return marked > 0.2 && found > 0.2 && neutral > 0.9 ? QString()
                                                            : gpShare("doma marked", marked)
                                                                  + gpShare("bil green", found)
                                                                  + gpShare("neutral", neutral);
    });
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("answering again: ") + failure));
    QVERIFY2(click(doma.center()) && pointerTo(gpPageMark.center()), qPrintable(lastError));
    failure = waitForScreen([&](const QImage &shot) {
        const double marked = share(shot, doma, gpCorrectedBg) + share(shot, middle(doma), gpCorrected, 40);
        return marked == 0.0 ? QString() : gpShare("doma marked", marked);
    });
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("doma unmarked: ") + failure));
    QVERIFY2(click(fixAnswer.center()), qPrintable(lastError));
    failure = waitForScreen([&](const QImage &shot) {
        const double correct = share(shot, answer, gpFixCorrect);
        return correct > 0.9 ? QString() : gpShare("correct", correct);
    });
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("solved: ") + failure));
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

// A page whose game-7 file is nested 100,000 deep, in the program on the X
// screen: the page shows, the game says in its message box that its
// configuration could not be read (each box read back with the program's
// own text recognition; opening a title builds its page more than once,
// each time with the box), and the program goes on: the page stays, a
// click on the game changes nothing, and Ctrl+Q ends the program as usual.
class TestDeepGamePage : public QObject, private vqtest::OpenTitleFixture, private GpProgramScreen
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void deepGameFileIsRefused();

private:
    void makeTitle();
    // Answers every message box "Chyba" on the screen with Return, its text
    // read first into boxTexts; how many it answered.
    int answerBoxes();
    // The text recognised in the window on the screen once it holds wanted,
    // or what was read last.
    QString readWindow(const QString &window, const QString &wanted);
    QString shownBoxes() const
    {
        if (boxTexts.isEmpty())
            return QStringLiteral("no box");
        return QLatin1Char('"') + boxTexts.join(QStringLiteral("\", \"")) + QLatin1Char('"');
    }

    std::unique_ptr<vqtest::TempTitleDir> kept;
    QString titlePath;
    QStringList boxTexts;
};

namespace {

const QString deepFailure = QStringLiteral("Konfiguraci se nepodařilo načíst.");
// The board is the page: a patch top left, the mark bottom right, the game
// between them.
const QRect deepAnchor(20, 20, 80, 60);
const QRect deepGame(140, 100, 500, 350);

} // namespace

void TestDeepGamePage::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    QString problem;
    QVERIFY2(vqtest::stageTessdata(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")),
                                   {QStringLiteral("ces")}, &problem),
             qPrintable(problem));
    makeTitle();
}

void TestDeepGamePage::cleanupTestCase()
{
    stopProgram();
}

void TestDeepGamePage::makeTitle()
{
    // Whatever the title's own code would show here is answered.
    vqtest::ModalAnswerer answers;
    QVERIFY(openNewTitle(QStringLiteral("Hluboká hra"), 800, 600));
    const int depth = 100000;
    const QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + QByteArray("<game>\n").repeated(depth)
                            + QByteArray("</game>\n").repeated(depth);
    dir->writeFile(QLatin1String(game7Folder) + QStringLiteral("game7_config.xml"), file);

    vq::FileItem game;
    game.type = QStringLiteral("game");
    game.src = QLatin1String(game7Folder) + QStringLiteral("game7_config.xml");
    game.name = QStringLiteral("Slova");
    game.left = deepGame.left();
    game.top = deepGame.top();
    game.width = deepGame.width();
    game.height = deepGame.height();
    game.layer = 111;
    game.visible = true;
    game.locked = true;
    QVERIFY(title->insertItem(game, title->activePageId()) > 0);
    for (const auto &patch : {qMakePair(deepAnchor, firstPicture), qMakePair(markRect, markColour)}) {
        vq::FileItem rect;
        rect.type = QStringLiteral("rect");
        rect.left = patch.first.left();
        rect.top = patch.first.top();
        rect.width = patch.first.width();
        rect.height = patch.first.height();
        rect.layer = 111;
        rect.visible = true;
        rect.locked = true;
        rect.brushColor = patch.second.name(QColor::HexArgb);
        rect.penColor = rect.brushColor;
        rect.penWidth = 1;
        QVERIFY(title->insertItem(rect, title->activePageId()) > 0);
    }
    title->save();
    titlePath = dir->titlePath();
    kept = std::move(dir);
    closeTitle();
}

QString TestDeepGamePage::readWindow(const QString &window, const QString &wanted)
{
    QString read = QStringLiteral("nothing read");
    vqtest::waitUntil([&]() {
        QString problem;
        const QRect place = vqtest::xdoWindowRect(window, &problem);
        const QImage shot = screenShot();
        if (place.isEmpty() || shot.isNull()) {
            read = problem.isEmpty() ? QStringLiteral("no screenshot") : problem;
            return false;
        }
        // Three times the size: the small print of a box reads far better.
        const QImage box = shot.copy(place).scaled(place.size() * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QString text;
        if (!vq::ocrText(&text, box, "ces", nullptr, false))
            return false;
        read = text.simplified();
        return read.contains(wanted);
    });
    return read;
}

int TestDeepGamePage::answerBoxes()
{
    QStringList boxes;
    const QStringList criteria{QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Chyba$")};
    // A failed search (a window went away meanwhile) finds nothing this time.
    if (!vqtest::xdoSearch(criteria, &boxes))
        return 0;
    int answered = 0;
    for (const QString &box : qAsConst(boxes)) {
        boxTexts << readWindow(box, deepFailure);
        if (xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box})
            && xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")}))
            ++answered;
    }
    return answered;
}

void TestDeepGamePage::deepGameFileIsRefused()
{
    QVERIFY2(startProgram(titlePath), qPrintable(lastError));
    // The boxes as the page is built, answered until the page shows with
    // none over it.
    QString seen = QStringLiteral("no screenshot");
    const bool shown = vqtest::waitUntil([&]() {
        if (program->state() == QProcess::NotRunning)
            return true;
        if (answerBoxes() > 0)
            return false;
        const QImage shot = screenShot();
        const QRect anchor = gpColourBox(shot, firstPicture);
        const QRect mark = gpColourBox(shot, markColour);
        seen = QStringLiteral("patch %1 x %2, mark %3 x %4")
                   .arg(anchor.width()).arg(anchor.height()).arg(mark.width()).arg(mark.height());
        return !boxTexts.isEmpty() && anchor.width() >= 20 && mark.width() >= 10;
    });
    QVERIFY2(program->state() == QProcess::Running,
             qPrintable(QStringLiteral("the program ended with %1 (%2) after %3")
                            .arg(program->exitCode())
                            .arg(program->exitStatus() == QProcess::CrashExit ? QStringLiteral("a crash")
                                                                              : QStringLiteral("an exit"))
                            .arg(shownBoxes())));
    QVERIFY2(shown, qPrintable(QStringLiteral("the page with its game: %1; %2").arg(seen, shownBoxes())));
    const QString located = locateBoard(firstPicture, QRectF(deepAnchor), QRectF(markRect).center());
    QVERIFY2(located.isEmpty(), qPrintable(QStringLiteral("the page after the boxes: ") + located));

    // A click on the game, which has nothing to play: the page stays.
    QVERIFY2(click(deepGame.center()), qPrintable(lastError));
    const QString failure = waitForColours({qMakePair(deepAnchor.center(), firstPicture),
                                            qMakePair(QRect(markRect).center(), markColour)});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("after a click on the game: ") + failure));

    // Ctrl+Q over the page ends the program as ever, after its question
    // whether to keep the page previews made in this run (Return: yes); a
    // box the page still showed is answered first and the keys sent again.
    const auto quit = [this]() {
        return click(deepAnchor.center())
               && xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+q")});
    };
    QVERIFY2(quit(), qPrintable(lastError));
    const QStringList previewQuestion{QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                      QStringLiteral("^Uložení náhledů$")};
    const bool ended = vqtest::waitUntil([&]() {
        if (program->state() == QProcess::NotRunning)
            return true;
        if (answerBoxes() > 0) {
            quit();
            return false;
        }
        QStringList questions;
        if (vqtest::xdoSearch(previewQuestion, &questions))
            for (const QString &question : qAsConst(questions))
                if (xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), question}))
                    xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});
        return false;
    });
    QStringList windows;
    if (!ended)
        vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral(".")}, &windows);
    QVERIFY2(ended, qPrintable(QStringLiteral("the program still runs; visible windows: ")
                               + windows.join(QLatin1Char(' '))));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);

    // Every box said why.
    QVERIFY(!boxTexts.isEmpty());
    for (const QString &text : qAsConst(boxTexts))
        QVERIFY2(text.contains(deepFailure), qPrintable(shownBoxes()));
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
    // Games 6 and 7 on one page: a run of its own too, beside the first.
    if (qEnvironmentVariableIsSet("FOLVEX_GAMES_PAGE")) {
        TestGamesOnAPage games;
        return QTest::qExec(&games, argc, argv);
    }
    // The page of a game whose file nests too deep: a run of its own too.
    if (qEnvironmentVariableIsSet("FOLVEX_DEEP_GAME_PAGE")) {
        TestDeepGamePage deepPage;
        return QTest::qExec(&deepPage, argc, argv);
    }
    TestGame7Program program;
    return QTest::qExec(&program, argc, argv);
}
#include "tst_gamepage_xvfb.moc"
