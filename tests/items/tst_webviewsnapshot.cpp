// Web views on a page paint a picture of their page instead of rendering it
// whenever that is safe. Every rendering of the page is counted: the cases
// below say how often the page is rendered, and what part of it, when the
// view is painted twice with something happening in between.
#include "editors/HtmlEditJavaScriptObject.h"
#include "items/GraphicsWebViewOpt.h"
#include "items/WebViewText.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/toolbars/WindowToolBars.h"
#include "scene/FreeHandScene.h"
#include "scene/WheelConsumed.h"
#include "tools/Ruler.h"

#include "WaitUntil.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

#include <memory>

namespace {

// A web view that counts the renderings of its page and remembers the part
// each one was asked for.
class CountingWebView : public vq::GraphicsWebViewOpt
{
public:
    // Only forwards to the base class; the counters below start at zero for each view, and init()
    // builds a new view for every data row.
    CountingWebView(QGraphicsView *view, bool staticContent) : vq::GraphicsWebViewOpt(view, staticContent) {}

    // Renderings since the view was made. A paint served from the snapshot leaves it as it is,
    // which is how the cases tell the two apart.
    int renders = 0;
    // Exposed rectangle of the latest rendering, in the view's own coordinates; a null rectangle
    // until the first one.
    QRectF lastExposed;

protected:
    // Sits between the paint code and the real rendering: it notes the call and then lets the base
    // class do the work, so the snapshot still gets real page pixels that the tests can look at.
    void renderPage(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        ++renders;
        lastExposed = option->exposedRect;
        vq::GraphicsWebViewOpt::renderPage(painter, option, widget);
    }
};

// A page scene whose ruler the test can lay on the page and hold.
class InstrumentScene : public vq::FreeHandScene
{
public:
    explicit InstrumentScene(QGraphicsView *view) : vq::FreeHandScene(view, false) {}
    // Creates the ruler on the first call, puts it into the scene, which owns it from then on, and
    // marks it as being dragged. The scene's drawing mode does not follow from this alone here:
    // the caller runs updateDrawingMode() afterwards.
    vq::Ruler *heldRuler()
    {
        if (!rulerItem)
            rulerItem = new vq::Ruler;
        addItem(rulerItem);
        rulerItem->dragging = true;
        return rulerItem;
    }
};

// Loads html and waits up to a minute for the end of the load; false means that no end was
// reported. The spy's own count is asked first, because a load that ends inside setHtml() would
// leave wait() waiting for a second signal. The success flag of loadFinished is not looked at.
bool loadPage(QGraphicsWebView *web, const QString &html)
{
    QSignalSpy loaded(web, &QGraphicsWebView::loadFinished);
    web->setHtml(html);
    return loaded.count() > 0 || loaded.wait(60000);
}

} // namespace

// Each case works on a view, scene and web view of its own, made by init() and destroyed by
// cleanup(). Only the main window and its tool bar outlive a case, so the selected tool is the
// state that has to be put back by hand.
class TestWebViewSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void paintTwice_data();
    void paintTwice();
    void loadingReports_data();
    void loadingReports();
    void refreshAfterFastDrawing_data();
    void refreshAfterFastDrawing();
    void dropStaleSnapshot_data();
    void dropStaleSnapshot();
    void wheel_data();
    void wheel();
    void handToolKeepsMouseFromPage();
    void pageChangingItselfIsPaintedAgain();
    void webViewText_data();
    void webViewText();

private:
    // Paints the view into a picture through a painter scaled like the view.
    void paintOnce(const QRectF &exposed = QRectF());
    // Sets the view's transform and the painter's scale together, so that the scale the web view
    // can ask its view for and the one it is painted with agree.
    void setScale(double scale);
    void setTool(int tool);

    // Root of the ownership: the scene is a child of the view and the web view an item of the
    // scene, so resetting this one pointer destroys all three.
    std::unique_ptr<QGraphicsView> view;
    InstrumentScene *scene = nullptr;
    CountingWebView *web = nullptr;
    // Scale that paintOnce() gives its painter; to be changed through setScale() only, or it parts
    // from the view's transform.
    double scale = 1.0;
};

// The tool that the scene follows is the main window's tool bar's.
void TestWebViewSnapshot::initTestCase()
{
    QVERIFY(vq::MainWindow::instance());
    QVERIFY(vq::windowtoolbars::graphics());
}

// The view is never shown, so the paints that count are those a test makes through paintOnce(),
// and a case starts without a snapshot.
void TestWebViewSnapshot::init()
{
    // At this point scene is null, so only the tool bar is reset; the scene made below starts with
    // tool 0 already selected.
    setTool(0);
    view = std::make_unique<QGraphicsView>();
    scene = new InstrumentScene(view.get());
    // Makes the scene go with the view; cleanup() resets nothing but the view.
    scene->setParent(view.get());
    view->setScene(scene);
    view->resize(600, 400);
    web = new CountingWebView(view.get(), true);
    web->resize(300, 120);
    scene->addItem(web);
    QVERIFY(loadPage(web, QStringLiteral("<html><body style='margin:4px'><p>Dva řádky textu</p>"
                                         "<p style='font-size:20pt'>na stránce</p></body></html>")));
    // Lets the repaint requests left over from the load arrive now, before a snapshot exists that
    // they could mark as outdated between the two paints of a case.
    QCoreApplication::processEvents();
    scale = 1.0;
    setScale(1.0);
}

// The tool goes back first, while the scene is still alive to be told. The two raw pointers are
// cleared before the view is destroyed; the next init() calls setTool() before it has a new scene,
// and the null check there depends on this.
void TestWebViewSnapshot::cleanup()
{
    setTool(0);
    web = nullptr;
    scene = nullptr;
    view.reset();
}

// Selects the tool in the shared tool bar and has the scene, if there is one, work out its drawing
// mode at once, so a test can compare the mode on the next line.
void TestWebViewSnapshot::setTool(int tool)
{
    vq::windowtoolbars::graphics()->selectTool(tool);
    if (scene)
        scene->updateDrawingMode();
}

// Replaces the old transform instead of multiplying it: setScale(2.0) gives twice the natural size
// whatever was set before.
void TestWebViewSnapshot::setScale(double s)
{
    scale = s;
    view->setTransform(QTransform::fromScale(s, s));
}

// Calls the web view's paint() directly, with no widget. A null exposed rectangle stands for the
// whole view; any other is in the view's coordinates, before scaling.
void TestWebViewSnapshot::paintOnce(const QRectF &exposed)
{
    const QRect whole = web->boundingRect().toAlignedRect();
    // At scale 2 a view of 300x120 needs a picture of 600x240. The cap of 2000 a side is for the
    // 20000x20000 row, whose picture would otherwise take 1.6 GB at four bytes a pixel.
    QImage target(qMin(2000.0, std::ceil(whole.width() * scale)), qMin(2000.0, std::ceil(whole.height() * scale)),
                  QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter painter(&target);
    painter.scale(scale, scale);
    QStyleOptionGraphicsItem option;
    option.rect = whole;
    option.exposedRect = exposed.isNull() ? QRectF(whole) : exposed;
    web->paint(&painter, &option, nullptr);
}

// The column secondWhole counts only in rows where the second paint renders the page. In the rows
// with one rendering it is filled in but not compared.
void TestWebViewSnapshot::paintTwice_data()
{
    QTest::addColumn<QString>("between");       // what happens between the paints
    QTest::addColumn<QSizeF>("size");           // of the view
    QTest::addColumn<int>("renders");           // renderings of the page after both paints
    QTest::addColumn<bool>("snapshot");         // a snapshot is left
    QTest::addColumn<bool>("secondWhole");      // the last rendering covered the whole view
    QTest::addColumn<QSize>("snapshotSize");    // empty: not checked

    const QSizeF normal(300, 120);
    // The first paint renders the page into a 300x120 snapshot and the second draws that snapshot,
    // hence one rendering.
    QTest::newRow("two paints render once") << "" << normal << 1 << true << true << QSize(300, 120);
    // The press makes the page render again, but only in the part that the second paint exposes.
    // The result goes into the snapshot that is there, so its size stays 300x120.
    QTest::newRow("a press re-renders the exposed part") << "press" << normal << 2 << true << false << QSize(300, 120);
    // The snapshot has the pixels of the scale it was made for: 300x120 at scale 2 gives 600x240,
    // and the one of scale 1 no longer serves.
    QTest::newRow("a zoom step makes a new snapshot") << "zoom" << normal << 2 << true << true << QSize(600, 240);
    QTest::newRow("the free-hand tool draws the snapshot") << "free hand" << normal << 1 << true << true
                                                         << QSize(300, 120);
    QTest::newRow("the eraser stretches the snapshot") << "eraser" << normal << 1 << true << true << QSize(300, 120);
    // Together with the row before, this shows that the eraser alone does not cause a rendering,
    // while a changed scale does even with the eraser selected.
    QTest::newRow("the eraser after a zoom step builds anew") << "eraser zoom" << normal << 2 << true << true
                                                            << QSize(600, 240);
    QTest::newRow("a held instrument stretches the snapshot") << "held" << normal << 1 << true << true
                                                            << QSize(300, 120);
    QTest::newRow("a view too large for a snapshot paints live")
        << "" << QSizeF(20000, 20000) << 2 << false << false << QSize();
}

// Paints, does what the row names, paints again, and then compares the count, the snapshot and the
// part last rendered.
void TestWebViewSnapshot::paintTwice()
{
    QFETCH(QString, between);
    QFETCH(QSizeF, size);
    QFETCH(int, renders);
    QFETCH(bool, snapshot);
    QFETCH(bool, secondWhole);
    QFETCH(QSize, snapshotSize);

    web->resize(size);
    const QRectF part(10, 10, 50, 20);
    // The huge view is painted in a small part only, both times, so its renderings are expected to
    // report just that part.
    paintOnce(size.width() > 1000 ? part : QRectF());
    if (between == QLatin1String("press")) {
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        press.setPos(QPointF(20, 20));
        press.setScenePos(web->mapToScene(QPointF(20, 20)));
        // Delivers the press straight to the item, past the view and its hit testing, so position
        // and scene position have to be filled in above.
        scene->sendEvent(web, &press);
    } else if (between == QLatin1String("zoom")) {
        setScale(2.0);
    } else if (between == QLatin1String("free hand")) {
        setTool(3);
        // Compared as an unsigned byte, so that 255 and 254 below match even if the mode's type
        // holds them as -1 and -2.
        QCOMPARE(int(quint8(scene->drawingMode())), 1);
    } else if (between == QLatin1String("eraser")) {
        setTool(9);
        QCOMPARE(int(quint8(scene->drawingMode())), 255);
    } else if (between == QLatin1String("eraser zoom")) {
        setTool(9);
        setScale(2.0);
    } else if (between == QLatin1String("held")) {
        scene->heldRuler();
        // Adding a held ruler changes no tool, so the scene has to be asked to look again; mode
        // 254 shows that it found the ruler.
        scene->updateDrawingMode();
        QCOMPARE(int(quint8(scene->drawingMode())), 254);
    }
    // Count after the first paint; a higher one later means that lastExposed belongs to the second
    // paint.
    const int before = web->renders;
    paintOnce(between == QLatin1String("press") || size.width() > 1000 ? part : QRectF());
    QCOMPARE(web->renders, renders);
    QCOMPARE(bool(web->snapshot), snapshot);
    if (web->renders > before) {
        const bool whole = web->lastExposed == web->boundingRect();
        QVERIFY2(whole == secondWhole, qPrintable(QStringLiteral("rendered %1,%2 %3x%4")
                                                      .arg(web->lastExposed.x())
                                                      .arg(web->lastExposed.y())
                                                      .arg(web->lastExposed.width())
                                                      .arg(web->lastExposed.height())));
        // A rendering that was not whole has to be the exposed part exactly, not merely something
        // smaller than the view.
        if (!whole)
            QCOMPARE(web->lastExposed, part);
    }
    // The empty size also guards the pointer: the row that has it ends without a snapshot, and
    // reading its size would go through null.
    if (!snapshotSize.isEmpty())
        QCOMPARE(web->snapshot->size(), snapshotSize);
}

// A report is due only when loading goes from true to false. Two ends after one start give one
// report, since the second end finds the flag already false.
void TestWebViewSnapshot::loadingReports_data()
{
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("finishes");
    QTest::addColumn<int>("reports");
    QTest::newRow("two ends after one start") << 1 << 2 << 1;
    QTest::newRow("an end without a start") << 0 << 1 << 0;
    QTest::newRow("a start without an end") << 1 << 0 << 0;
}

// Emits the page's load signals by hand on a view that loads nothing, so that starts and ends can
// come in numbers a real load would not give.
void TestWebViewSnapshot::loadingReports()
{
    QFETCH(int, starts);
    QFETCH(int, finishes);
    QFETCH(int, reports);
    vq::GraphicsWebViewOpt fresh;
    QSignalSpy spy(&fresh, &vq::GraphicsWebViewOpt::isLoadingChangedToFalse);
    for (int i = 0; i < starts; ++i)
        emit fresh.loadStarted();
    // Checked between the two loops, as the flag is true only while a start has no end yet.
    QCOMPARE(fresh.isLoading, starts > 0);
    for (int i = 0; i < finishes; ++i)
        emit fresh.loadFinished(true);
    QCOMPARE(spy.count(), reports);
    QCOMPARE(fresh.isLoading, starts > 0 && finishes == 0);
}

// A repaint is due when there is a snapshot and it is stale or made for another scale. A scale of
// 1.0000005 against 1.0 differs by half a millionth and counts as equal; 1.01 does not.
void TestWebViewSnapshot::refreshAfterFastDrawing_data()
{
    QTest::addColumn<bool>("hasSnapshot");
    QTest::addColumn<bool>("stale");
    QTest::addColumn<int>("zoomState");
    QTest::addColumn<double>("viewScale");
    QTest::addColumn<bool>("repaint");
    QTest::addColumn<int>("zoomStateAfter");
    QTest::newRow("no snapshot") << false << false << 0 << 1.01 << false << 0;
    QTest::newRow("scale within a millionth") << true << false << 0 << 1.0000005 << false << 0;
    QTest::newRow("scale one per cent off") << true << false << 0 << 1.01 << true << 0;
    QTest::newRow("stale snapshot") << true << true << 0 << 1.0 << true << 0;
    // Zoom state 1 wins over both reasons to repaint: the call answers false and leaves -1 as the
    // state.
    QTest::newRow("during a zoom") << true << true << 1 << 1.01 << false << -1;
}

// Sets the members by hand instead of painting, so that each row meets exactly one combination of
// them.
void TestWebViewSnapshot::refreshAfterFastDrawing()
{
    QFETCH(bool, hasSnapshot);
    QFETCH(bool, stale);
    QFETCH(int, zoomState);
    QFETCH(double, viewScale);
    QFETCH(bool, repaint);
    QFETCH(int, zoomStateAfter);
    // Only the presence of a picture matters here, so 4x4 pixels will do.
    if (hasSnapshot)
        web->snapshot = std::make_unique<QImage>(4, 4, QImage::Format_ARGB32_Premultiplied);
    // With the snapshot's scale at 1.0, the view's scale is itself the ratio that gets compared.
    web->snapshotScale = 1.0;
    web->stale = stale;
    web->zoomState = zoomState;
    setScale(viewScale);
    QCOMPARE(web->refreshAfterFastDrawing(), repaint);
    QCOMPARE(web->zoomState, zoomStateAfter);
}

// Staleness alone makes the snapshot go; in zoom state 1 even a stale one is kept.
void TestWebViewSnapshot::dropStaleSnapshot_data()
{
    QTest::addColumn<bool>("hasSnapshot");
    QTest::addColumn<bool>("stale");
    QTest::addColumn<int>("zoomState");
    QTest::addColumn<bool>("kept");
    QTest::newRow("stale goes") << true << true << 0 << false;
    QTest::newRow("fresh stays") << true << false << 0 << true;
    QTest::newRow("stale stays during a zoom") << true << true << 1 << true;
}

void TestWebViewSnapshot::dropStaleSnapshot()
{
    QFETCH(bool, hasSnapshot);
    QFETCH(bool, stale);
    QFETCH(int, zoomState);
    QFETCH(bool, kept);
    if (hasSnapshot)
        web->snapshot = std::make_unique<QImage>(4, 4, QImage::Format_ARGB32_Premultiplied);
    web->stale = stale;
    web->zoomState = zoomState;
    web->dropStaleSnapshot();
    QCOMPARE(bool(web->snapshot), kept);
}

// The div of 2000 px is far taller than the view's 120 px, so the page has something to scroll;
// the short paragraph leaves it nothing.
void TestWebViewSnapshot::wheel_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a page that cannot scroll leaves the wheel")
        << QStringLiteral("<p>krátký text</p>") << false;
    QTest::newRow("a page that scrolls takes it")
        << QStringLiteral("<div style='height:2000px'>dlouhý text</div>") << true;
}

// The flag, the event's accepted state and the scroll position must all tell the same story:
// either the page scrolled and took the wheel, or none of it happened.
void TestWebViewSnapshot::wheel()
{
    QFETCH(QString, body);
    QFETCH(bool, taken);
    QVERIFY(loadPage(web, QStringLiteral("<html><body>%1</body></html>").arg(body)));
    // A global that keeps the answer of the turn before, so it is reset for every row.
    vq::wheelTakenByItem = false;
    QGraphicsSceneWheelEvent turn(QEvent::GraphicsSceneWheel);
    // One notch towards the user, which scrolls down, the only way a page at its top can go.
    turn.setDelta(-120);
    turn.setOrientation(Qt::Vertical);
    turn.setPos(QPointF(20, 20));
    turn.setScenePos(web->mapToScene(QPointF(20, 20)));
    // Starts out accepted, so that a page that cannot scroll has to refuse the event actively for
    // the check below to hold.
    turn.setAccepted(true);
    scene->sendEvent(web, &turn);
    QCOMPARE(vq::wheelTakenByItem, taken);
    QCOMPARE(turn.isAccepted(), taken);
    const int scrolled = web->page()->mainFrame()->scrollPosition().y();
    QCOMPARE(scrolled > 0, taken);
}

// The page counts the presses it gets in a script variable that lives as long as the page. The
// hand pass has to come first: it must leave 0, and the pass without the hand then makes it 1.
void TestWebViewSnapshot::handToolKeepsMouseFromPage()
{
    QVERIFY(loadPage(web, QStringLiteral("<html><body><p>text</p><script>var presses = 0;"
                                         "document.addEventListener('mousedown', function () { ++presses; });"
                                         "</script></body></html>")));
    for (const bool hand : {true, false}) {
        view->setDragMode(hand ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag);
        // Cleared on each pass, so that the flag speaks of this press alone.
        web->changed = false;
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        press.setPos(QPointF(10, 10));
        press.setScenePos(web->mapToScene(QPointF(10, 10)));
        scene->sendEvent(web, &press);
        QCOMPARE(web->changed, !hand);
        QCOMPARE(web->page()->mainFrame()->evaluateJavaScript(QStringLiteral("presses")).toInt(), hand ? 0 : 1);
        // Ends the press before the next pass, so that its press does not come while the button
        // still counts as down.
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setButton(Qt::LeftButton);
        release.setPos(QPointF(10, 10));
        release.setScenePos(web->mapToScene(QPointF(10, 10)));
        scene->sendEvent(web, &release);
    }
}

// Checks the pixel at the middle of the view, which the div of 300x120 without a margin covers
// completely: not green in the first snapshot, green in the second.
void TestWebViewSnapshot::pageChangingItselfIsPaintedAgain()
{
    // A formula renderer or any script of the page changes what it shows
    // after the snapshot was made: the next paint shows the change.
    QVERIFY(loadPage(web, QStringLiteral("<html><body style='margin:0'><div id='d' style='width:300px;height:120px'>"
                                         "</div></body></html>")));
    paintOnce();
    QVERIFY(web->snapshot);
    QVERIFY(web->snapshot->pixelColor(150, 60) != QColor(0, 255, 0));
    // The change waits in a timer, so it is made by the page on its own and not within the call
    // from the test.
    web->page()->mainFrame()->evaluateJavaScript(
        QStringLiteral("setTimeout(function () { document.getElementById('d').style.background = '#00ff00'; }, 50);"));
    VQ_WAIT_VERIFY(web->page()->mainFrame()
                       ->evaluateJavaScript(QStringLiteral("document.getElementById('d').style.background"))
                       .toString()
                       .contains(QLatin1String("rgb(0, 255, 0)")),
                   QStringLiteral("the page's timer did not run"));
    // The style can be set before the page has announced the repaint; this delivers what is
    // pending before the second paint.
    QCoreApplication::processEvents();
    paintOnce();
    QCOMPARE(web->snapshot->pixelColor(150, 60), QColor(0, 255, 0));
}

// The text goes into the first place that can hold one: an existing text node, an empty innermost
// element, or the body itself. What follows that place is left alone.
void TestWebViewSnapshot::webViewText_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::newRow("into the empty span of a div") << "<div><span></span></div>" << "Ahoj"
                                                  << "<div><span>Ahoj</span></div>";
    QTest::newRow("replaces the only text of a b") << "<b>staré</b>" << "nové" << "<b>nové</b>";
    QTest::newRow("first text node, the rest stays") << "<i>jedna</i><u>dvě</u>" << "tři"
                                                     << "<i>tři</i><u>dvě</u>";
    QTest::newRow("an empty body gets the text") << "" << "sám" << "sám";
    // Markup in the text must not become elements. Read back as HTML, "<" and ">" appear as
    // entities, while quotes in a text node need none.
    QTest::newRow("quotes and tags stay text") << "<s></s>" << "\"</script><b>x'"
                                               << "<s>\"&lt;/script&gt;&lt;b&gt;x'</s>";
}

// The result is read back through innerHTML, that is, as the page holds it after parsing and not
// as the string that was handed over.
void TestWebViewSnapshot::webViewText()
{
    QFETCH(QString, body);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QVERIFY(loadPage(web, QStringLiteral("<html><body>%1</body></html>").arg(body)));
    vq::setWebViewText(web, text);
    QCOMPARE(web->page()->mainFrame()->evaluateJavaScript(QStringLiteral("document.body.innerHTML")).toString(),
             after);
}

QTEST_MAIN(TestWebViewSnapshot)
#include "tst_webviewsnapshot.moc"
