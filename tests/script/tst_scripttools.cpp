// The drawing operations of the script object "q" as page scripts call them
// through the real host on a page of a title made by the test: tools and
// colours of the tool bars, free-hand strokes, plain shapes on the page or in
// a detail window, printed texts, the pointer and the last recognised
// writing.

#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/GraphicsWebViewOpt.h"
#include "mainwindow/MainWindow.h"
#include "net/ConfinedNetworkAccessManager.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/FreeHandLayer.h"
#include "scene/FreeHandPageDrawing.h"
#include "items/FreeHandTile.h"
#include "scene/FreeHandTileColumn.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "script/ScriptHost.h"
#include "script/ScriptOcr.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "../titledb/SqliteCli.h"

#include <QAction>
#include <QCursor>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QMessageBox>
#include <QPainter>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QSlider>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// init() rewrites the id of the title's page to this value, so that the helpers and tests can name
// the page by a constant.
const int page = 1;

// The free-hand steps of the undo log; none while the log has no table yet.
int freeHandMarkers()
{
    // The undo log is a temporary table, which SQLite shows just to the connection that made it.
    // It is therefore read through the program's default connection and not with the command line
    // tool that init() uses.
    QSqlQuery query;
    if (query.exec(QStringLiteral("select count(*) from sqlite_temp_master where name = 'undolog'")) && query.next()
        && query.value(0).toInt() == 0)
        return 0;
    query.exec(QStringLiteral("select count(*) from undolog where statement = 'FREEHAND_UNDO'"));
    // -1 tells a failed query from an empty log; clearFreeHandMarker() checks for it before it
    // takes a difference.
    return query.next() ? query.value(0).toInt() : -1;
}

// What the fake recogniser was asked, one "language|whitelist|single" a call.
QStringList recognitionCalls;

// Answers the language and the whitelist it was given, padded with blanks;
// fails for a null picture and for the language "zadny", as Tesseract does
// without a picture or data.
bool fakeRecognizer(QString *out, const QImage &image, const char *language, const char *allowed,
                    bool singleCharacter)
{
    // Logged before the failure check, so that a call that fails is counted too. A call for "eng"
    // with the whitelist "ab" is kept as "eng|ab|0".
    recognitionCalls << QStringLiteral("%1|%2|%3")
                            .arg(QString::fromLocal8Bit(language), QString::fromLocal8Bit(allowed))
                            .arg(singleCharacter ? 1 : 0);
    // The failing cases leave *out as it was; the caller has to go by the return value.
    if (image.isNull() || qstrcmp(language, "zadny") == 0)
        return false;
    *out = QStringLiteral("  %1:%2 \n").arg(QString::fromLocal8Bit(language), QString::fromLocal8Bit(allowed));
    return true;
}

} // namespace

// init() gives each test a title, view and scene of its own, and cleanup() takes them down again.
// Scripts go in through run(); their effects are read from the tool bars with state(), from the
// drawing with inkAt(), from the scene with scriptShapes() and printedViews(), or back through
// script with probe(). The main window, the list of printed texts and the OCR recogniser outlive a
// test, so their state is reset between tests.
class TstScriptTools : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void toolsAndColours_data();
    void toolsAndColours();
    void fillToolWarnsOnce();
    void shadeWaitsForItsAction();
    void freeHand_data();
    void freeHand();
    void clearFreeHandMarker_data();
    void clearFreeHandMarker();
    void shapes_data();
    void shapes();
    void rectanglePicture();
    void shapesInTheDetailWindow();
    void printText_data();
    void printText();
    void printedTextIsShutOff();
    void printedTextTargets();
    void printedTextOfAnySize_data();
    void printedTextOfAnySize();
    void hidePrintedText();
    void pointerShape_data();
    void pointerShape();
    void pointerPosition_data();
    void pointerPosition();
    void ocrCacheKey_data();
    void ocrCacheKey();
    void lastOcrText_data();
    void lastOcrText();
    void ocrOfAnotherItem();

private:
    // Each call makes a host of its own. What one script leaves for the next, such as a value
    // stored with q.set, therefore has to live outside the host.
    void run(const QString &script);
    // Evaluates in the frame of a new host instead of running a script, because the value of the
    // expression is wanted. An undefined result comes back as an empty string.
    QString probe(const QString &expression);
    QString state(const QString &what) const;
    QColor inkAt(const QPointF &at) const;
    QList<QGraphicsItem *> scriptShapes(QGraphicsScene *in) const;
    QList<vq::GraphicsWebViewOpt *> printedViews() const;

    // Holds the folder in which the title file lies. cleanup() removes it last, after the title
    // that works on the file is deleted.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    vq::MainWindow *window = nullptr;
    // Owned by the test; vq::openTitle points to the same object and is cleared before it is
    // deleted.
    vq::VarnelFile *title = nullptr;
    QGraphicsView *view = nullptr;
    // Not deleted by itself: it goes with view, and the pointer is cleared along with it.
    vq::VarnelScene *scene = nullptr;
};

void TstScriptTools::init()
{
    dir.reset(new vqtest::TempTitleDir);
    window = vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(QString());
    // The main window is one for the whole run, so a tool picked by the test before would still be
    // selected here.
    window->graphicsToolBarObj->selectTool(0);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Kreslení skriptem");
    doc.width = 400;
    doc.height = 300;
    doc.styles = QStringLiteral("body { margin: 0; }");
    {
        // The inner block destroys this first object before the command line tool changes the
        // file, and before the title is opened again below.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // The id is changed in the file from outside, so the title has to be opened after this. The
    // check of activePageId() proves that the new id was read.
    QVERIFY(vqtest::sqliteCli(dir->titlePath(), QStringLiteral("update pages set id = 1;")).ok);
    title = new vq::VarnelFile(dir->titlePath());
    vq::openTitle = title;
    QCOMPARE(title->activePageId(), page);

    view = new QGraphicsView;
    // The page of 400 by 300 is smaller than the view and would be centred in it by default.
    // Aligned to the top left, the page's origin lies at the corner of the viewport.
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->resize(520, 420);
    view->move(0, 0);
    scene = new vq::VarnelScene(view, 400, 300, nullptr, nullptr, 0, QString(), 50);
    view->setScene(scene);
    view->show();
    // The pointer tests place the real pointer over this view and map its position back to the
    // page, so the window has to be on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
    window->setPageScene(scene);
    // A static list, so entries of an earlier test would still be in it and upset the tests that
    // count its size.
    vq::ScriptFunc::printedTexts.clear();
}

void TstScriptTools::cleanup()
{
    window->graphicsToolBarObj->selectTool(0);
    // Takes the fake recogniser out again, so that a later test cannot reach it without asking for
    // it.
    vq::setOcrRecognizer(nullptr);
    vq::ScriptFunc::printedTexts.clear();
    // The window lets go of the scene before the scene is deleted with its view; the other way
    // round it would hold a dangling pointer for a moment.
    window->setPageScene(nullptr);
    // The view owns the scene it was made for.
    delete view;
    view = nullptr;
    scene = nullptr;
    // Cleared before the delete, so that the global never points to a title that is gone.
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

void TstScriptTools::run(const QString &script)
{
    vq::ScriptHost host(1);
    host.run(script);
}

QString TstScriptTools::probe(const QString &expression)
{
    vq::ScriptHost host(1);
    // run() gives no value back, so the expression is evaluated directly in the host's main frame,
    // where the object "q" is to be found.
    return host.page()->mainFrame()->evaluateJavaScript(expression).toString();
}

// The state of the tool bars and options that scripts change.
QString TstScriptTools::state(const QString &what) const
{
    vq::ColPalToolBarMainWindow *palette = window->colPalToolBarObj;
    if (what == QLatin1String("tool")) {
        // The number and the button are read separately: "3 checked" means that the tool is
        // current and that its button in the tool bar shows it.
        const int tool = window->graphicsToolBarObj->tool();
        QAction *action = window->graphicsToolBarObj->toolAction(tool);
        return QStringLiteral("%1 %2").arg(tool).arg(action && action->isChecked() ? "checked" : "unchecked");
    }
    // HexArgb puts the alpha first, as the scripts write it: a half transparent red reads
    // "#80ff0000".
    if (what == QLatin1String("pen"))
        return palette->penColor().name(QColor::HexArgb);
    if (what == QLatin1String("brush"))
        return palette->brushColor().name(QColor::HexArgb);
    if (what == QLatin1String("width"))
        return QString::number(palette->penWidthSlider()->value());
    if (what == QLatin1String("options"))
        return QStringLiteral("%1 %2").arg(vq::MainWindow::measureAction()->isChecked())
            .arg(vq::MainWindow::snapToPointsAction()->isChecked());
    // Matches no expected value, so a test row with a mistyped name fails instead of passing
    // unnoticed.
    return QStringLiteral("?");
}

QColor TstScriptTools::inkAt(const QPointF &at) const
{
    // Asks for the layer under an empty name, the same value that init() sets as the current
    // login. Strokes drawn under the login "zak" are not looked for here.
    const vq::FreeHandLayer *layer = scene->findLayer(QString());
    const vq::FreeHandPageDrawing *drawing = layer ? layer->drawing(page) : nullptr;
    // A layer or a drawing that does not exist yet means that nothing was drawn, which counts as
    // transparent and not as an error.
    if (!drawing)
        return QColor(Qt::transparent);
    const int x = int(std::floor(at.x()));
    const int y = int(std::floor(at.y()));
    // Tiles are 256 pixels square. Floor instead of integer division keeps points left of or above
    // the origin right: x = -1 gives column -1 and pixel 255, and x = 300 gives column 1 and pixel
    // 44.
    const int column = int(std::floor(x / 256.0));
    const int row = int(std::floor(y / 256.0));
    const vq::FreeHandTile *tile = drawing->tileOf(column, row);
    // A tile stays in the drawing after it is hidden; hiddenSince is -1 for a shown one. Without
    // this test, erased ink could still be read from the old tile.
    if (!tile || tile->hiddenSince != -1)
        return QColor(Qt::transparent);
    return tile->image.pixelColor(x - 256 * column, y - 256 * row);
}

// The shapes of page scripts: plain items at z 907.
QList<QGraphicsItem *> TstScriptTools::scriptShapes(QGraphicsScene *in) const
{
    QList<QGraphicsItem *> found;
    // Printed texts lie at z 907 as well, so the height alone does not tell a shape from a text;
    // the cast leaves the texts out.
    for (QGraphicsItem *item : in->items())
        if (item->zValue() == 907 && !dynamic_cast<vq::GraphicsWebViewOpt *>(item))
            found << item;
    return found;
}

QList<vq::GraphicsWebViewOpt *> TstScriptTools::printedViews() const
{
    QList<vq::GraphicsWebViewOpt *> found;
    // Finds hidden texts too, since it goes through the whole scene. ScriptFunc::printedTexts is
    // the shorter list, of the texts still waiting for q.hidePrintedText().
    for (QGraphicsItem *item : scene->items())
        if (auto *printed = dynamic_cast<vq::GraphicsWebViewOpt *>(item))
            found << printed;
    return found;
}

// --- tools, colours, pen width and options

void TstScriptTools::toolsAndColours_data()
{
    QTest::addColumn<QString>("script");
    // Either a name that state() knows or "js:" and an expression that probe() evaluates after the
    // script.
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free hand") << "q.setTool(3);" << "tool" << "3 checked";
    QTest::newRow("curve") << "q.setTool(17);" << "tool" << "17 checked";
    // 5 is a tool and is taken; 18 and -1 lie on the two sides of the range and must leave 5
    // selected.
    QTest::newRow("a number of no tool changes nothing") << "q.setTool(5); q.setTool(18); q.setTool(-1);" << "tool"
                                                         << "5 checked";
    QTest::newRow("pen with alpha first") << "q.setFgCol('#80FF0000');" << "pen" << "#80ff0000";
    QTest::newRow("pen by name") << "q.setFgCol('blue');" << "pen" << "#ff0000ff";
    QTest::newRow("a text of no colour keeps the pen") << "q.setFgCol('#80FF0000'); q.setFgCol('nic');" << "pen"
                                                       << "#80ff0000";
    // The highlighter replaces the alpha of the colour: opaque blue is asked for and 0x70, that is
    // 112 of 255, is kept. The highlighter row of freeHand_data() expects the same 112 in the
    // drawing.
    QTest::newRow("highlighter pen is translucent") << "q.setTool(10); q.setFgCol('#ff0000ff');" << "pen"
                                                    << "#700000ff";
    QTest::newRow("fill colour") << "q.setBgCol('#4000ff00');" << "brush" << "#4000ff00";
    QTest::newRow("fill colour by name") << "q.setBgCol('yellow');" << "brush" << "#ffffff00";
    QTest::newRow("pen width") << "q.setPenWidth(7);" << "width" << "7";
    // 500 ends at the upper limit 22, and -3 in the next row at the lower limit 1.
    QTest::newRow("pen width clamped high") << "q.setPenWidth(500);" << "width" << "22";
    QTest::newRow("pen width clamped low") << "q.setPenWidth(-3);" << "width" << "1";
    QTest::newRow("measure and snap on") << "q.setMeasure(true); q.setSnapToPoints(true);" << "options" << "1 1";
    // Both options are turned on first, so that "0 0" shows the effect of the calls with false and
    // not just the state before.
    QTest::newRow("measure and snap off") << "q.setMeasure(true); q.setSnapToPoints(true); q.setMeasure(false);"
                                             " q.setSnapToPoints(false);"
                                          << "options" << "0 0";
    // The getter drops the alpha: "#80FF0000" goes in and "#ff0000" comes out. The value is stored
    // with q.set in one host and read with q.get in another.
    QTest::newRow("pen read without alpha") << "q.setFgCol('#80FF0000'); q.set('fg', q.getFgCol());"
                                            << "js:q.get('fg')" << "#ff0000";
    QTest::newRow("fill read without alpha") << "q.setBgCol('#8000FF00'); q.set('bg', q.getBgCol());"
                                             << "js:q.get('bg')" << "#00ff00";
}

void TstScriptTools::toolsAndColours()
{
    QFETCH(QString, script);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    run(script);
    // mid(3) cuts off the "js:" and leaves the expression.
    const QString seen = what.startsWith(QLatin1String("js:")) ? probe(what.mid(3)) : state(what);
    QCOMPARE(seen, expected);
}

// As a click on the fill tool's button: its warning, until the user asks
// not to see it again.
void TstScriptTools::fillToolWarnsOnce()
{
    // The flag belongs to the shared preferences, so its value is kept here and put back at the
    // end. It has to be off for the warning to appear at all.
    const bool wasSet = vq::prefs.flag(vq::PrefFlag::suppressWarningToolFill);
    vq::prefs.setFlag(vq::PrefFlag::suppressWarningToolFill, false);
    vqtest::ModalAnswerer answers;
    // One answer is queued because one box is expected: the second choice of the tool must not ask
    // again.
    answers.push(QMessageBox::Ok, true);
    run(QStringLiteral("q.setTool(7);"));
    QCOMPARE(state(QStringLiteral("tool")), QStringLiteral("7 checked"));
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY(answers.sawText(QStringLiteral("Pozor! Vybarvení objektů cizích uživatelů nebude uloženo.")));
    // Tool 0 comes first so that the fill tool is really chosen anew. The count of boxes stays at
    // 1 although tool 7 was set twice.
    run(QStringLiteral("q.setTool(0); q.setTool(7);"));
    QCOMPARE(answers.shown().size(), 1);
    vq::prefs.setFlag(vq::PrefFlag::suppressWarningToolFill, wasSet);
}

// The shade a script asks for shows only while the shade option is on.
void TstScriptTools::shadeWaitsForItsAction()
{
    QAction *useShade = window->formAction("actionUseShade");
    QVERIFY(useShade);
    useShade->setChecked(false);
    // The shade is recognised by what it is in the scene: a visible rectangle item at z 999. A
    // hidden one does not count.
    const auto shadeShown = [this]() {
        for (QGraphicsItem *item : scene->items())
            if (item->zValue() == 999 && item->isVisible() && qgraphicsitem_cast<QGraphicsRectItem *>(item))
                return true;
        return false;
    };
    // Asked for while the option is off. Nothing may show yet, but the request must be remembered,
    // because the script is not run again after the option is turned on.
    run(QStringLiteral("q.showShade(100);"));
    QVERIFY(!shadeShown());
    // trigger() does what a click does: it toggles the action and emits triggered(), which
    // setChecked() does not.
    useShade->trigger();
    QVERIFY(useShade->isChecked());
    QVERIFY(shadeShown());
    run(QStringLiteral("q.hideShade();"));
    QVERIFY(!shadeShown());
    useShade->setChecked(false);
}

// --- free hand

void TstScriptTools::freeHand_data()
{
    QTest::addColumn<QString>("script");
    // The expected growth of the scene's undo counter; -1 leaves it unchecked.
    QTest::addColumn<int>("steps");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QColor>("ink");
    // The first segment starts at 10,10 and goes 50 to the right, so it ends at 60,10, where the
    // second one starts: one stroke, one undo step. The point 60,35 lies halfway down the second
    // segment, 25 below its start.
    QTest::newRow("chained segments are one stroke")
        << "q.drawFreeHand(10, 10, 50, 0, '#ff0000ff', 4); q.drawFreeHand(60, 10, 0, 50, '#ff0000ff', 4);" << 1
        << QPointF(60, 35) << QColor(0, 0, 255);
    // The second segment starts at 100,100 and not at 60,10, where the first one ended, so there
    // are two strokes and two undo steps.
    QTest::newRow("a segment elsewhere starts another stroke")
        << "q.drawFreeHand(10, 10, 50, 0, 'blue', 4); q.drawFreeHand(100, 100, 20, 0, 'blue', 4);" << 2
        << QPointF(110, 100) << QColor(0, 0, 255);
    QTest::newRow("a segment of no length draws nothing") << "q.drawFreeHand(30, 30, 0, 0, 'blue', 9);" << -1
                                                          << QPointF(30, 30) << QColor(Qt::transparent);
    // The script asks for magenta, yet yellow with the alpha 112 is expected: the last argument,
    // true, picks the highlighter, which has a colour of its own.
    QTest::newRow("the highlighter ignores the colour")
        << "q.drawFreeHand(10, 50, 100, 0, '#ffff00ff', 6, true);" << 1 << QPointF(50, 50)
        << QColor(255, 255, 0, 112);
    // The eraser is 12 wide and set right on the stroke, but its length is 0. The red has to stay,
    // and the one step counted is that of the stroke.
    QTest::newRow("an eraser call of no length erases nothing")
        << "q.drawFreeHand(10, 90, 100, 0, 'red', 4); q.eraseFreeHand(50, 90, 0, 0, 12);" << 1 << QPointF(50, 90)
        << QColor(255, 0, 0);
    // The eraser goes from 40 to 60 along the stroke, so the ink at 50,80 is gone. The stroke and
    // the erasing are a step each.
    QTest::newRow("erasing a stroke") << "q.drawFreeHand(10, 80, 100, 0, 'red', 4); q.eraseFreeHand(40, 80, 20, 0, 12);"
                                      << 2 << QPointF(50, 80) << QColor(Qt::transparent);
}

void TstScriptTools::freeHand()
{
    QFETCH(QString, script);
    QFETCH(int, steps);
    QFETCH(QPointF, at);
    QFETCH(QColor, ink);
    // Compared as a difference, so the test does not depend on where the counter starts.
    const int before = scene->freeHandUndoCount;
    run(script);
    if (steps >= 0)
        QCOMPARE(scene->freeHandUndoCount - before, steps);
    // The layer keeps premultiplied pixels: a channel may be one or two off.
    const QColor seen = inkAt(at);
    QVERIFY2(qAbs(seen.red() - ink.red()) <= 2 && qAbs(seen.green() - ink.green()) <= 2
                 && qAbs(seen.blue() - ink.blue()) <= 2 && qAbs(seen.alpha() - ink.alpha()) <= 2,
             qPrintable(seen.name(QColor::HexArgb)));
}

void TstScriptTools::clearFreeHandMarker_data()
{
    // The login that draws the stroke: empty for the current user that init() sets, "-" for no
    // stroke at all.
    QTest::addColumn<QString>("drawer");
    QTest::addColumn<int>("markers");
    QTest::newRow("own strokes") << "" << 1;
    QTest::newRow("only another user's strokes") << "zak" << 0;
    QTest::newRow("no strokes") << "-" << 0;
}

// clearFreeHand is one undo step of the current user's drawing, none when
// there is nothing of the user's to clear.
void TstScriptTools::clearFreeHandMarker()
{
    QFETCH(QString, drawer);
    QFETCH(int, markers);
    if (drawer != QLatin1String("-")) {
        window->setCurrentUserLogin(drawer);
        run(QStringLiteral("q.drawFreeHand(10, 10, 100, 0, 'red', 4);"));
        // Ends the stroke while its author is still the current user, so that it is not left open
        // when the login changes and the steps are counted.
        scene->finishStroke(page);
        window->setCurrentUserLogin(QString());
    }
    // Taken after the drawing, so that the difference below holds what q.clearFreeHand() adds and
    // nothing of the stroke itself.
    const int before = freeHandMarkers();
    QVERIFY(before >= 0);
    run(QStringLiteral("q.clearFreeHand();"));
    QCOMPARE(freeHandMarkers() - before, markers);
    // Holds for the row "zak" too: that stroke is not cleared, but inkAt() looks in the layer
    // under the empty name, where it never was.
    QCOMPARE(inkAt(QPointF(50, 10)).alpha(), 0);
}

// --- shapes

void TstScriptTools::shapes_data()
{
    QTest::addColumn<QString>("script");
    // Empty when the page must stay without a shape; otherwise the description that shapes() puts
    // together from the item.
    QTest::addColumn<QString>("expected");
    // The third and fourth numbers are distances and not an end point: 100 and 200 give an end at
    // x = 300. In the next row -50 and -20 lead back to 50,80.
    QTest::newRow("line on the page") << "q.drawLine(100, 100, 200, 0, '#FFFF0000', 5, false);"
                                      << "line 100,100 300,100 #ffff0000 5";
    QTest::newRow("line backwards") << "q.drawLine(100, 100, -50, -20, 'blue', 1, false);"
                                    << "line 100,100 50,80 #ff0000ff 1";
    // No detail window is open in this test, so a shape meant for one is drawn nowhere, and above
    // all not on the page.
    QTest::newRow("line without detWin aims at the detail window") << "q.drawLine(100, 100, 200, 0, 'red', 5);"
                                                                   << "";
    // A rectangle becomes a picture as large as itself, which is why its size has limits that the
    // line and the ellipse rows do not test.
    QTest::newRow("rectangle on the page")
        << "q.drawRect(10, 10, 60, 40, '#FF0000FF', '#FF00FF00', 0, 4, false);" << "pixmap 10,10 60x40";
    QTest::newRow("rectangle without detWin") << "q.drawRect(10, 10, 60, 40, 'blue', 'green', 0, 4);" << "";
    QTest::newRow("rectangle of no width") << "q.drawRect(10, 10, 0, 40, 'blue', 'green', 0, 4, false);" << "";
    QTest::newRow("rectangle of negative height") << "q.drawRect(10, 10, 5, -4, 'blue', 'green', 0, 4, false);"
                                                  << "";
    // This row and the next go over one limit each, 6400 for the width and 4800 for the height,
    // and keep the other side at 10.
    QTest::newRow("rectangle wider than any picture")
        << "q.drawRect(0, 0, 6401, 10, 'blue', 'green', 0, 1, false);" << "";
    QTest::newRow("rectangle higher than any picture")
        << "q.drawRect(0, 0, 10, 4801, 'blue', 'green', 0, 1, false);" << "";
    // Each side still fits an int of 32 bits, whose largest value is 2147483647, but the sum of
    // the two, 4000000000, and their product do not. The size has to be refused before such
    // arithmetic can wrap round to something small.
    QTest::newRow("rectangle of a huge size") << "q.drawRect(0, 0, 2000000000, 2000000000, 'blue', 'green', 0, 1, false);"
                                              << "";
    // Outline and fill are given separately, and the fill keeps its alpha of 0x80.
    QTest::newRow("ellipse on the page") << "q.drawEllipse(20, 30, 80, 40, 'red', '#8000ff00', 3, false);"
                                         << "ellipse 20,30 80x40 #ffff0000 3 #8000ff00";
    QTest::newRow("ellipse without detWin") << "q.drawEllipse(20, 30, 80, 40, 'red', 'green', 3);" << "";
}

void TstScriptTools::shapes()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    run(script);
    const QList<QGraphicsItem *> shapes = scriptShapes(scene);
    if (expected.isEmpty()) {
        QCOMPARE(shapes.size(), 0);
        return;
    }
    QCOMPARE(shapes.size(), 1);
    QGraphicsItem *shape = shapes.first();
    // Plain shapes: neither selectable nor movable.
    QCOMPARE(int(shape->flags()), 0);
    QString seen;
    // The cast goes by the type of the item, so one branch at most applies. An item of another
    // kind leaves seen empty and fails the comparison.
    if (auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(shape)) {
        seen = QStringLiteral("line %1,%2 %3,%4 %5 %6")
                   .arg(line->line().x1()).arg(line->line().y1()).arg(line->line().x2()).arg(line->line().y2())
                   .arg(line->pen().color().name(QColor::HexArgb)).arg(line->pen().width());
    } else if (auto *picture = qgraphicsitem_cast<QGraphicsPixmapItem *>(shape)) {
        // The picture carries its place in the position of the item, while the line and the
        // ellipse have theirs in their own geometry.
        seen = QStringLiteral("pixmap %1,%2 %3x%4")
                   .arg(picture->pos().x()).arg(picture->pos().y())
                   .arg(picture->pixmap().width()).arg(picture->pixmap().height());
    } else if (auto *ellipse = qgraphicsitem_cast<QGraphicsEllipseItem *>(shape)) {
        seen = QStringLiteral("ellipse %1,%2 %3x%4 %5 %6 %7")
                   .arg(ellipse->rect().x()).arg(ellipse->rect().y())
                   .arg(ellipse->rect().width()).arg(ellipse->rect().height())
                   .arg(ellipse->pen().color().name(QColor::HexArgb)).arg(ellipse->pen().width())
                   .arg(ellipse->brush().color().name(QColor::HexArgb));
    }
    QCOMPARE(seen, expected);
}

// The rectangle's picture: filled, and of its border only the inner half.
void TstScriptTools::rectanglePicture()
{
    // The border is 4 wide and runs along the edge of the picture, so 2 pixels of it fall inside:
    // columns 0 and 1 are blue and column 3 is green. On the right 59 is blue and 56 green, and 39
    // is the bottom row.
    run(QStringLiteral("q.drawRect(10, 10, 60, 40, '#FF0000FF', '#FF00FF00', 0, 4, false);"));
    const QList<QGraphicsItem *> shapes = scriptShapes(scene);
    QCOMPARE(shapes.size(), 1);
    auto *item = qgraphicsitem_cast<QGraphicsPixmapItem *>(shapes.first());
    QVERIFY(item);
    const QImage picture = item->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(QColor(picture.pixel(30, 20)).name(), QStringLiteral("#00ff00"));
    QCOMPARE(QColor(picture.pixel(0, 20)).name(), QStringLiteral("#0000ff"));
    QCOMPARE(QColor(picture.pixel(1, 20)).name(), QStringLiteral("#0000ff"));
    QCOMPARE(QColor(picture.pixel(59, 20)).name(), QStringLiteral("#0000ff"));
    QCOMPARE(QColor(picture.pixel(30, 39)).name(), QStringLiteral("#0000ff"));
    QCOMPARE(QColor(picture.pixel(3, 20)).name(), QStringLiteral("#00ff00"));
    QCOMPARE(QColor(picture.pixel(56, 20)).name(), QStringLiteral("#00ff00"));
    // Read on its own, because QColor made from a pixel value ignores the alpha; the colour checks
    // above would pass for a transparent pixel too.
    QCOMPARE(qAlpha(picture.pixel(0, 0)), 255);
}

void TstScriptTools::shapesInTheDetailWindow()
{
    // Made on the stack and shown by a view that does not own it, so the scene outlives the window
    // and can still be compared after the window is deleted.
    QGraphicsScene detailScene;
    auto *detail = new QWidget;
    auto *layout = new QVBoxLayout(detail);
    layout->addWidget(new QGraphicsView(&detailScene));
    window->registerItemDetailWindow(detail);
    QCOMPARE(window->lastDetailScene(), &detailScene);
    run(QStringLiteral("q.drawLine(100, 100, 200, 0, 'red', 5); q.drawRect(0, 0, 10, 10, 'red', 'red', 0, 1);"
                       " q.drawEllipse(0, 0, 10, 10, 'red', 'red', 1); q.drawLine(1, 1, 2, 2, 'red', 1, false);"));
    // The three calls without the last argument go to the detail window; the line with false goes
    // to the page although such a window is open.
    QCOMPARE(scriptShapes(&detailScene).size(), 3);
    QCOMPARE(scriptShapes(scene).size(), 1);
    delete detail;
    // The window must forget the scene as soon as its detail window is deleted, or the next script
    // would draw into a place nobody sees.
    QVERIFY(!window->lastDetailScene());
}

// --- printed texts

void TstScriptTools::printText_data()
{
    QTest::addColumn<QString>("script");
    // A piece of the HTML that the printed page has to contain, with the style as it is finally
    // written out.
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("shown");
    // The quote is dropped from the family and the rest is written in small letters, so it cannot
    // end the style attribute early; serif is a generic family and stays without quotes. The alpha
    // 0x80 is 128, and 128 / 255 gives 0.501961.
    QTest::newRow("escaped, quotes out of the family")
        << "q.printText(50, 50, 100, '<b>x</b> a long text', '#80FF0000', 12, 'Ser\"if', false);"
        << "font-family:serif; font-size:12pt; color:rgba(255,0,0,0.501961);;" << "<b>x</b> a long text";
    QTest::newRow("centred")
        << "q.printText(50, 50, 100, 'a & b', 'blue', 10, 'sans', false, true);"
        << "font-family:'sans'; font-size:10pt; color:rgba(0,0,255,1);;" << "a & b";
    // An unreadable colour prints in opaque black here, whereas q.setFgCol keeps the pen it had.
    QTest::newRow("a colour of nothing") << "q.printText(50, 50, 100, 'x', 'nic', 8, 'Arial', false);"
                                         << "font-family:'Arial'; font-size:8pt; color:rgba(0,0,0,1);;" << "x";
    // The names of the list are handled one by one: a name with a blank and brackets is quoted,
    // while sans-serif has to stay bare to keep its meaning in CSS.
    QTest::newRow("a list: names as CSS strings, generic family kept")
        << "q.printText(50, 50, 100, 'x', 'black', 8, 'C059 [urw], sans-serif', false);"
        << "font-family:'C059 [urw]', sans-serif; font-size:8pt; color:rgba(0,0,0,1);;" << "x";
}

void TstScriptTools::printText()
{
    QFETCH(QString, script);
    QFETCH(QString, style);
    QFETCH(QString, shown);
    run(script);
    QCOMPARE(vq::ScriptFunc::printedTexts.size(), 1);
    auto *printed = qobject_cast<vq::GraphicsWebViewOpt *>(vq::ScriptFunc::printedTexts.first().data());
    QVERIFY(printed);
    QCOMPARE(printed->scene(), static_cast<QGraphicsScene *>(scene));
    // The scripts ask for 50,50, and the item lies 4 pixels further up and to the left.
    QCOMPARE(printed->pos(), QPointF(46, 46));
    QCOMPARE(printed->zValue(), 907.0);
    // The text is no item of the page to be dragged or typed into; it must not take part in
    // moving, focus or hover.
    QVERIFY(!(printed->flags() & (QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsFocusable
                                  | QGraphicsItem::ItemSendsGeometryChanges)));
    QVERIFY(!printed->acceptHoverEvents());
    // The view's own background is clear, so the page shows through around the letters.
    QCOMPARE(printed->palette().brush(QPalette::Inactive, QPalette::Base).color().alpha(), 0);
    QWebFrame *frame = printed->page()->mainFrame();
    // The page of the text is loaded by the event loop, so its contents are waited for before the
    // HTML is looked at.
    VQ_WAIT_VERIFY(frame->toPlainText().trimmed() == shown, frame->toPlainText());
    QVERIFY2(frame->toHtml().contains(style), qPrintable(frame->toHtml()));
    // The tags in the first row were shown as text; had they been taken for markup, a b element
    // would be found here.
    QCOMPARE(frame->findAllElements(QStringLiteral("b")).count(), 0);
    // Centring is expected exactly in the row whose script ends with true as its last argument.
    QCOMPARE(frame->findFirstElement(QStringLiteral("div")).attribute(QStringLiteral("style")).contains(
                 QLatin1String("text-align:center")),
             script.endsWith(QLatin1String("true);")));
    // The title's style sheet is the page's.
    const QString sheet = printed->page()->settings()->userStyleSheetUrl().toString();
    QVERIFY(sheet.startsWith(QLatin1String("data:text/css;charset=utf-8;base64,")));
    // The part after the comma is Base64 of UTF-8 text. It is decoded and compared with the whole
    // style sheet of the title, so nothing may be added or lost on the way.
    QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(sheet.section(QLatin1Char(','), 1).toLatin1())),
             title->styles());
}

// A printed text brings no script to life and fetches nothing from outside
// the title.
void TstScriptTools::printedTextIsShutOff()
{
    // Just a path outside the title's folder. The file need not exist, because the network manager
    // below is asked about the address and loads nothing.
    const QString outside = QDir::temp().absoluteFilePath(QStringLiteral("vq-printed-outside.png"));
    run(QStringLiteral("q.printText(10, 10, 200, '<img src=\"file://%1\"><script>q.set(\"ran\", 1)</script>',"
                       " 'red', 10, 'sans', false);")
            .arg(outside));
    QCOMPARE(vq::ScriptFunc::printedTexts.size(), 1);
    auto *printed = qobject_cast<vq::GraphicsWebViewOpt *>(vq::ScriptFunc::printedTexts.first().data());
    QVERIFY(printed);
    QWebPage *webPage = printed->page();
    // The wait ends when the tag is there as text, so the checks after it look at the finished
    // page and not at an empty one.
    VQ_WAIT_VERIFY(webPage->mainFrame()->toPlainText().contains(QLatin1String("<img")),
                   webPage->mainFrame()->toPlainText());
    QCOMPARE(webPage->mainFrame()->findAllElements(QStringLiteral("img")).count(), 0);
    QVERIFY(!webPage->settings()->testAttribute(QWebSettings::JavascriptEnabled));
    QVERIFY(!webPage->settings()->testAttribute(QWebSettings::PluginsEnabled));
    auto *manager = qobject_cast<vq::ConfinedNetworkAccessManager *>(webPage->networkAccessManager());
    QVERIFY(manager);
    // The rules are asked directly: the web and a file outside are refused, and a file in the
    // title's own images is allowed, which shows that the manager does not simply refuse
    // everything.
    QVERIFY(!manager->allows(QNetworkAccessManager::GetOperation, QUrl(QStringLiteral("http://127.0.0.1/x.css"))));
    QVERIFY(!manager->allows(QNetworkAccessManager::GetOperation, QUrl::fromLocalFile(outside)));
    QVERIFY(manager->allows(QNetworkAccessManager::GetOperation,
                            QUrl::fromLocalFile(QDir(dir->path()).absoluteFilePath(QStringLiteral("images/a.png")))));
    // The script in the text would have stored "ran"; reading it gives nothing, so it did not run.
    QCOMPARE(probe(QStringLiteral("q.get('ran')")), QString());
}

// Where a text goes: the default is the detail window opened last; none
// open, or a scene of two views, prints nothing.
void TstScriptTools::printedTextTargets()
{
    // Both calls leave the last argument out, with and without a font, and no detail window is
    // open. The text must appear neither in the list nor on the page.
    run(QStringLiteral("q.printText(50, 50, 100, 'x', 'red', 12); q.printText(50, 50, 100, 'x', 'red', 12, 'sans');"));
    QVERIFY(vq::ScriptFunc::printedTexts.isEmpty());
    QVERIFY(printedViews().isEmpty());

    QGraphicsScene detailScene;
    auto *detail = new QWidget;
    auto *layout = new QVBoxLayout(detail);
    layout->addWidget(new QGraphicsView(&detailScene));
    window->registerItemDetailWindow(detail);
    run(QStringLiteral("q.printText(5, 5, 100, 'x', 'red', 12);"));
    QCOMPARE(vq::ScriptFunc::printedTexts.size(), 1);
    QCOMPARE(vq::ScriptFunc::printedTexts.first()->scene(), &detailScene);
    // The view goes with its window's scene, and leaves the list.
    delete detail;
    detailScene.clear();
    // The entry is still in the list but has become null by itself, since the item was deleted
    // with the contents of its scene. The next q.hidePrintedText() has to cope with that and drop
    // it.
    QVERIFY(!vq::ScriptFunc::printedTexts.first());
    run(QStringLiteral("q.hidePrintedText();"));
    QVERIFY(vq::ScriptFunc::printedTexts.isEmpty());

    // A second view on the page's scene leaves it open which one the text is meant for. The view
    // lives on the stack and is gone when the test returns.
    QGraphicsView second(scene);
    run(QStringLiteral("q.printText(5, 5, 100, 'x', 'red', 12, 'sans', false);"));
    QVERIFY(vq::ScriptFunc::printedTexts.isEmpty());
}

void TstScriptTools::printedTextOfAnySize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("fontSize");
    // Near the largest int of 32 bits, 2147483647: the number itself fits, but doubling it would
    // overflow.
    QTest::newRow("huge width") << 2000000000 << 12;
    QTest::newRow("negative width") << -50 << 12;
    QTest::newRow("no width") << 0 << 12;
    QTest::newRow("huge font") << 100 << 2000000000;
    QTest::newRow("negative font") << 100 << -7;
}

// Whatever sizes a script gives, the text is printed and painted.
void TstScriptTools::printedTextOfAnySize()
{
    QFETCH(int, width);
    QFETCH(int, fontSize);
    run(QStringLiteral("q.printText(20, 20, %1, 'a long text of words', 'red', %2, 'sans', false);")
            .arg(width)
            .arg(fontSize));
    QCOMPARE(vq::ScriptFunc::printedTexts.size(), 1);
    auto *printed = qobject_cast<vq::GraphicsWebViewOpt *>(vq::ScriptFunc::printedTexts.first().data());
    QVERIFY(printed);
    VQ_WAIT_VERIFY(printed->page()->mainFrame()->toPlainText().contains(QLatin1String("words")),
                   printed->page()->mainFrame()->toPlainText());
    // Painting into a picture runs the text's drawing code at once with these sizes. The pixels
    // are not compared; what counts is that the painting ends and the text is still visible.
    QImage shot(view->viewport()->size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    QPainter painter(&shot);
    view->render(&painter);
    painter.end();
    QVERIFY(printed->isVisible());
}

void TstScriptTools::hidePrintedText()
{
    run(QStringLiteral("q.printText(50, 50, 100, 'a', 'red', 12, 'sans', false);"
                       " q.printText(50, 80, 100, 'b', 'red', 12, 'sans', false);"));
    // The pointers are kept over the next script and used after it, which works because hiding
    // leaves the items in the scene.
    QList<vq::GraphicsWebViewOpt *> views = printedViews();
    QCOMPARE(views.size(), 2);
    run(QStringLiteral("q.hidePrintedText();"));
    for (vq::GraphicsWebViewOpt *printed : views)
        QVERIFY(!printed->isVisible());
    QVERIFY(vq::ScriptFunc::printedTexts.isEmpty());
    // The second call does nothing; a text printed after it waits for the next.
    run(QStringLiteral("q.hidePrintedText(); q.printText(50, 110, 100, 'c', 'red', 12, 'sans', false);"));
    // The two hidden texts are still in the scene and the new one makes three, while the list
    // holds the new one alone.
    QCOMPARE(printedViews().size(), 3);
    QCOMPARE(vq::ScriptFunc::printedTexts.size(), 1);
    QVERIFY(vq::ScriptFunc::printedTexts.first()->isVisible());
    run(QStringLiteral("q.hidePrintedText();"));
    QCOMPARE(printedViews().size(), 3);
    for (vq::GraphicsWebViewOpt *printed : printedViews())
        QVERIFY(!printed->isVisible());
}

// --- the pointer

void TstScriptTools::pointerShape_data()
{
    QTest::addColumn<int>("ord");
    // Empty when the plain arrow is expected.
    QTest::addColumn<QString>("picture");
    // -1,-1 stands for the centre of the picture; 0,61 is an explicit point near the lower left,
    // used for the two drawing tools.
    QTest::addColumn<QPoint>("hotSpot");
    QTest::newRow("free hand") << 3 << ":/graphicstoolbox/resources/images/freehand.png" << QPoint(0, 61);
    QTest::newRow("highlighter") << 10 << ":/graphicstoolbox/resources/images/highlighter.png" << QPoint(0, 61);
    QTest::newRow("rectangle at its centre") << 1 << ":/graphicstoolbox/resources/images/rect.png" << QPoint(-1, -1);
    QTest::newRow("fill") << 7 << ":/editimage/resources/images/color_fill.png" << QPoint(-1, -1);
    QTest::newRow("region snapshot") << 16 << ":/general/resources/images/image.png" << QPoint(-1, -1);
    QTest::newRow("curve") << 17 << ":/graphicstoolbox/resources/images/spline.png" << QPoint(-1, -1);
    QTest::newRow("select restores") << 0 << "" << QPoint();
    QTest::newRow("no tool 11") << 11 << "" << QPoint();
    QTest::newRow("OCR area has no picture") << 12 << "" << QPoint();
    QTest::newRow("text field has no picture") << 15 << "" << QPoint();
    QTest::newRow("above the tools") << 18 << "" << QPoint();
    QTest::newRow("negative") << -4 << "" << QPoint();
}

void TstScriptTools::pointerShape()
{
    QFETCH(int, ord);
    QFETCH(QString, picture);
    QFETCH(QPoint, hotSpot);
    // From another pointer first, so that restoring is seen.
    run(QStringLiteral("q.setCursor(5); q.setCursor(%1);").arg(ord));
    if (picture.isEmpty()) {
        QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
        return;
    }
    const QCursor cursor = view->cursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    const QPixmap expected(picture);
    // Without this a wrong resource path could go unnoticed, as two empty pictures would compare
    // equal.
    QVERIFY(!expected.isNull());
    QCOMPARE(cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
             expected.toImage().convertToFormat(QImage::Format_ARGB32));
    // The centre is taken from a cursor that Qt makes of the same picture, so the rounding of odd
    // sizes is Qt's in both cases.
    const QPoint centre = QCursor(expected).hotSpot();
    QCOMPARE(cursor.hotSpot(), hotSpot == QPoint(-1, -1) ? centre : hotSpot);
}

void TstScriptTools::pointerPosition_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("point");
    QTest::newRow("page at its size") << 1.0 << QPoint(300, 200);
    QTest::newRow("page zoomed in") << 2.0 << QPoint(120, 90);
    // 301 and 199 become 225.75 and 149.25 in the view, but the pointer stands on whole pixels.
    // From 149 the way back gives 198.67, which may be read as 198; hence the tolerance of one.
    QTest::newRow("page zoomed out, odd point") << 0.75 << QPoint(301, 199);
}

void TstScriptTools::pointerPosition()
{
    QFETCH(double, zoom);
    QFETCH(QPoint, point);
    // The points are given in the page's coordinates: at zoom 2 the point 120,90 lies at 240,180
    // in the view, and reading has to lead back to 120,90.
    view->setTransform(QTransform::fromScale(zoom, zoom));
    run(QStringLiteral("q.setCursorPos(%1, %2);").arg(point.x()).arg(point.y()));
    // Set in one host and read in another, so the position has to come from the real pointer and
    // not from something the first script remembered. Both numbers come in one string to need one
    // call.
    const QStringList read = probe(QStringLiteral("q.getCursorX() + ',' + q.getCursorY()")).split(QLatin1Char(','));
    QCOMPARE(read.size(), 2);
    // Up to the rounding of the view's transformation.
    QVERIFY2(qAbs(read.at(0).toInt() - point.x()) <= 1 && qAbs(read.at(1).toInt() - point.y()) <= 1,
             qPrintable(read.join(QLatin1Char(',')) + QStringLiteral(" at ")
                        + QString::number(QCursor::pos().x()) + QLatin1Char(',')
                        + QString::number(QCursor::pos().y())));
    view->resetTransform();
}

// --- the last recognised writing

void TstScriptTools::ocrCacheKey_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("whitelist");
    QTest::addColumn<QString>("key");
    QTest::newRow("plain") << "eng" << "0123456789" << "eng$0123456789";
    QTest::newRow("no whitelist") << "ces" << "" << "ces$";
    // A backslash goes before the dollar in the language, so that the first bare dollar is the
    // separator. Without it this row and the next would both give the key of "a" with "b$c".
    QTest::newRow("dollar in the language") << "a$b" << "c" << "a\\$b$c";
    QTest::newRow("dollar in the whitelist") << "a" << "b$c" << "a$b$c";
    // The backslash has to be doubled as well, or one at the end of the language would seem to
    // escape the separator after it. The whitelist comes last and needs no escaping.
    QTest::newRow("backslash in the language") << "a\\" << "$c" << "a\\\\$$c";
    QTest::newRow("escaped dollar in the language") << "a\\$" << "" << "a\\\\\\$$";
}

void TstScriptTools::ocrCacheKey()
{
    QFETCH(QString, language);
    QFETCH(QString, whitelist);
    QFETCH(QString, key);
    QCOMPARE(vq::ocrCacheKey(language, whitelist), key);
}

void TstScriptTools::lastOcrText_data()
{
    // False hands over a null picture, for which the fake recogniser fails.
    QTest::addColumn<bool>("handedOver");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QStringList>("calls");
    // The recogniser is asked even without a picture, but once: the empty answer is kept as well.
    QTest::newRow("nothing handed over yet, cached")
        << false << "q.getLastOCRText('eng'); q.getLastOCRText('eng');" << "" << QStringList{"eng||0"};
    QTest::newRow("same language and whitelist once")
        << true << "q.getLastOCRText('eng', 'ab'); q.getLastOCRText('eng', 'ab');" << "eng:ab"
        << QStringList{"eng|ab|0"};
    QTest::newRow("another whitelist runs again")
        << true << "q.getLastOCRText('eng', 'ab'); q.getLastOCRText('eng', 'cd');" << "eng:cd"
        << QStringList{"eng|ab|0", "eng|cd|0"};
    QTest::newRow("keys that a plain join would mix up")
        << true << "q.getLastOCRText('a$b', 'c'); q.getLastOCRText('a', 'b$c');" << "a:b$c"
        << QStringList{"a$b|c|0", "a|b$c|0"};
    // The numbers are the language "eng" with the ten digits as its whitelist, so the second call
    // finds the answer of the first.
    QTest::newRow("numbers") << true << "q.getLastOCRNumbers(); q.getLastOCRText('eng', '0123456789');"
                             << "eng:0123456789" << QStringList{"eng|0123456789|0"};
    QTest::newRow("a failure is cached") << true << "q.getLastOCRText('zadny'); q.getLastOCRText('zadny');" << ""
                                         << QStringList{"zadny||0"};
}

// Through a recogniser of the test's: what it is asked, how often, and what
// the script gets.
void TstScriptTools::lastOcrText()
{
    QFETCH(bool, handedOver);
    QFETCH(QString, script);
    QFETCH(QString, answers);
    QFETCH(QStringList, calls);
    vq::setOcrRecognizer(&fakeRecognizer);
    QImage writing(20, 20, QImage::Format_ARGB32);
    writing.fill(Qt::white);
    vq::setLastOcrImage(handedOver ? writing : QImage());
    recognitionCalls.clear();
    // The script is split before its last call: what comes first goes through run(), and the last
    // call is evaluated by probe() to get its value, with chopped(1) taking off the semicolon. The
    // two parts run in different hosts, so the cache has to outlive a host.
    const int last = script.lastIndexOf(QLatin1String("q."));
    run(script.left(last));
    const QString answer = probe(script.mid(last).chopped(1));
    // The fake pads its answer with blanks and a line end, so this also checks that the script
    // gets the text trimmed.
    QCOMPARE(answer, answers);
    QCOMPARE(recognitionCalls, calls);
    // The program's own counter has to agree with the calls the fake saw; answers from the cache
    // are not counted.
    QCOMPARE(vq::lastOcrRecognitions(), calls.size());
    // A new hand-over empties the cache.
    vq::setLastOcrImage(writing);
    recognitionCalls.clear();
    probe(script.mid(last).chopped(1));
    // The same question as before is asked of the recogniser again, because the answers belonged
    // to the picture handed over earlier.
    QCOMPARE(recognitionCalls.size(), 1);
}

void TstScriptTools::ocrOfAnotherItem()
{
    vq::FileItem row;
    row.type = QStringLiteral("rect");
    row.left = 10;
    row.top = 10;
    row.width = 50;
    row.height = 50;
    row.layer = 5;
    const int id = title->insertItem(row, page);
    QVERIFY(id > 0);
    // The rectangle is put on the scene as well, so that the empty answer comes from its kind and
    // not from its absence; 999 stands for an item that is not there.
    QVERIFY(title->createSceneItem(scene, vq::VarnelFile::getItem(id)));
    vq::setOcrRecognizer(&fakeRecognizer);
    recognitionCalls.clear();
    // The bare "|" means that both calls gave an empty text, one for the wrong kind of item and
    // one for an unknown id.
    QCOMPARE(probe(QStringLiteral("q.getOCRText(%1, 'eng') + '|' + q.getOCRText(999, 'eng')").arg(id)),
             QStringLiteral("|"));
    // Neither call may get as far as the recogniser, which would have logged it even when it
    // failed.
    QVERIFY(recognitionCalls.isEmpty());
}

QTEST_MAIN(TstScriptTools)
#include "tst_scripttools.moc"
