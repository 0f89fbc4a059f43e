// Game 2 on a page of the program's own window on a real X display, played
// with xdotool as a pupil would: in find mode the task line read back with
// Czech text recognition, a wrong rectangle answered with the cross and the
// right one framed, the right one with the sound of the page's audio item
// and the tick, the score panel after three turns; in pick mode the list of
// names on the page, the marked object changing per turn and a click on its
// name counting. The title file is byte for byte what it was before.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TessdataStage.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "items/GraphicsFileItem.h"
#include "items/GraphicsWebViewOpt.h"
#include "items/games/Game2Item.h"
#include "items/games/Game2ItemMenu.h"
#include "mainwindow/MainWindow.h"
#include "player/media/AbstractAudioPlayer.h"
#include "app/PrefStore.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "mainwindow/OcrText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QProcess>
#include <QScreen>
#include <QtTest>

namespace {

// Order matters: index 0 is snap_mark 1, index 1 is mark 2 and so on. rectOf() pairs the names
// with the rectangles by this index, and the pick test takes the index as the line number in the
// list on the page.
const QStringList game2Names{QStringLiteral("pes"), QStringLiteral("kočka"), QStringLiteral("myš")};

// Both games share this configuration and differ in the type attribute alone. The marks 1 to 3
// point at the rectangles and mark 9 at the audio item that initTestCase inserts, so a number
// changed here must change there too.
QByteArray game2XvfbFile(const QByteArray &type)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<game version=\"1\" type=\"" + type + "\">\n"
           "<items>\n"
           "<item snap_mark=\"1\" value=\"pes\"/>\n"
           "<item snap_mark=\"2\" value=\"kočka\"/>\n"
           "<item snap_mark=\"3\" value=\"myš\"/>\n"
           "</items>\n"
           "<header left=\"20\" top=\"20\" width=\"560\" font=\"DejaVu Sans\" font_size=\"20\">Poznávačka</header>\n"
           "<icon left=\"650\" top=\"20\" width=\"80\" height=\"80\"/>\n"
           "<menu left=\"600\" top=\"300\" width=\"160\" font=\"DejaVu Sans\" font_size=\"28\" color=\"#000000\" "
           "background_color=\"#ffffff\"/>\n"
           "<final_item snap_mark=\"\" delay=\"2\"/>\n"
           "<sounds correct=\"9\" wrong=\"\"/>\n"
           "</game>\n";
}

// Diacritics off, for comparing what text recognition read.
QString game2Folded(const QString &text)
{
    // Form D splits a letter such as č into c and a combining caron, and the loop drops the caron:
    // "kočka" becomes "kocka". Case is kept, and simplified() turns line breaks of wrapped text
    // into single blanks.
    QString folded;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    return folded.simplified();
}

} // namespace

// QtTest runs the private slots in the order they are declared, after initTestCase. Both tests
// work on the one window and page opened there, with the ids kept in the members below.
class TestGame2Xvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private:
    // Text of the last failed helper call, filled through a pointer and printed by the QVERIFY2
    // that follows.
    QString problem;
    // Item ids of the three rectangles in mark order, so rects.at(1) is the one with snap_mark 2.
    QList<int> rects;
    int findGameId = 0;
    int pickGameId = 0;

    bool xdo(const QStringList &args) { return vqtest::runXdo(args, &problem); }

    // Takes global screen coordinates. With --sync xdotool returns once the pointer has moved, so
    // the click cannot land at the old place; if the move fails, no click is sent.
    bool clickAt(const QPoint &at)
    {
        return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                    QString::number(at.y())})
            && xdo({QStringLiteral("click"), QStringLiteral("1")});
    }

    // mapFromScene() answers in viewport coordinates, so the last step has to start from the
    // viewport; starting from the view itself would be off by its frame.
    QPoint onScreen(const QPointF &scenePoint) const
    {
        QGraphicsView *view = window->view();
        return view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
    }

    // QRect built from two corners includes the bottom right pixel, so at 100 % a scene rectangle
    // 100 wide comes out 101 pixels wide.
    QRect onScreen(const QRectF &sceneRect) const
    {
        return QRect(onScreen(sceneRect.topLeft()), onScreen(sceneRect.bottomRight()));
    }

    // The shot shows the root window, so the global coordinates from onScreen() are used directly
    // as pixel positions in it.
    QImage screen(const QString &name) const
    {
        return vqtest::rootScreenShot(QDir::current().absoluteFilePath(name));
    }

    // The cut-out is doubled in size before recognition. An empty cut-out or a failed recognition
    // gives a text that matches none of the expected ones, so a polling caller simply tries again.
    QString readText(const QRect &area, const QString &name) const
    {
        const QImage part = screen(name).copy(area);
        QString text;
        if (part.isNull()
            || !vq::ocrText(&text, part.scaled(part.size() * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                            "ces", nullptr, false))
            return QStringLiteral("(nothing read)");
        return text.simplified();
    }

    // Pixels of the area near the colour (red, green or blue dominant).
    static int colourPixels(const QImage &shot, const QRect &area, int channel)
    {
        // The modulo picks the two other channels: for channel 1 (green) they are 2 and 0. A pixel
        // of 200, 60, 50 counts as red, while 200, 180, 50 does not because its green is too high.
        // The area has to lie within the shot.
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = shot.pixel(x, y);
                const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
                if (c[channel] > 150 && c[(channel + 1) % 3] < 110 && c[(channel + 2) % 3] < 110)
                    ++count;
            }
        return count;
    }

    // Null while the item is not on the page or is of another type, which lets the waits use it as
    // a condition.
    vq::Game2Item *game(int id) const { return dynamic_cast<vq::Game2Item *>(window->itemById(id)); }

    vq::GraphicsFileItem *pageItem(int id) const { return window->itemById(id); }

    // An unknown name has index -1, for which value() falls back to -1, so there is no
    // out-of-range access.
    int rectOf(const QString &value) const { return rects.value(game2Names.indexOf(value), -1); }

    // An item that is not on the page gives the point (0, 0) instead of a null dereference.
    QPoint centreOf(int id) const
    {
        vq::GraphicsFileItem *item = pageItem(id);
        return item ? onScreen(item->graphicsItem()->sceneBoundingRect().center()) : QPoint();
    }

    // A file that cannot be opened gives an empty array; the find test checks for that before it
    // relies on the comparison.
    QByteArray titleBytes() const
    {
        QFile file(titlePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The title as saved, its rows' scripts and layers through sqlite3.
    QString savedRows() { return readBack(QStringLiteral("select id, type, script, layer from items order by id;")); }

    // Writes the configuration into the title's folder and adds a row that refers to it by its
    // relative path. Returns the new item's id, or -1 when the file cannot be written. The page
    // shows the game after the next showActPage().
    int insertGame(const QString &folder, const QByteArray &type, int left)
    {
        const QString source = QStringLiteral("swf/user_swf/") + folder + QStringLiteral("/game2_config.xml");
        const QString path = titleFolder + QLatin1Char('/') + source;
        // QFile::open() does not create missing folders.
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return -1;
        out.write(game2XvfbFile(type));
        out.close();
        return vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, "
                                              "prev_img, script, created_by) values(?, 'game', ?, 520, 48, 48, 60, ?, "
                                              "'N', '', '')"),
                               {vq::openTitle->activePageId(), left, source});
    }

private slots:
    void initTestCase()
    {
        // Another platform plugin would not draw on the X root window, where the screenshots are
        // taken and xdotool clicks.
        if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
        // Has to be set before a player is created; the sound then goes to a sink that needs no
        // audio device.
        qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
        QVERIFY2(vqtest::stageTessdata(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")),
                                       {QStringLiteral("ces")}, &problem),
                 qPrintable(problem));
        vq::loadPreferences();
        QVERIFY(openTitleWindow(QStringLiteral("poznavacka"), QStringLiteral("Poznávačka")));
        window->resize(1000, 800);
        trigger("actionZoom100");
        // At 100 % one scene unit is one screen pixel. The pixel thresholds and the 33 px list
        // lines used later depend on it.
        VQ_WAIT_VERIFY(window->view()->transform().m11() == 1.0, QStringLiteral("zoom not 100 %"));

        const int page = vq::openTitle->activePageId();
        // Blue shades that neither colourPixels() for red or green nor the yellow count accepts,
        // so the fill cannot pass for a cross, a tick or the frame.
        const char *colours[] = {"#ff3050e0", "#ff30a0e0", "#ff8050e0"};
        // Left edges are 50, 200 and 350 at a width of 100. The 50 px gaps keep the search for the
        // frame, 8 px beyond an edge, clear of the neighbours. Each script carries its mark so
        // that a changed or swapped one shows in savedRows().
        for (int mark = 1; mark <= 3; ++mark)
            rects << vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                                    "snap_mark, script, brush_color, pen_color, pen_width, created_by) "
                                                    "values(?, 'rect', ?, 400, 100, 100, ?, ?, ?, ?, '#ff000000', 1, "
                                                    "'')"),
                                     {page, 150 * mark - 100, 60 + mark, mark,
                                      QStringLiteral("var own = %1;").arg(mark), QLatin1String(colours[mark - 1])});
        QVERIFY(!rects.contains(-1));
        QDir().mkpath(titleFolder + QStringLiteral("/audio"));
        const QString wav = titleFolder + QStringLiteral("/audio/pip.wav");
        // Needs sox on the path: execute() returns a negative value when the program cannot be
        // started, which fails the comparison.
        QCOMPARE(QProcess::execute(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"),
                                                           QStringLiteral("8000"), wav, QStringLiteral("synth"),
                                                           QStringLiteral("6"), QStringLiteral("sine"),
                                                           QStringLiteral("440")}),
                 0);
        // Mark 9 is the one named by the correct attribute of the game's sounds element.
        QVERIFY(vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                               "snap_mark, src, created_by) values(?, 'audio', 700, 520, 32, 32, 60, "
                                               "9, 'audio/pip.wav', '')"),
                                {page})
                > 0);
        // Separate folders, because both configurations have the same file name.
        findGameId = insertGame(QStringLiteral("exc0001"), "find", 20);
        pickGameId = insertGame(QStringLiteral("exc0002"), "pick", 100);
        QVERIFY(findGameId > 0 && pickGameId > 0);
        // The rows went straight into the database, so the page has to be shown again for their
        // items to appear.
        vq::openTitle->showActPage();
        VQ_WAIT_VERIFY(game(findGameId) && game(pickGameId) && pageItem(rects.last()),
                       QStringLiteral("the games are not on the page"));
    }

    void findModeOnThePage()
    {
        vqtest::ModalAnswerer answers;
        // Reading the rows saves the title first, so the bytes are taken after it. The game item
        // is fetched later still, once it is back on the page, because a pointer from before the
        // save might not hold.
        const QString rowsBefore = savedRows();
        QVERIFY2(rowsBefore.contains(QStringLiteral("var own = 2;")), qPrintable(rowsBefore));
        const QByteArray before = titleBytes();
        QVERIFY(!before.isEmpty());
        VQ_WAIT_VERIFY(game(findGameId), QStringLiteral("the game is gone after saving"));

        vq::Game2Item *item = game(findGameId);
        QVERIFY2(clickAt(centreOf(findGameId)), qPrintable(problem));
        VQ_WAIT_VERIFY(item->isRunning() && item->headerOverlay(), QStringLiteral("no game started"));

        for (int turn = 0; turn < 3; ++turn) {
            VQ_WAIT_VERIFY(item->isTurnOpen(), QStringLiteral("turn %1 does not open").arg(turn + 1));
            const QString value = item->currentTarget().value;
            vq::GraphicsWebViewOpt *overlay = item->headerOverlay();
            const QRect task = onScreen(overlay->sceneBoundingRect()).adjusted(0, 0, 0, 10);
            QString read;
            // Polled because the overlay may not be painted yet. For "kočka" the folded text must
            // contain "Najdi a kliknutim oznac: kocka"; read keeps the last attempt for the
            // failure message.
            QVERIFY2(vqtest::waitUntil([&]() {
                         read = readText(task, QStringLiteral("game2-task.png"));
                         return game2Folded(read).contains(game2Folded(QStringLiteral("Najdi a kliknutím označ: ") + value));
                     }),
                     qPrintable(QStringLiteral("read \"%1\" for %2").arg(read, value)));

            // Just the first turn starts with a wrong answer. The next index modulo 3 is never the
            // right one: for "myš", index 2, it is 0, the rectangle of "pes".
            if (turn == 0) {
                // A wrong rectangle: the cross, and the right one framed for a second.
                const int wrong = rects.at((rects.indexOf(rectOf(value)) + 1) % 3);
                QVERIFY2(clickAt(centreOf(wrong)), qPrintable(problem));
                VQ_WAIT_VERIFY(item->answerPicture() && item->framedItem(), QStringLiteral("no cross"));
                // The frame belongs to the wanted rectangle, not to the one clicked.
                QCOMPARE(item->framedItem()->id, rectOf(value));
                const QRect mark = onScreen(item->answerPicture()->sceneBoundingRect());
                int red = 0;
                // The assignment inside the condition keeps the last count for the message.
                VQ_WAIT_VERIFY((red = colourPixels(screen(QStringLiteral("game2-cross.png")), mark, 0)) > 100,
                               QStringLiteral("%1 red pixels of the cross").arg(red));
                // A wrong answer costs nothing and does not change the target: the click after
                // this block still uses the same value and must bring the score to 1.
                QCOMPARE(item->score(), 0);
                // The blinking yellow frame around the right rectangle, on the
                // screen while it is there.
                const QRect around = onScreen(pageItem(rectOf(value))->graphicsItem()->sceneBoundingRect())
                                         .adjusted(-8, -8, 8, 8);
                int yellow = 0;
                // The result is ignored on purpose, as the wait also ends when the frame has gone;
                // the check below decides by the count. A shot may catch the frame in its dark
                // phase, hence the repetition.
                vqtest::waitUntil([&]() {
                    const QImage shot = screen(QStringLiteral("game2-frame.png"));
                    // Reset per shot, so that the 100 pixels have to come from a single picture.
                    yellow = 0;
                    for (int y = around.top(); y <= around.bottom(); ++y)
                        for (int x = around.left(); x <= around.right(); ++x) {
                            const QRgb p = shot.pixel(x, y);
                            // Yellow needs red and green high together, which colourPixels()
                            // rejects, so it is counted here: 230, 220, 40 adds one.
                            yellow += qRed(p) > 180 && qGreen(p) > 180 && qBlue(p) < 100 ? 1 : 0;
                        }
                    return yellow > 100 || !item->framedItem();
                });
                QVERIFY2(yellow > 100, qPrintable(QStringLiteral("%1 yellow pixels around the right one").arg(yellow)));
                VQ_WAIT_VERIFY(!item->framedItem(), QStringLiteral("the frame stays"));
            }

            QVERIFY2(clickAt(centreOf(rectOf(value))), qPrintable(problem));
            VQ_WAIT_VERIFY(item->score() == turn + 1, QStringLiteral("score %1").arg(item->score()));
            QVERIFY(item->audioPlayer());
            // The item's player names the file it was given to play.
            vq::AbstractAudioPlayer *player = item->audioPlayer();
            // The title stands in for listening, since the sound itself goes to the fake sink.
            QVERIFY2(player->windowTitle().endsWith(QStringLiteral(" - pip.wav")), qPrintable(player->windowTitle()));
            QVERIFY(!player->isVisible());
            if (turn == 0) {
                const QRect mark = onScreen(item->answerPicture()->sceneBoundingRect());
                int green = 0;
                VQ_WAIT_VERIFY((green = colourPixels(screen(QStringLiteral("game2-tick.png")), mark, 1)) > 100,
                               QStringLiteral("%1 green pixels of the tick").arg(green));
                // The tick goes after its 4 s and the next turn opens.
                VQ_WAIT_VERIFY(item->isTurnOpen(), QStringLiteral("no second turn"));
                QVERIFY(!item->answerPicture());
            } else {
                // The later turns do not wait out the tick.
                item->slot_resetAnswer();
            }
        }
        VQ_WAIT_VERIFY(item->scorePanel(), QStringLiteral("no score"));
        // The area is taken once, while the panel is there. The configured delay takes the panel
        // away again, so the text has to be read before that.
        const QRect panel = onScreen(item->scorePanel()->sceneBoundingRect());
        QString read;
        QVERIFY2(vqtest::waitUntil([&]() {
                     read = readText(panel, QStringLiteral("game2-score.png"));
                     return game2Folded(read).contains(QStringLiteral("Skore: 3 z 3"));
                 }),
                 qPrintable(read));
        VQ_WAIT_VERIFY(!item->scorePanel(), QStringLiteral("the score stays after its delay"));
        QCOMPARE(pageItem(rects.at(1))->script, QStringLiteral("var own = 2;"));

        // This has to come before the byte comparison, because it saves the title again and the
        // file read next is the result of that save.
        QCOMPARE(savedRows(), rowsBefore);
        QVERIFY(titleBytes() == before);
        QVERIFY(answers.shown().isEmpty());
    }

    void pickModeOnThePage()
    {
        vqtest::ModalAnswerer answers;
        vq::Game2Item *item = game(pickGameId);
        QVERIFY(item);
        QVERIFY2(clickAt(centreOf(pickGameId)), qPrintable(problem));
        VQ_WAIT_VERIFY(item->isRunning() && item->pickList() && item->pickList()->graphicsProxyWidget(),
                       QStringLiteral("no pick list"));
        vq::Game2ItemMenu *list = item->pickList();
        const QRect listArea = onScreen(list->graphicsProxyWidget()->sceneBoundingRect());
        // Line by line inside its outline: 28 px text in 33 px lines.
        for (int line = 0; line < 3; ++line) {
            const QRect inside(listArea.left() + 3, listArea.top() + 33 * line + 3, listArea.width() - 6, 27);
            QString read;
            QVERIFY2(vqtest::waitUntil([&]() {
                         read = game2Folded(readText(inside, QStringLiteral("game2-list.png")));
                         // Equality, not contains(): each line must hold its own name and nothing
                         // else, which also proves the order the clicks below depend on.
                         return read == game2Folded(game2Names.at(line));
                     }),
                     qPrintable(QStringLiteral("line %1 read \"%2\"").arg(line).arg(read)));
        }
        // Three turns without a repeated id mean that each of the three rectangles was the target
        // once.
        QSet<int> marked;
        for (int turn = 0; turn < 3; ++turn) {
            VQ_WAIT_VERIFY(item->isTurnOpen(), QStringLiteral("turn %1 does not open").arg(turn + 1));
            const QString value = item->currentTarget().value;
            QVERIFY(item->framedItem());
            QCOMPARE(item->framedItem()->id, rectOf(value));
            QVERIFY(!marked.contains(rectOf(value)));
            marked << rectOf(value);
            // A click on the object itself is no answer in pick mode.
            QVERIFY2(clickAt(centreOf(rectOf(value))), qPrintable(problem));
            QCOMPARE(item->score(), turn);
            const int line = game2Names.indexOf(value);
            // Local coordinates of the list: half of its width of 160 and the middle of the line,
            // so 49 px down for "kočka". mapToScene() and onScreen() then turn them into a screen
            // point.
            const QPointF inList(80, 33 * line + 16);
            QVERIFY2(clickAt(onScreen(list->graphicsProxyWidget()->mapToScene(inList))), qPrintable(problem));
            VQ_WAIT_VERIFY(item->score() == turn + 1, QStringLiteral("score %1").arg(item->score()));
            // Ends the display of the answer at once instead of waiting for the tick to go, so
            // that the next turn can open.
            item->slot_resetAnswer();
        }
        QCOMPARE(item->scoreText(), QStringLiteral("Skóre: 3 z 3"));
        VQ_WAIT_VERIFY(!item->pickList(), QStringLiteral("the list stays"));
        QVERIFY(answers.shown().isEmpty());
    }
};

// Creates the QApplication and runs the slots. The class has Q_OBJECT in a .cpp file, so the moc
// output has to be included below it.
QTEST_MAIN(TestGame2Xvfb)
#include "tst_game2_xvfb.moc"
