// The drawing operations of page scripts in the program's own main window on
// a real X display: a click on an item runs a script that chooses the tool
// and the pen and tells the pen's colour (read from the screen); lines,
// rectangles and printed texts appear on the screen where the script put
// them, a line goes into the item detail window opened last, and the script
// moves the real pointer.
#include "TessdataStage.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "items/GraphicsFileItem.h"
#include "items/GraphicsWebViewOpt.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "script/ScriptFunc.h"
#include "script/ScriptHost.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "mainwindow/OcrText.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsLineItem>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QWebFrame>
#include <QtTest>

// Qt Test calls the private slots in the order they are declared here, with initTestCase once at
// the start and cleanup after each test. The tests share one open window and one page, so what a
// test draws in the main window can still be there for the next. The shapes and sample points
// therefore use places on the page that don't get in each other's way.
class TestScriptToolsXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void toolAndPenFromAClick();
    void lineAndRectangleOnTheScreen();
    void printedTextOnTheScreen();
    void lineInTheDetailWindow();
    void pointerMovedByTheScript();

private:
    void run(const QString &script);
    QString probe(const QString &expression);
    // The screen's colour under the scene point of the view.
    QColor screenAt(QGraphicsView *view, const QPointF &scenePoint) const;
    QImage screenOf(QGraphicsView *view, const QRectF &sceneRect) const;

    // Row ids of the two items that initTestCase puts on the page. The picture's id is needed
    // again later to open its detail window.
    int scriptItemId = 0;
    int pictureId = 0;
};

// Builds the page in the title's database first and shows it only after the commit. A failed check
// here means the later tests have no page to work on.
void TestScriptToolsXvfb::initTestCase()
{
    // Any value of QT_QPA_PLATFORM skips the run, even xcb. A skip in initTestCase skips the tests
    // of the whole class.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    // Comes after loadPreferences so that the loaded preferences can't have the last word on this
    // flag.
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
    QString problem;
    QVERIFY2(vqtest::stageTessdata(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")),
                                   {QStringLiteral("eng")}, &problem),
             qPrintable(problem));
    QVERIFY(openTitleWindow(QStringLiteral("kresleni"), QStringLiteral("Kreslení")));
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(200, 200, 200));
    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/images")));
    QVERIFY(picture.save(titleFolder + QStringLiteral("/images/obraz.png")));

    const int page = vq::openTitle->activePageId();
    QSqlQuery query(*vq::openTitle->database);
    // The item covers 600 to 660 across and 400 to 460 down, so its centre is (630, 430), the
    // point that the click test aims at.
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, brush_color, "
                                 "pen_color, pen_width, hidden, script, created_by) "
                                 "values(40, ?, 'rect', 600, 400, 60, 60, 10, '#ff808080', '#ff808080', 0, 0, ?, "
                                 "'ucitel')"));
    query.addBindValue(page);
    // Fills the second placeholder, the script column. The colour is written with alpha first: 80
    // is alpha 128, then full red and no green or blue.
    query.addBindValue(QStringLiteral("q.setTool(3); q.setFgCol(\"#80FF0000\"); q.alert(q.getFgCol());"));
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    scriptItemId = 40;
    vq::FileItem record;
    record.type = QStringLiteral("image");
    record.src = QStringLiteral("images/obraz.png");
    record.left = 450;
    record.top = 200;
    record.width = 120;
    record.height = 80;
    record.name = QStringLiteral("Obraz");
    record.visible = true;
    pictureId = vq::openTitle->insertImageRow(record, page);
    QVERIFY(pictureId > 0);
    QVERIFY(vq::openTitle->commitChanges());
    vq::openTitle->showActPage();
    // The tests click one item and look up the other, so both must be in the scene before the
    // first test starts.
    VQ_WAIT_VERIFY(window->varnelScene()->getFileItemById(scriptItemId)
                       && window->varnelScene()->getFileItemById(pictureId),
                   QStringLiteral("the page's items"));
}

// Runs after a failed test too, so a detail window or a chosen tool doesn't leak into the next
// one.
void TestScriptToolsXvfb::cleanup()
{
    window->closeDetailWindows();
    // Objects released with deleteLater would otherwise wait for the event loop. Sending these
    // events now destroys them before the next test begins.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window->graphicsToolBarObj->selectTool(0);
}

// The host lives only for this call. Whatever a test checks afterwards must therefore be kept
// outside it, as the scene's items and the printedTexts list are.
void TestScriptToolsXvfb::run(const QString &script)
{
    vq::ScriptHost host(1);
    host.run(script);
}

// Evaluates in the page's main frame because the expression's value is needed as text, which run
// doesn't give back.
QString TestScriptToolsXvfb::probe(const QString &expression)
{
    vq::ScriptHost host(1);
    return host.page()->mainFrame()->evaluateJavaScript(expression).toString();
}

QColor TestScriptToolsXvfb::screenAt(QGraphicsView *view, const QPointF &scenePoint) const
{
    // Goes from scene to viewport to screen coordinates. mapFromScene rounds to whole pixels, so a
    // sample point needs some room around it. The grab reads the whole screen, so a window lying
    // on top would be read instead.
    const QPoint at = view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1);
    return QColor(shot.toImage().pixel(0, 0));
}

QImage TestScriptToolsXvfb::screenOf(QGraphicsView *view, const QRectF &sceneRect) const
{
    // Mapping a scene rectangle gives a polygon, hence the bounding rectangle.
    const QRect onView = view->mapFromScene(sceneRect).boundingRect();
    const QRect global(view->viewport()->mapToGlobal(onView.topLeft()), onView.size());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, global.x(), global.y(), global.width(), global.height())
        .toImage();
}

namespace {

bool reddish(const QColor &c)
{
    // Fits opaque red only. Half-transparent red over white is about (255, 127, 127) and fails on
    // green, which is why the printed text is judged by channel differences instead.
    return c.red() > 180 && c.green() < 90 && c.blue() < 90;
}

// The red ink of the shot as black on white, three times as large, for the
// text reader.
QImage redInkForReading(const QImage &shot)
{
    QImage ink(shot.size(), QImage::Format_RGB32);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Grey, black and white have equal channels and turn white. Half-transparent red over
            // white has a difference of about 128, well above 50, and turns black.
            ink.setPixel(x, y, c.red() - c.green() > 50 && c.red() - c.blue() > 50 ? qRgb(0, 0, 0)
                                                                                   : qRgb(255, 255, 255));
        }
    return ink.scaled(ink.size() * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// The user clicks the item; its script chooses the free-hand tool and a
// half-transparent red pen and shows the pen's colour in a message box.
void TestScriptToolsXvfb::toolAndPenFromAClick()
{
    QGraphicsView *view = window->view();
    QString read;
    QString title;
    QElapsedTimer clock;
    // A modal message box runs its own event loop, in which this timer still fires. The box can so
    // be read and closed even while the script is waiting for it.
    QTimer reader;
    reader.setInterval(200);
    connect(&reader, &QTimer::timeout, this, [&]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        title = box->windowTitle();
        // This is the box without its window frame, so the title isn't in the shot and is taken
        // from windowTitle.
        const QRect onScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
        const QImage shot = QGuiApplication::primaryScreen()
                                ->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height())
                                .toImage();
        QString text;
        if (!shot.isNull()
            && vq::ocrText(&text, shot.scaled(shot.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), "eng",
                           nullptr, false))
            read = text;
        // The time limit closes the box even if the text is never recognised. The test then fails
        // with the last text read instead of hanging on an open box.
        if (read.contains(QLatin1String("ff0000")) || clock.elapsed() > vqtest::waitMs) {
            reader.stop();
            box->accept();
        }
    });
    clock.start();
    reader.start();
    const QPoint at = view->viewport()->mapToGlobal(view->mapFromScene(QPointF(630, 430)));
    QString problem;
    // With --sync the click is sent only after the pointer has really moved.
    QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                             QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                            &problem),
             qPrintable(problem));
    // The title is set at the first sight of the box, but the timer stops only when the box is
    // accepted, so both are needed to know that it has been dealt with.
    VQ_WAIT_VERIFY(!title.isEmpty() && !reader.isActive(), QStringLiteral("message box: '%1', read '%2'").arg(title, read));
    QCOMPARE(title, QStringLiteral("Hlášení"));
    // The script is expected to report the colour without its alpha. The alpha is checked on the
    // pen below: hex 80 is 128.
    QVERIFY2(read.simplified().contains(QLatin1String("#ff0000")), qPrintable(QStringLiteral("read: ") + read));
    QAction *freeHand = window->graphicsToolBarObj->toolAction(3);
    QVERIFY(freeHand && freeHand->isChecked());
    QCOMPARE(window->graphicsToolBarObj->tool(), 3);
    QCOMPARE(window->colPalToolBarObj->penColor(), QColor(255, 0, 0, 128));
}

void TestScriptToolsXvfb::lineAndRectangleOnTheScreen()
{
    QGraphicsView *view = window->view();
    // The six-argument form aims at a detail window: none is open.
    run(QStringLiteral("q.drawLine(100, 150, 200, 0, '#FFFF0000', 5);"));
    // The third and fourth numbers are lengths: the line runs from (100, 100) to (300, 100) and
    // the rectangle covers 10 to 70 by 10 to 50.
    run(QStringLiteral("q.drawLine(100, 100, 200, 0, '#FFFF0000', 5, false);"
                       " q.drawRect(10, 10, 60, 40, '#FF0000FF', '#FF00FF00', 0, 4, false);"));
    QString seen;
    const auto lineShown = [&]() {
        seen.clear();
        bool all = true;
        // Seven points from 110 to 290, each at least 10 inside the ends. The loop doesn't stop at
        // a wrong one, so the failure message lists all the colours.
        for (int x = 110; x <= 290; x += 30) {
            const QColor on = screenAt(view, QPointF(x, 100));
            seen += on.name() + QLatin1Char(' ');
            all = all && reddish(on);
        }
        const QColor below = screenAt(view, QPointF(200, 115));
        const QColor other = screenAt(view, QPointF(200, 150));
        seen += QStringLiteral("below %1 six-argument line %2").arg(below.name(), other.name());
        return all && !reddish(below) && !reddish(other);
    };
    QVERIFY2(vqtest::waitUntil(lineShown), qPrintable(vqtest::waitFailure("a red line along y = 100", seen)));

    // Green inside; of the blue border only its inner half.
    const auto rectangleShown = [&]() {
        const QColor inside = screenAt(view, QPointF(40, 30));
        const QColor innerBorder = screenAt(view, QPointF(11, 30));
        // A border 4 wide centred on x = 10 would span 8 to 12. So 11 is in the inner half and 8.5
        // in the outer half, which must not be blue. White passes, since its red is high too.
        const QColor outerHalf = screenAt(view, QPointF(8.5, 30));
        seen = QStringLiteral("inside %1 inner border %2 outside %3")
                   .arg(inside.name(), innerBorder.name(), outerHalf.name());
        return inside.green() > 200 && inside.red() < 60 && inside.blue() < 60 && innerBorder.blue() > 200
               && innerBorder.green() < 60 && !(outerHalf.blue() > 150 && outerHalf.red() < 100);
    };
    QVERIFY2(vqtest::waitUntil(rectangleShown), qPrintable(vqtest::waitFailure("the rectangle", seen)));
}

void TestScriptToolsXvfb::printedTextOnTheScreen()
{
    QGraphicsView *view = window->view();
    // The font name reaches the script as Ser"if. The style checked below must hold it in lower
    // case and without the quote, which could otherwise end the style attribute early.
    run(QStringLiteral("q.printText(50, 50, 100, \"<b>x</b> a long text\", \"#80FF0000\", 12, \"Ser\\\"if\", false);"));
    QCOMPARE(vq::ScriptFunc::printedTexts.size(), 1);
    auto *printed = qobject_cast<vq::GraphicsWebViewOpt *>(vq::ScriptFunc::printedTexts.first().data());
    QVERIFY(printed);
    // The view sits 4 left of and above the requested (50, 50).
    QCOMPARE(printed->pos(), QPointF(46, 46));
    QWebFrame *frame = printed->page()->mainFrame();
    // The alpha is written as a fraction: 128 / 255 = 0.501961.
    VQ_WAIT_VERIFY(frame->toHtml().contains(
                       QLatin1String("font-family:serif; font-size:12pt; color:rgba(255,0,0,0.501961);;")),
                   frame->toHtml());
    // The long text wraps at about 100 pixels and the view grows down.
    VQ_WAIT_VERIFY(printed->size().height() > 30 && printed->size().width() <= 110,
                   QStringLiteral("%1 x %2").arg(printed->size().width()).arg(printed->size().height()));
    QString read;
    const auto tagOnScreen = [&]() {
        // Starts 2 outside the view's corner at 46 and follows its height, so that wrapped lines
        // are in the shot as well.
        const QImage shot = screenOf(view, QRectF(44, 44, 112, printed->size().height() + 4));
        QString text;
        if (!vq::ocrText(&text, redInkForReading(shot), "eng", nullptr, false))
            return false;
        read = text;
        // The tags must be readable as characters, not applied as bold type. Blanks are removed
        // because the reader may put some between the signs; the copy in read keeps them for the
        // message.
        return text.remove(QLatin1Char(' ')).contains(QLatin1String("<b>x</b>"));
    };
    QVERIFY2(vqtest::waitUntil(tagOnScreen), qPrintable(vqtest::waitFailure("the characters <b>x</b>", read)));

    run(QStringLiteral("q.hidePrintedText();"));
    // The pointer is used after the list has been emptied, so hiding must not destroy the view at
    // once.
    QVERIFY(!printed->isVisible());
    QVERIFY(vq::ScriptFunc::printedTexts.isEmpty());
    // Hiding again with nothing printed must do no harm.
    run(QStringLiteral("q.hidePrintedText();"));
    QVERIFY(!printed->isVisible());
    const auto gone = [&]() {
        const QImage shot = screenOf(view, QRectF(44, 44, 112, 40));
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (reddish(shot.pixelColor(x, y)) || (shot.pixelColor(x, y).red() - shot.pixelColor(x, y).green() > 50))
                    return false;
        return true;
    };
    QVERIFY2(vqtest::waitUntil(gone), "the hidden text is still on the screen");
}

void TestScriptToolsXvfb::lineInTheDetailWindow()
{
    window->showItemDetail(window->itemById(pictureId));
    QGraphicsScene *detailScene = window->lastDetailScene();
    QVERIFY(detailScene);
    QVERIFY(!window->openDetailWindows.isEmpty());
    QWidget *detail = window->openDetailWindows.last();
    // The window must be on the screen before its viewport is measured and its pixels are grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(detail, vqtest::waitMs));
    QGraphicsView *detailView = detailScene->views().value(0);
    QVERIFY(detailView);
    const QRectF shown = detailView->mapToScene(detailView->viewport()->rect()).boundingRect();
    // Starting 40 left of the centre puts the middle of the 80 long line in the centre of the
    // visible part.
    const QPointF from = shown.center() - QPointF(40, 0);
    // Without the last argument false, the line goes to the detail window, not the main one. The
    // start is cut to whole numbers, and the sample point below is cut the same way so that it
    // stays on the line.
    run(QStringLiteral("q.drawLine(%1, %2, 80, 0, 'red', 5);").arg(int(from.x())).arg(int(from.y())));
    int lines = 0;
    for (QGraphicsItem *item : detailScene->items())
        lines += qgraphicsitem_cast<QGraphicsLineItem *>(item) && item->zValue() == 907;
    QCOMPARE(lines, 1);
    QString seen;
    const auto lineShown = [&]() {
        const QColor on = screenAt(detailView, QPointF(int(from.x()) + 40, int(from.y())));
        seen = on.name();
        return reddish(on);
    };
    QVERIFY2(vqtest::waitUntil(lineShown), qPrintable(vqtest::waitFailure("a red line in the detail window", seen)));
}

void TestScriptToolsXvfb::pointerMovedByTheScript()
{
    run(QStringLiteral("q.setCursorPos(300, 200);"));
    QString read;
    const auto there = [&]() {
        read = probe(QStringLiteral("q.getCursorX() + ',' + q.getCursorY()"));
        const QStringList xy = read.split(QLatin1Char(','));
        // Text that isn't a number becomes 0 and misses both targets. One unit of tolerance allows
        // for rounding between page and screen.
        return xy.size() == 2 && qAbs(xy.at(0).toInt() - 300) <= 1 && qAbs(xy.at(1).toInt() - 200) <= 1;
    };
    QVERIFY2(vqtest::waitUntil(there), qPrintable(vqtest::waitFailure("the pointer at 300,200", read)));
    QGraphicsView *view = window->view();
    // Checks the position again without the script's own functions. A setter and getters sharing
    // the same wrong mapping would agree with each other, but not with this.
    const QPointF onPage = view->mapToScene(view->viewport()->mapFromGlobal(QCursor::pos()));
    QVERIFY2(qAbs(onPage.x() - 300) <= 1 && qAbs(onPage.y() - 200) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(onPage.x()).arg(onPage.y())));
}

// Creates the application object that the widgets need. The moc file is included after it because
// the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestScriptToolsXvfb)
#include "tst_scripttools_xvfb.moc"
