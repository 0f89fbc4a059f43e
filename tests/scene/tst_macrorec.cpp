// The macro recorder over the main window's page scene: the instruments and
// strokes are fed to the scene directly and the clock is driven tick by
// tick, so the script texts can be compared whole. Stopping writes one
// script row of the open title at the view centre, and nothing without one.
// Through the window's bar: its stop button ends a recording and writes the
// row; opening another title ends it without writing anything anywhere.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/MacroRec.h"
#include "scene/RecordedStroke.h"

#include <QtMath>
#include <cmath>
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "tools/Compass.h"
#include "tools/Marker.h"
#include "tools/Protractor.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"
#include "scene/ToolsSnapshot.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

// One window and one title serve the whole run, so cleanup() has to put the instruments and the
// tool back. The slots run in the order they are declared, and rows written to the title stay
// there for the later ones.
class TestMacroRec : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void script_data();
    void script();
    // Expects exactly one script row in the title, so it has to run before
    // barStopWritesScriptRow(), which adds more.
    void stopPlacesScriptItemAtViewCentre();
    void stopWithoutTitleWritesNothing();
    void deletedRecorderTakesStrokeListBack();
    void replayPutsInstrumentBack_data();
    void replayPutsInstrumentBack();
    void barStopWritesScriptRow_data();
    void barStopWritesScriptRow();
    void openingAnotherTitleEndsRecordingUnwritten();

private:
    // Asked of the window every time and not kept, so that it stays right after another title is
    // opened.
    vq::VarnelScene *scene() const { return window->varnelScene(); }
    // A failed check in here returns only from this method. A caller that must stop has to ask
    // currentTestFailed() itself, as script() does.
    void runStep(vq::MacroRec &recorder, const QString &step);
    void showInstrument(const char *action);
    // The recording bar shown ("Makrorekordér") and its record button.
    QToolButton *showRecordButton();
    // The test's title open again, its page on the scene.
    bool reopenOwnTitle();
    // Script rows of a title file, read on a connection of its own.
    static QString scriptRows(const QString &file);
    // Set in initTestCase() and used by the test that opens a second title over the first.
    QString otherTitlePath;
};

void TestMacroRec::initTestCase()
{
    vq::loadPreferences();
    // A second title, made while no other is open: the window opens it over
    // the first in the tests of a recording that must stay with its title.
    otherTitlePath = sandbox.filePath(QStringLiteral("druhy/druhy.vq"));
    QVERIFY(QDir().mkpath(QFileInfo(otherTitlePath).absolutePath()));
    QVERIFY(vqtest::makeTitleFile(otherTitlePath, QStringLiteral("Druhý"), 800, 600));
    // Comes last, so the second file is finished before the window has a title open.
    QVERIFY(openTitleWindow(QStringLiteral("makra"), QStringLiteral("Makra")));
}

// Runs after each data row as well. A recording does not write an instrument that already stood on
// the page when it began, so one left over from the row before would change the next script.
void TestMacroRec::cleanup()
{
    // The compass is not in this list because its action is only created on demand, in the compass
    // step. Its figure is hidden below like the others.
    for (const char *name : {"actionShowMarker", "actionShowRuler", "actionShowProtractor", "actionShowTrigRuler"})
        window->formAction(name)->setChecked(false);
    scene()->hideMarker();
    scene()->hideRuler();
    scene()->hideTrigRuler();
    scene()->hideProtractor();
    scene()->hideCompass();
    // Tool 0 is the select tool. With another one left active, a script recorded with the cursor
    // flag would start from the wrong tool.
    window->graphicsToolBarObj->selectTool(0);
}

// Only sets the action's state. The callers ask the scene for the instrument themselves
// afterwards.
void TestMacroRec::showInstrument(const char *action)
{
    window->formAction(action)->setChecked(true);
}

// One step of a recording: "tick"; "marker x y rotation inner"; "ruler x y
// rotation inner"; "protractor x y rotation" (x, y where the instrument's
// rotation centre stands, the point a page script places); "compass x y penX penY";
// "hide marker|ruler|protractor|compass"; "draw x1 y1 x2 y2 colour width";
// "erase x1 y1 x2 y2 width"; "move x1 y1 x2 y2 colour width" (as the scene
// files a pen move: a dot at x1, y1 left last in the list becomes the
// segment, else the segment is added); "tool n".
void TestMacroRec::runStep(vq::MacroRec &recorder, const QString &step)
{
    // Fields are split at single spaces, so a colour is written with commas and no spaces.
    const QStringList f = step.split(QLatin1Char(' '));
    // There is no default for a field that is not given: a step has to carry every number its kind
    // reads.
    const auto num = [&](int i) { return f.at(i).toDouble(); };
    if (f.at(0) == QLatin1String("tick")) {
        recorder.tick();
    } else if (f.at(0) == QLatin1String("marker")) {
        showInstrument("actionShowMarker");
        scene()->showMarker();
        vq::Marker *strip = scene()->marker();
        QVERIFY(strip);
        // Turning and scaling are to happen about the item's own origin. Both move the anchor,
        // which is why it is placed last.
        strip->setTransformOriginPoint(0, 0);
        strip->setRotation(num(3));
        // The strip's length in script terms is 4.5 more than its inner length.
        const double stripFactor = (4.5 + num(4)) / strip->length();
        // The factor is multiplied onto the transform the strip already has, so it is worked out
        // from the length the strip reports now. With an inner length of 655.5 the target is 4.5 +
        // 655.5 = 660.
        strip->setTransform(QTransform::fromScale(stripFactor, stripFactor), true);
        strip->placeAnchorAt(QPointF(num(1), num(2)));
    } else if (f.at(0) == QLatin1String("ruler")) {
        showInstrument("actionShowRuler");
        scene()->showRuler();
        vq::Ruler *ruler = scene()->ruler();
        QVERIFY(ruler);
        ruler->setTransformOriginPoint(0, 0);
        ruler->setRotation(num(3));
        // Same sum as for the strip: 95.5 gives the 100 that the expected showRuler() line
        // carries.
        const double rulerFactor = (4.5 + num(4)) / ruler->length();
        ruler->setTransform(QTransform::fromScale(rulerFactor, rulerFactor), true);
        ruler->placeAnchorAt(QPointF(num(1), num(2)));
    } else if (f.at(0) == QLatin1String("protractor")) {
        showInstrument("actionShowProtractor");
        scene()->showProtractor();
        vq::Protractor *protractor = scene()->protractor();
        QVERIFY(protractor);
        // The protractor step has no length, so there is nothing to scale.
        protractor->setTransformOriginPoint(0, 0);
        protractor->setRotation(num(3));
        protractor->placeAnchorAt(QPointF(num(1), num(2)));
    } else if (f.at(0) == QLatin1String("compass")) {
        // The action has to be created before the next line can check it.
        window->ensureCompassAction(window);
        window->compassAction->setChecked(true);
        scene()->showCompass();
        vq::Compass *compass = scene()->compass();
        QVERIFY(compass);
        // The pen point (num 3, num 4) from the needle, the needle at (num 1, num 2).
        compass->openWithDefaultLegs(-qRadiansToDegrees(std::atan2(num(4), num(3))), std::hypot(num(3), num(4)));
        // Opening the compass changes where things lie, so the needle's place is read afterwards
        // and the whole figure moved by what is left.
        const QPointF needle = compass->mapToScene(compass->transformOriginPoint());
        compass->moveBy(num(1) - needle.x(), num(2) - needle.y());
    } else if (f.at(0) == QLatin1String("hide")) {
        // Any word other than the first three hides the compass.
        if (f.at(1) == QLatin1String("marker"))
            scene()->hideMarker();
        else if (f.at(1) == QLatin1String("ruler"))
            scene()->hideRuler();
        else if (f.at(1) == QLatin1String("protractor"))
            scene()->hideProtractor();
        else
            scene()->hideCompass();
    } else if (f.at(0) == QLatin1String("draw") || f.at(0) == QLatin1String("erase")) {
        // The scene has this list only while a recorder runs, so strokes cannot be used among the
        // steps before the start.
        QList<vq::RecordedStroke> *list = scene()->strokeRecordingList();
        QVERIFY2(list, "the scene holds no stroke list while recording");
        vq::RecordedStroke record;
        vq::RecordedStroke *stroke = &record;
        stroke->startX = f.at(1).toInt();
        stroke->startY = f.at(2).toInt();
        stroke->endX = f.at(3).toInt();
        stroke->endY = f.at(4).toInt();
        // An erase leaves the colour as the record's default; everything else is filled in the
        // same way for both.
        const bool draw = f.at(0) == QLatin1String("draw");
        if (draw) {
            const QStringList rgba = f.at(5).split(QLatin1Char(','));
            // The fourth number, alpha, may be left out and is then 255. 255,255,0,112 appears in
            // the script as #70ffff00, since 112 is 70 in hexadecimal.
            stroke->color = QColor(rgba.value(0).toInt(), rgba.value(1).toInt(), rgba.value(2).toInt(),
                                   rgba.value(3, QStringLiteral("255")).toInt());
        }
        // A draw has its colour in field 5 and so its width in field 6. An erase has no colour,
        // and its width stands in field 5.
        stroke->width = num(draw ? 6 : 5);
        list->append(record);
    } else if (f.at(0) == QLatin1String("move")) {
        QList<vq::RecordedStroke> *list = scene()->strokeRecordingList();
        QVERIFY2(list, "the scene holds no stroke list while recording");
        const QStringList rgba = f.at(5).split(QLatin1Char(','));
        const QColor colour(rgba.value(0).toInt(), rgba.value(1).toInt(), rgba.value(2).toInt());
        const int x1 = f.at(1).toInt(), y1 = f.at(2).toInt();
        // The last entry is extended only if it is a dot at exactly the move's start, in the same
        // colour and width. After "draw 10 10 10 10", the move 10 10 30 40 turns that dot into one
        // segment from (10, 10) to (30, 40).
        if (!list->isEmpty() && list->last().startX == x1 && list->last().startY == y1 && list->last().endX == x1
            && list->last().endY == y1 && list->last().color == colour && list->last().width == num(6)) {
            list->last().endX = f.at(3).toInt();
            list->last().endY = f.at(4).toInt();
        } else {
            // Without a matching dot the move is a stroke of its own, and what is in the list
            // stays untouched.
            vq::RecordedStroke record;
            record.startX = x1;
            record.startY = y1;
            record.endX = f.at(3).toInt();
            record.endY = f.at(4).toInt();
            record.color = colour;
            record.width = num(6);
            list->append(record);
        }
    } else if (f.at(0) == QLatin1String("tool")) {
        window->graphicsToolBarObj->selectTool(f.at(1).toInt());
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

void TestMacroRec::script_data()
{
    // The columns are the recorder's cursor flag, the steps run before it starts, the steps run
    // while it records, and the whole script text.
    QTest::addColumn<bool>("cursor");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");

    // A tick stands for 50 ms. The strip is seen at the second tick and the pen at the third, at
    // 100 and 150, but the script counts from its first line, so they become time_0 and time_50.
    // The turn of 30 is written as -30, and the stroke's end as an offset: 125 - 120 = 5, 86 - 80
    // = 6.
    QTest::newRow("strip at 100, pen at 150")
        << false << QStringList()
        << QStringList{"tick", "marker 512.5 300 30 655.5", "tick", "draw 120 80 125 86 255,0,0 3", "tick"}
        << QStringLiteral("time_0();\n\n"
                          "function time_0()\n{\n"
                          "q.showMarker(512.5, 300, -30, 660);\n"
                          "setTimeout(time_50, 50);\n"
                          "}\n\n"
                          "function time_50()\n{\n"
                          "q.drawFreeHand(120, 80, 5, 6, \"#ffff0000\", 3);\n"
                          "}\n\n");
    // With nothing recorded the script is empty, without even the opening call.
    QTest::newRow("nothing happens") << false << QStringList() << QStringList{"tick", "tick", "tick"} << QString();
    // The protractor stood there at the start, so no show line is written for it. Hiding it is the
    // first event and therefore lands in time_0, although three ticks went by before.
    QTest::newRow("shown before, untouched, then hidden")
        << false << QStringList{"protractor 50 60 0"} << QStringList{"tick", "tick", "tick", "hide protractor", "tick"}
        << QStringLiteral("time_0();\n\nfunction time_0()\n{\nq.hideProtractor();\n}\n\n");
    // Instruments are written on every second tick. The positions 10 and 30 fall on the ticks
    // between and are skipped; 20 and 40 are written, 100 ms apart.
    QTest::newRow("one show line per 100 ms")
        << false << QStringList()
        << QStringList{"marker 10 10 0 95.5", "tick", "marker 20 10 0 95.5", "tick", "marker 30 10 0 95.5", "tick",
                       "marker 40 10 0 95.5", "tick"}
        << QStringLiteral("time_0();\n\n"
                          "function time_0()\n{\nq.showMarker(20, 10, 0, 100);\nsetTimeout(time_100, 100);\n}\n\n"
                          "function time_100()\n{\nq.showMarker(40, 10, 0, 100);\n}\n\n");
    // The order in the script does not follow the steps, which run marker, compass, ruler. It is
    // fixed by the kind of instrument: compass, then ruler, then marker.
    QTest::newRow("later instrument first within a tick")
        << false << QStringList()
        << QStringList{"tick", "marker 1 2 0 0", "compass 100 200 80 0", "ruler 5 6 -45 95.5", "tick"}
        << QStringLiteral("time_0();\n\nfunction time_0()\n{\n"
                          "q.showCompass(100, 200, 360, 8);\n"
                          "q.showRuler(5, 6, 45, 1, 100);\n"
                          "q.showMarker(1, 2, 0, 4.5);\n"
                          "}\n\n");
    // The closing true comes from the active tool and not from the colour. The next row draws the
    // same half-transparent yellow with tool 3 and gets no such argument.
    QTest::newRow("highlighter colour with the highlighter")
        << false << QStringList{"tool 10"} << QStringList{"tick", "draw 1 2 3 4 255,255,0,112 20", "tick"}
        << QStringLiteral("time_0();\n\nfunction time_0()\n{\n"
                          "q.drawFreeHand(1, 2, 2, 2, \"#70ffff00\", 20, true);\n}\n\n");
    QTest::newRow("highlighter colour with the pen")
        << false << QStringList{"tool 3"} << QStringList{"tick", "draw 1 2 3 4 255,255,0,112 20", "tick"}
        << QStringLiteral("time_0();\n\nfunction time_0()\n{\n"
                          "q.drawFreeHand(1, 2, 2, 2, \"#70ffff00\", 20);\n}\n\n");
    // A pen width of 2.5 is written as 3, while eraser widths keep their fraction. The dot is
    // written at once here because it is not the last stroke in the list.
    QTest::newRow("half widths")
        << false << QStringList()
        << QStringList{"tick", "draw 7 7 7 7 0,0,255 2.5", "erase 40 40 40 52 12.5", "erase 1 1 2 2 2.5", "tick"}
        << QStringLiteral("time_0();\n\nfunction time_0()\n{\n"
                          "q.drawFreeHand(7, 7, 0, 0, \"#ff0000ff\", 3);\n"
                          "q.eraseFreeHand(40, 40, 0, 12, 12.5);\n"
                          "q.eraseFreeHand(1, 1, 1, 1, 2.5);\n}\n\n");
    // The recording ends with tool 3 still active, so the script closes by going back to tool 0.
    // The cursor position written after the stroke is the stroke's end point, (30, 40).
    QTest::newRow("cursor: tool kept to the end")
        << true << QStringList()
        << QStringList{"tick", "tool 3", "draw 10 20 30 40 0,0,0 2", "tick", "tick"}
        << QStringLiteral("time_0();\n\nfunction time_0()\n{\n"
                          "q.setCursor(3);\n"
                          "q.drawFreeHand(10, 20, 20, 20, \"#ff000000\", 2);\nq.setCursorPos(30, 40);\n"
                          "q.setCursor(0);\n}\n\n");
    // The presenter goes back to tool 0 here, which gives a line of its own, and no second one is
    // added at the end.
    QTest::newRow("cursor: back to the select tool")
        << true << QStringList()
        << QStringList{"tick", "tool 3", "tick", "tool 0", "tick"}
        << QStringLiteral("time_0();\n\n"
                          "function time_0()\n{\nq.setCursor(3);\nsetTimeout(time_50, 50);\n}\n\n"
                          "function time_50()\n{\nq.setCursor(0);\n}\n\n");
    // A dot at the end of the list may still grow into a segment, so the tick after the press
    // holds it back. The move then completes it, and a single line with the offset 20, 30 is
    // written.
    QTest::newRow("press, then the move after a tick: one line")
        << false << QStringList()
        << QStringList{"tick", "draw 10 10 10 10 255,0,0 3", "tick", "move 10 10 30 40 255,0,0 3", "tick", "tick"}
        << QStringLiteral("time_0();\n\nfunction time_0()\n{\n"
                          "q.drawFreeHand(10, 10, 20, 30, \"#ffff0000\", 3);\n}\n\n");
    // No move follows, so the held dot is written one tick later, with a zero offset.
    QTest::newRow("a lone dot a tick later")
        << false << QStringList() << QStringList{"tick", "draw 7 7 7 7 0,0,255 2", "tick", "tick", "tick"}
        << QStringLiteral("time_0();\n\nfunction time_0()\n{\nq.drawFreeHand(7, 7, 0, 0, \"#ff0000ff\", 2);\n}\n\n");
    // Only the dot at the end waits. The segment before it is written on time, and the dot follows
    // 50 ms later.
    QTest::newRow("dot after a segment within a tick")
        << false << QStringList()
        << QStringList{"tick", "draw 1 1 5 5 0,0,0 2", "draw 9 9 9 9 0,0,0 2", "tick", "tick"}
        << QStringLiteral("time_0();\n\n"
                          "function time_0()\n{\nq.drawFreeHand(1, 1, 4, 4, \"#ff000000\", 2);\n"
                          "setTimeout(time_50, 50);\n}\n\n"
                          "function time_50()\n{\nq.drawFreeHand(9, 9, 0, 0, \"#ff000000\", 2);\n}\n\n");
    // The same steps as in the cursor row above: without the flag only the stroke is left, with no
    // tool or position lines.
    QTest::newRow("no cursor lines without the flag")
        << false << QStringList()
        << QStringList{"tick", "tool 3", "draw 10 20 30 40 0,0,0 2", "tick", "tick"}
        << QStringLiteral("time_0();\n\nfunction time_0()\n{\n"
                          "q.drawFreeHand(10, 20, 20, 20, \"#ff000000\", 2);\n}\n\n");
}

void TestMacroRec::script()
{
    QFETCH(bool, cursor);
    QFETCH(QStringList, before);
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);

    // The steps before the recording still need a recorder to pass along. This one is never
    // started, so it records nothing.
    vq::MacroRec idle(nullptr, false);
    for (const QString &step : qAsConst(before))
        runStep(idle, step);
    vq::MacroRec recorder(nullptr, cursor);
    // Lines are refused as long as the recorder is not running.
    QVERIFY(!recorder.addLine(QStringLiteral("x")));
    recorder.start();
    QVERIFY(recorder.isRecording());
    // The clock is the test's: ticks run only where the steps say.
    for (const QString &step : qAsConst(steps)) {
        // A step can fail inside runStep() without ending this loop. Going on would bury the real
        // cause under a wrong script.
        runStep(recorder, step);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(recorder.buildScript(), expected);
}

void TestMacroRec::stopPlacesScriptItemAtViewCentre()
{
    vq::MacroRec recorder(nullptr, false);
    recorder.start();
    recorder.tick();
    runStep(recorder, QStringLiteral("draw 120 80 125 86 255,0,0 3"));
    recorder.tick();
    // Read before stopping, while the view stands as it does when the row is placed.
    const QPointF centre = window->viewCenterScenePos();
    recorder.stop();
    QVERIFY(!recorder.isRecording());
    // Stopping takes the list away from the scene, so later strokes are no longer collected.
    QVERIFY(!scene()->strokeRecordingList());
    const int id = recorder.insertedItemId();
    QVERIFY(id > 0);
    // The tool's output loses the script's closing blank lines.
    const QString row = readBack(QStringLiteral("select type, left, top, width, height, layer, src from items "
                                                "where id = %1;")
                                     .arg(id));
    // The item is 32 x 32 and centred on the view, so its corner lies 16 less than the centre in
    // both directions. The conversion to int cuts fractions off instead of rounding them.
    QCOMPARE(row, QStringLiteral("script|%1|%2|32|32|112|time_0();\n\nfunction time_0()\n{\n"
                                 "q.drawFreeHand(120, 80, 5, 6, \"#ffff0000\", 3);\n}")
                      .arg(int(centre.x() - 16))
                      .arg(int(centre.y() - 16)));
    QCOMPARE(readBack(QStringLiteral("select count(*) from items where type = 'script';")), QStringLiteral("1"));
}

void TestMacroRec::stopWithoutTitleWritesNothing()
{
    const QString before = readBack(QStringLiteral("select count(*) from items;"));
    // Must exist before the stop: the message is modal and would otherwise wait for someone to
    // close it.
    vqtest::ModalAnswerer answers;
    vq::MacroRec recorder(nullptr, false);
    recorder.start();
    recorder.tick();
    runStep(recorder, QStringLiteral("draw 1 1 5 5 0,0,0 2"));
    recorder.tick();
    vq::VarnelFile *title = vq::openTitle;
    vq::openTitle = nullptr;
    recorder.stop();
    // Put back before the first comparison, because a failing one leaves the method, and the tests
    // after it would run with no open title.
    vq::openTitle = title;
    QCOMPARE(recorder.insertedItemId(), -1);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Makrorekordér"));
    QCOMPARE(readBack(QStringLiteral("select count(*) from items;")), before);
}

// The recorder is deleted while still recording, without stop(), so its destructor alone has to
// take the list off the scene.
void TestMacroRec::deletedRecorderTakesStrokeListBack()
{
    auto *recorder = new vq::MacroRec(nullptr, false);
    recorder->start();
    QVERIFY(scene()->strokeRecordingList());
    delete recorder;
    QVERIFY(!scene()->strokeRecordingList());
}

void TestMacroRec::replayPutsInstrumentBack_data()
{
    // The angles are whole degrees because the replay rounds them, while the test compares the
    // rotation exactly. Both signs occur, so a wrongly turned sign shows up.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<double>("rotation");
    QTest::newRow("reading strip") << "marker" << QPointF(140, 90) << -30.0;
    QTest::newRow("ruler") << "ruler" << QPointF(300, 120) << 45.0;
    QTest::newRow("triangle ruler") << "trigruler" << QPointF(220, 260) << -90.0;
    QTest::newRow("protractor") << "protractor" << QPointF(180, 200) << 20.0;
}

// An instrument moved and turned where the presenter left it is written so
// that the page script's call puts it back on the same spot.
void TestMacroRec::replayPutsInstrumentBack()
{
    QFETCH(QString, kind);
    QFETCH(QPointF, pos);
    QFETCH(double, rotation);
    vq::AbstractSVG *instrument = nullptr;
    if (kind == QLatin1String("marker")) {
        showInstrument("actionShowMarker");
        scene()->showMarker();
        instrument = scene()->marker();
    } else if (kind == QLatin1String("ruler")) {
        showInstrument("actionShowRuler");
        scene()->showRuler();
        instrument = scene()->ruler();
    } else if (kind == QLatin1String("trigruler")) {
        showInstrument("actionShowTrigRuler");
        scene()->showTrigRuler();
        instrument = scene()->trigRuler();
    } else {
        showInstrument("actionShowProtractor");
        scene()->showProtractor();
        instrument = scene()->protractor();
    }
    QVERIFY(instrument);
    instrument->setPos(pos);
    instrument->setRotation(rotation);
    // The point measured is the rotation centre in scene coordinates, and the snapshot is taken
    // with the instrument in the same place.
    const QPointF anchorBefore = instrument->mapToScene(instrument->rotationCentre());
    const vq::ToolsSnapshot recorded = vq::ToolsSnapshot::take(scene());

    vq::ToolsSnapshot::Instrument shown;
    if (kind == QLatin1String("marker")) {
        shown = recorded.marker;
        scene()->placeMarker(qRound(shown.x), qRound(shown.y), qRound(shown.angle), 660);
        // Fetched again after placing, so the checks below look at the instrument now on the
        // scene.
        instrument = scene()->marker();
    } else if (kind == QLatin1String("ruler")) {
        shown = recorded.ruler;
        // Here 660 is a length, as for the strip. The triangle ruler and the protractor are placed
        // without one.
        scene()->placeRuler(qRound(shown.x), qRound(shown.y), qRound(shown.angle), 660, 1);
        instrument = scene()->ruler();
    } else if (kind == QLatin1String("trigruler")) {
        shown = recorded.trigRuler;
        scene()->placeTrigRuler(qRound(shown.x), qRound(shown.y), qRound(shown.angle), 1);
        instrument = scene()->trigRuler();
    } else {
        shown = recorded.protractor;
        scene()->placeProtractor(qRound(shown.x), qRound(shown.y), qRound(shown.angle));
        instrument = scene()->protractor();
    }
    QVERIFY(shown.present);
    QVERIFY(instrument);
    QCOMPARE(instrument->rotation(), rotation);
    const QPointF anchorAfter = instrument->mapToScene(instrument->rotationCentre());
    // Rounding shifts x and y by up to 0.5 each, together at most about 0.71, so a distance of 1.0
    // allows for it and still catches a wrong anchor.
    QVERIFY2(QLineF(anchorBefore, anchorAfter).length() <= 1.0,
             qPrintable(QStringLiteral("recorded %1, %2; anchor was at %3, %4 and is at %5, %6")
                            .arg(shown.x)
                            .arg(shown.y)
                            .arg(anchorBefore.x())
                            .arg(anchorBefore.y())
                            .arg(anchorAfter.x())
                            .arg(anchorAfter.y())));
}

// Triggering the menu action brings up the bar; it does not start a recording. Returns null if
// there is no bar or no button of that name, so callers check the result.
QToolButton *TestMacroRec::showRecordButton()
{
    trigger("actionStartMacroRec");
    return window->macroRecToolBar ? window->macroRecToolBar->findChild<QToolButton *>(QStringLiteral("macroRecButton"))
                                   : nullptr;
}

bool TestMacroRec::reopenOwnTitle()
{
    // The call gets a copy, so titlePath stays as it is whatever happens to the argument.
    QString path = titlePath;
    if (!window->openTitleFile(path, nullptr, 0, 0, true) || !vq::openTitle)
        return false;
    // The file being open is not enough: the scene has to have reached the title's active page
    // before the next test uses it.
    return vqtest::waitUntil(
        [this]() { return scene() && scene()->pageId() == vq::openTitle->activePageId(); });
}

QString TestMacroRec::scriptRows(const QString &file)
{
    const vqtest::CliResult result =
        vqtest::sqliteCli(file, QStringLiteral("select count(*) from items where type = 'script';"));
    // An error comes back as text, so a comparison with a count fails and shows the tool's own
    // message.
    return result.ok ? result.out.trimmed() : QStringLiteral("sqlite3: ") + result.err;
}

void TestMacroRec::barStopWritesScriptRow_data()
{
    QTest::addColumn<bool>("savedAs");
    QTest::newRow("stopped in the title it started in") << false;
    QTest::newRow("the title saved under another name first") << true;
}

// The menu's stop command is hidden in this edition: the record button
// stops through the bar's own action.
void TestMacroRec::barStopWritesScriptRow()
{
    QFETCH(bool, savedAs);
    QToolButton *button = showRecordButton();
    QVERIFY(button);
    QAction *start = window->formAction("actionStartMacroRec2");
    QCOMPARE(button->defaultAction(), start);
    // Counted beforehand because earlier tests and rows have left script rows in this title.
    const QString before = readBack(QStringLiteral("select count(*) from items where type = 'script';")).trimmed();

    // The click starts the recording through the button's default action. The window's recorder is
    // read only afterwards.
    button->click();
    vq::MacroRec *recorder = window->macroRecorder;
    QVERIFY(recorder && recorder->isRecording());
    QVERIFY2(button->isEnabled(), "the record button cannot be pressed to stop");
    recorder->tick();
    runStep(*recorder, QStringLiteral("draw 120 80 125 86 255,0,0 3"));
    recorder->tick();

    // The file the row must end up in: the title itself, or its copy when it is saved under
    // another name during the recording.
    QString target = titlePath;
    // Also made when no dialog is expected, since the check of the item id below reports the last
    // message it caught.
    vqtest::ModalAnswerer answers;
    if (savedAs) {
        target = sandbox.filePath(QStringLiteral("kopie/kopie.vq"));
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        // The path is captured by value, so the handler has its own copy when the dialog opens.
        // Any dialog that is not a file dialog is rejected.
        answers.pushDialog([target](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            if (!files)
                return int(QDialog::Rejected);
            files->selectFile(target);
            return int(QDialog::Accepted);
        });
        QVERIFY(window->saveAs());
        // Compared as canonical paths, so that two spellings of the same file count as equal.
        QCOMPARE(QFileInfo(vq::openTitle->fileName()).canonicalFilePath(), QFileInfo(target).canonicalFilePath());
        QVERIFY(recorder->isRecording());
    }

    // The same button stops what it started, and its default action must be the same before and
    // after.
    button->click();
    QVERIFY(!recorder->isRecording());
    QCOMPARE(button->defaultAction(), start);
    QVERIFY(!window->formAction("actionStopMacroRec")->isVisible());
    const int id = recorder->insertedItemId();
    QVERIFY2(id > 0, qPrintable(answers.last().text));
    // The rows below are read through another connection, which sees only what has been saved to
    // the file.
    trigger("actionSave");
    const vqtest::CliResult row =
        vqtest::sqliteCli(target, QStringLiteral("select type, src from items where id = %1;").arg(id));
    QCOMPARE(row.out, QStringLiteral("script|time_0();\n\nfunction time_0()\n{\n"
                                     "q.drawFreeHand(120, 80, 5, 6, \"#ffff0000\", 3);\n}"));
    // The saved copy took the earlier script rows along, so the old count plus one holds for it
    // too.
    QCOMPARE(scriptRows(target), QString::number(before.toInt() + 1));
    if (savedAs) {
        // The recording went into the copy, so the title it started in keeps its old count. It is
        // then opened again because the next test expects it in the window.
        QCOMPARE(scriptRows(titlePath), before);
        QVERIFY(reopenOwnTitle());
    }
}

// A recording is of the title it started in: opening another ends it there
// and then, and neither title gets a script row.
void TestMacroRec::openingAnotherTitleEndsRecordingUnwritten()
{
    const QString other = otherTitlePath;
    QToolButton *button = showRecordButton();
    QVERIFY(button);
    const QString before = readBack(QStringLiteral("select count(*) from items where type = 'script';")).trimmed();

    button->click();
    vq::MacroRec *recorder = window->macroRecorder;
    QVERIFY(recorder && recorder->isRecording());
    recorder->tick();
    runStep(*recorder, QStringLiteral("draw 10 10 40 40 0,0,255 2"));
    recorder->tick();

    vqtest::ModalAnswerer answers;
    // Copied because other is still needed below for the comparisons.
    QString path = other;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QCOMPARE(vq::openTitle->fileName(), other);
    // Checked before stop() is called, so it is the opening that must have ended the recording.
    QVERIFY(!recorder->isRecording());
    QVERIFY(!scene()->strokeRecordingList());
    QVERIFY(!window->macroRecToolBar->isVisible());
    QCOMPARE(button->defaultAction(), window->formAction("actionStartMacroRec2"));
    // Whatever stops it later has nothing left to write.
    recorder->stop();
    QCOMPARE(recorder->insertedItemId(), -1);
    // Saved before counting, so that a row wrongly added to the newly opened title would be in the
    // file and be counted.
    trigger("actionSave");
    QCOMPARE(scriptRows(other), QStringLiteral("0"));
    QCOMPARE(scriptRows(titlePath), before);
    // The recording is dropped silently: no message may have appeared between the opening and this
    // point.
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    // Leaves the window with the title the fixture started with.
    QVERIFY(reopenOwnTitle());
}

QTEST_MAIN(TestMacroRec)
#include "tst_macrorec.moc"
