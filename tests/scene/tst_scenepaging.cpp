// Turning and scrolling the page scene: the scene rectangle around a zoomed
// page, the slide of the old page's picture, the turn by the hand tool at
// the ends of the scroll range (on a real title shown in the main window),
// the hand drag, the smooth scroll to the page bottom and the pen's
// free-hand zoom test.
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/TurnPageItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/ShownPage.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "script/ScriptFunc.h"
#include "titledb/FileDocument.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "../titledb/SqliteCli.h"

#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <limits>
#include <memory>

namespace {

void setTouch(bool on)
{
    if (vq::prefs.flags.test(vq::PrefFlag::tabletOpt) != on)
        vq::prefs.flags.toggle(vq::PrefFlag::tabletOpt);
}

bool near(double a, double b, double tolerance = 1e-6)
{
    return qAbs(a - b) <= tolerance;
}

// A page scene of its own in a plain view whose visible area (without the
// scroll bars) is exactly the given size.
struct PagingFixture
{
    PagingFixture(int pageWidth, int pageHeight, int visibleWidth, int visibleHeight,
                  QGraphicsView *ownView = nullptr)
        : view(ownView ? ownView : new QGraphicsView)
    {
        scene = new vq::VarnelScene(view.get(), pageWidth, pageHeight, nullptr, nullptr, 0, QString(), 50);
        view->setScene(scene);
        view->setFrameShape(QFrame::NoFrame);
        view->resize(visibleWidth + view->verticalScrollBar()->sizeHint().width(),
                     visibleHeight + view->horizontalScrollBar()->sizeHint().height());
        view->show();
    }
    std::unique_ptr<QGraphicsView> view;
    vq::VarnelScene *scene = nullptr;
};

// Whether a scrolling to the page bottom still runs: the scene expects the
// bar at the value of its last step until the movement ends.
bool scrollRuns(const vq::VarnelScene *scene)
{
    return scene->scrollBottomExpected != std::numeric_limits<int>::max();
}

QString rectRow(int id, int page)
{
    return QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, created_by) "
                          "values(%1, %2, 'rect', 10, 10, 50, 50, 1, 'x');")
        .arg(id)
        .arg(page);
}

} // namespace

class TstScenePaging : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void enlargeSceneRect_data();
    void enlargeSceneRect();
    void enlargeKeepsOrigin_data();
    void enlargeKeepsOrigin();
    void resetSceneRect_data();
    void resetSceneRect();
    void slotsUseViewScale();

    void turnAnimation_data();
    void turnAnimation();
    void secondTurnIgnored();
    void clearDuringTurn();
    void turnReachesMainWindow();
    void turnPageByToolHand_data();
    void turnPageByToolHand();

    void handDragRestoresFlags_data();
    void handDragRestoresFlags();
    void handDragTouch();
    void handReleaseTurnsPage_data();
    void handReleaseTurnsPage();

    void scrollToBottom_data();
    void scrollToBottom();
    void scrollStopsWhenMoved();

    void belowFreeHandScale_data();
    void belowFreeHandScale();

private:
    // A title of three pages of 800 by 600, each with one rectangle (ids 11,
    // 12, 13), open and shown in the main window on its first page.
    void openTitle();
    void closeTitle();
    std::unique_ptr<vqtest::TempTitleDir> dir;
    vq::VarnelFile *title = nullptr;
};

void TstScenePaging::initTestCase()
{
    vq::prefs.defaultScale = QStringLiteral("1:100");
    setTouch(false);
    vq::setCurrentUser(vq::UserCredentials());
    QVERIFY(vq::MainWindow::instance());
}

void TstScenePaging::cleanup()
{
    setTouch(false);
    vq::ScriptFunc(0).setFreeHandScale(0);
    closeTitle();
}

void TstScenePaging::openTitle()
{
    dir.reset(new vqtest::TempTitleDir);
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::titlecontext::setTitleWritable(true);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Listování");
    doc.width = 800;
    doc.height = 600;
    {
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    const vqtest::CliResult filled = vqtest::sqliteCli(
        dir->titlePath(),
        QStringLiteral("delete from pages;"
                       "insert into pages(id, doc_id, ord, grid_type, hidden) values(1, 1, 1, 0, 0), "
                       "(2, 1, 2, 0, 0), (3, 1, 3, 0, 0);")
            + rectRow(11, 1) + rectRow(12, 2) + rectRow(13, 3));
    QVERIFY2(filled.ok, qPrintable(filled.err));
    title = new vq::VarnelFile(dir->titlePath());
    vq::openTitle = title;
    QVERIFY(title->hasConnection());
    vq::MainWindow *window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QString());
    title->showActPage();
    QCOMPARE(title->activePageId(), 1);
}

void TstScenePaging::closeTitle()
{
    if (!title)
        return;
    if (vq::VarnelScene *scene = vq::shownpage::varnelScene())
        scene->clear();
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

// --- the scene rectangle

void TstScenePaging::enlargeSceneRect_data()
{
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRectF>("expected");
    // Visible area 800 by 600: a third of its width on either side, half
    // its height above; below only as far as (height + visible) / 2 reaches
    // past the page.
    QTest::newRow("tall page") << 1000 << 1400 << 1.0
                               << QRectF(QPointF(-800 / 3.0, -300), QPointF(1000 + 800 / 3.0, 1400));
    QTest::newRow("short page") << 1000 << 400 << 1.0
                                << QRectF(QPointF(-800 / 3.0, -300), QPointF(1000 + 800 / 3.0, 500));
    QTest::newRow("zoomed in") << 1000 << 1400 << 2.0
                               << QRectF(QPointF(-400 / 3.0, -150), QPointF(1000 + 400 / 3.0, 1400));
}

void TstScenePaging::enlargeSceneRect()
{
    QFETCH(int, pageWidth);
    QFETCH(int, pageHeight);
    QFETCH(double, scale);
    QFETCH(QRectF, expected);
    PagingFixture f(pageWidth, pageHeight, 800, 600);
    QCOMPARE(f.scene->sceneRect(), QRectF(0, 0, pageWidth, pageHeight));
    f.scene->enlargeSceneRect(false, scale);
    const QRectF r = f.scene->sceneRect();
    QVERIFY2(near(r.left(), expected.left()) && near(r.top(), expected.top()) && near(r.right(), expected.right())
                 && near(r.bottom(), expected.bottom()),
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom())));
}

void TstScenePaging::enlargeKeepsOrigin_data()
{
    QTest::addColumn<QRectF>("startRect");
    QTest::addColumn<QRectF>("expected");
    // The scroll bars can hold the origin where it is: the rectangle is the
    // enlarged one.
    QTest::newRow("bars place the origin") << QRectF(0, 0, 1000, 1400)
                                           << QRectF(QPointF(-800 / 3.0, -300), QPointF(1000 + 800 / 3.0, 1400));
    // The origin sits 400 pixels into the view, more than the enlarged
    // rectangle leaves above and left of it: the rectangle grows there.
    QTest::newRow("rectangle grows") << QRectF(-400, -400, 1400, 1800)
                                     << QRectF(QPointF(-400, -400), QPointF(1000 + 800 / 3.0, 1400));
}

void TstScenePaging::enlargeKeepsOrigin()
{
    QFETCH(QRectF, startRect);
    QFETCH(QRectF, expected);
    PagingFixture f(1000, 1400, 800, 600);
    QVERIFY(QTest::qWaitForWindowExposed(f.view.get(), vqtest::waitMs));
    f.scene->setSceneRect(startRect);
    f.view->horizontalScrollBar()->setValue(f.view->horizontalScrollBar()->minimum());
    f.view->verticalScrollBar()->setValue(f.view->verticalScrollBar()->minimum());
    const QPoint origin = f.view->mapFromScene(QPointF(0, 0));
    f.scene->enlargeSceneRect(true, 1.0);
    QCOMPARE(f.view->mapFromScene(QPointF(0, 0)), origin);
    const QRectF r = f.scene->sceneRect();
    QVERIFY2(near(r.left(), expected.left(), 1) && near(r.top(), expected.top(), 1)
                 && near(r.right(), expected.right()) && near(r.bottom(), expected.bottom()),
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom())));
}

void TstScenePaging::resetSceneRect_data()
{
    QTest::addColumn<bool>("guideLines");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("margin");
    QTest::newRow("no guide lines") << false << 2.0 << 0.0;
    QTest::newRow("guide lines at scale 2") << true << 2.0 << -7.5;
    QTest::newRow("guide lines at scale 1") << true << 1.0 << -15.0;
}

void TstScenePaging::resetSceneRect()
{
    QFETCH(bool, guideLines);
    QFETCH(double, scale);
    QFETCH(double, margin);
    PagingFixture f(1000, 1400, 800, 600);
    f.scene->enlargeSceneRect(false, 1.0);
    f.scene->setGuideLinesShown(guideLines);
    QCOMPARE(f.scene->guideLinesShown(), guideLines);
    f.scene->resetSceneRect(scale);
    QCOMPARE(f.scene->sceneRect(), QRectF(QPointF(margin, margin), QPointF(1000, 1400)));
}

void TstScenePaging::slotsUseViewScale()
{
    // The queued slots take the view's own scale: at 2 the margins are
    // those of a 400 by 300 visible area, and back to the page.
    PagingFixture f(1000, 1400, 800, 600);
    f.view->setTransform(QTransform::fromScale(2, 2));
    QVERIFY(QMetaObject::invokeMethod(f.scene, "slot_adjustSceneRectBigger", Qt::QueuedConnection));
    QCoreApplication::sendPostedEvents(f.scene, QEvent::MetaCall);
    QVERIFY(near(f.scene->sceneRect().top(), -150, 1));
    QVERIFY(near(f.scene->sceneRect().left(), -400 / 3.0, 1));
    QVERIFY(QMetaObject::invokeMethod(f.scene, "slot_adjustSceneRectBase", Qt::QueuedConnection));
    QCoreApplication::sendPostedEvents(f.scene, QEvent::MetaCall);
    QCOMPARE(f.scene->sceneRect(), QRectF(0, 0, 1000, 1400));
}

// --- the turn animation

void TstScenePaging::turnAnimation_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("endX");
    QTest::addColumn<bool>("next");
    // Half of the odd width 1001, the fraction dropped.
    QTest::newRow("to the next page") << 1 << -500.0 << true;
    QTest::newRow("to the previous page") << 0 << 500.0 << false;
}

void TstScenePaging::turnAnimation()
{
    QFETCH(int, direction);
    QFETCH(double, endX);
    QFETCH(bool, next);
    PagingFixture f(1001, 700, 600, 400);
    auto *red = new QGraphicsRectItem(100, 100, 200, 200);
    red->setBrush(Qt::red);
    red->setPen(Qt::NoPen);
    f.scene->addItem(red);
    QSignalSpy nextSpy(f.scene, &vq::VarnelScene::turnNextPageFinished);
    QSignalSpy prevSpy(f.scene, &vq::VarnelScene::turnPrevPageFinished);

    QElapsedTimer clock;
    clock.start();
    f.scene->startTurnAnimation(direction);
    QVERIFY(f.scene->turnAnimationRunning);
    vq::TurnPageItem *picture = f.scene->turnPageItem;
    QVERIFY(picture);
    // The scene was emptied; only the picture of the page is left in it.
    QCOMPARE(f.scene->items(), QList<QGraphicsItem *>{picture});
    QCOMPARE(picture->zValue(), 999.0);
    QVERIFY(picture->isVisible());
    const QImage shot = picture->pixmap().toImage();
    QCOMPARE(shot.size(), QSize(1001, 700));
    QCOMPARE(shot.pixelColor(150, 150), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(600, 600), QColor(Qt::white));

    QSignalSpy &finished = next ? nextSpy : prevSpy;
    VQ_WAIT_COMPARE(finished.count(), 1);
    QVERIFY2(clock.elapsed() >= 240, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE((next ? prevSpy : nextSpy).count(), 0);
    QCOMPARE(picture->pos(), QPointF(endX, 0));
    QVERIFY(!picture->scene());
    QVERIFY(!picture->isVisible());
    QVERIFY(!f.scene->turnAnimationRunning);
}

void TstScenePaging::secondTurnIgnored()
{
    PagingFixture f(1000, 700, 600, 400);
    QSignalSpy nextSpy(f.scene, &vq::VarnelScene::turnNextPageFinished);
    QSignalSpy prevSpy(f.scene, &vq::VarnelScene::turnPrevPageFinished);
    f.scene->startTurnAnimation(1);
    // Items added while the turn runs are not cleared by a second request.
    auto *later = new QGraphicsRectItem(0, 0, 10, 10);
    f.scene->addItem(later);
    f.scene->startTurnAnimation(0);
    QCOMPARE(f.scene->turnDirection, 1);
    QCOMPARE(f.scene->turnAnimation->endValue().toPointF(), QPointF(-500, 0));
    QVERIFY(f.scene->items().contains(later));
    VQ_WAIT_COMPARE(nextSpy.count(), 1);
    // Only the animation signals a turn: once it stands still and no turn is
    // marked running, the ignored request can signal nothing later.
    QCOMPARE(f.scene->turnAnimation->state(), QAbstractAnimation::Stopped);
    QVERIFY(!f.scene->turnAnimationRunning);
    QCoreApplication::processEvents();
    QCOMPARE(nextSpy.count(), 1);
    QCOMPARE(prevSpy.count(), 0);

    // Once the first has ended, the next turn runs.
    f.scene->startTurnAnimation(0);
    QCOMPARE(f.scene->turnDirection, 0);
    QVERIFY(!f.scene->items().contains(later));
    VQ_WAIT_COMPARE(prevSpy.count(), 1);
    QCOMPARE(nextSpy.count(), 1);
}

void TstScenePaging::clearDuringTurn()
{
    // A page shown while the picture slides clears it away with the page:
    // the scene forgets it, no turn is signalled and the next turn is not
    // blocked.
    PagingFixture f(1000, 700, 600, 400);
    QSignalSpy nextSpy(f.scene, &vq::VarnelScene::turnNextPageFinished);
    f.scene->startTurnAnimation(1);
    QVERIFY(f.scene->turnPageItem);
    f.scene->clear();
    QVERIFY(!f.scene->turnPageItem);
    // The animation stops at its next step without its picture; stopped
    // before its end, it never signals the turn.
    VQ_WAIT_COMPARE(f.scene->turnAnimation->state(), QAbstractAnimation::Stopped);
    QCoreApplication::processEvents();
    QCOMPARE(nextSpy.count(), 0);

    f.scene->startTurnAnimation(1);
    QVERIFY(f.scene->turnPageItem);
    QCOMPARE(f.scene->turnPageItem->scene(), f.scene);
    VQ_WAIT_COMPARE(nextSpy.count(), 1);
    QCOMPARE(f.scene->turnPageItem->pos(), QPointF(-500, 0));
}

void TstScenePaging::turnReachesMainWindow()
{
    openTitle();
    vq::MainWindow *window = vq::MainWindow::instance();
    vq::VarnelScene *scene = window->varnelScene();
    QVERIFY(scene);
    QVERIFY(scene->getItemById(11));
    window->connectPageTurns();

    scene->startTurnAnimation(1);
    QVERIFY(!scene->getItemById(11));
    VQ_WAIT_COMPARE(title->activePageId(), 2);
    QCOMPARE(scene->pageId(), 2);
    QVERIFY(scene->getItemById(12));
    QVERIFY(!scene->turnPageItem->scene());

    scene->startTurnAnimation(0);
    VQ_WAIT_COMPARE(title->activePageId(), 1);
    QVERIFY(scene->getItemById(11));
}

// --- the hand tool's turn

void TstScenePaging::turnPageByToolHand_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("expectedPage");
    QTest::newRow("middle of the range") << 2 << 2.0 << "middle" << 2;
    QTest::newRow("left end") << 2 << 2.0 << "left" << 1;
    QTest::newRow("right end") << 2 << 2.0 << "right" << 3;
    QTest::newRow("no range at the left") << 2 << 0.3 << "left" << 2;
    QTest::newRow("first page at the left end") << 1 << 2.0 << "left" << 1;
    QTest::newRow("last page at the right end") << 3 << 2.0 << "right" << 3;
}

void TstScenePaging::turnPageByToolHand()
{
    QFETCH(int, startPage);
    QFETCH(double, zoom);
    QFETCH(QString, where);
    QFETCH(int, expectedPage);
    openTitle();
    vq::MainWindow *window = vq::MainWindow::instance();
    QGraphicsView *view = window->view();
    vq::VarnelScene *scene = window->varnelScene();
    view->setFixedSize(500, 400);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, vqtest::waitMs));
    QVERIFY(title->setActivePage(startPage) >= 0);
    title->showActPage();
    VQ_WAIT_VERIFY(scene->pageId() == startPage && scene->getItemById(10 + startPage),
                   QStringLiteral("page %1 shown").arg(scene->pageId()));
    QCoreApplication::processEvents();
    view->setTransform(QTransform::fromScale(zoom, zoom));
    QScrollBar *h = view->horizontalScrollBar();
    QScrollBar *v = view->verticalScrollBar();
    if (where == QLatin1String("left"))
        h->setValue(h->minimum());
    else if (where == QLatin1String("right"))
        h->setValue(h->maximum());
    else
        h->setValue((h->minimum() + h->maximum()) / 2);
    v->setValue((v->minimum() + v->maximum()) / 2);
    const int hBefore = h->value();
    const QPoint originBefore = view->mapFromScene(QPointF(0, 0));

    QVERIFY(QMetaObject::invokeMethod(scene, "turnPageByToolHand", Qt::QueuedConnection));
    QCoreApplication::sendPostedEvents(scene, QEvent::MetaCall);

    QCOMPARE(title->activePageId(), expectedPage);
    QVERIFY(!scene->handTurnInProgress);
    // The zoom is kept.
    QCOMPARE(view->transform(), QTransform::fromScale(zoom, zoom));
    if (expectedPage == startPage) {
        QCOMPARE(h->value(), hBefore);
        return;
    }
    QCOMPARE(scene->pageId(), expectedPage);
    QVERIFY(scene->getItemById(10 + expectedPage));
    // The page keeps its height on screen; the new page's edge comes to the
    // matching edge of the visible area (once the view has laid out its
    // scroll bars).
    QCoreApplication::processEvents();
    QVERIFY(qAbs(view->mapFromScene(QPointF(0, 0)).y() - originBefore.y()) <= 1);
    if (where == QLatin1String("left"))
        QVERIFY(qAbs(view->mapFromScene(QPointF(800, 0)).x() - view->viewport()->width()) <= 1);
    else
        QVERIFY(qAbs(view->mapFromScene(QPointF(0, 0)).x()) <= 1);
}

// --- the hand drag

void TstScenePaging::handDragRestoresFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("lockedBetween");
    const int movable = int(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable
                            | QGraphicsItem::ItemSendsGeometryChanges);
    QTest::newRow("movable") << movable << false;
    QTest::newRow("selectable only") << int(QGraphicsItem::ItemIsSelectable) << false;
    QTest::newRow("locked") << 0 << false;
    // Movable during a first drag, locked before the second one.
    QTest::newRow("locked after an earlier drag") << movable << true;
}

void TstScenePaging::handDragRestoresFlags()
{
    QFETCH(int, flags);
    QFETCH(bool, lockedBetween);
    PagingFixture f(800, 600, 400, 300);
    auto *item = new QGraphicsRectItem(10, 10, 50, 50);
    item->setFlags(QGraphicsItem::GraphicsItemFlags(flags));
    f.scene->addItem(item);
    const auto drag = [&f, item] {
        f.scene->beginHandDrag();
        QCOMPARE(f.view->dragMode(), QGraphicsView::ScrollHandDrag);
        QVERIFY(!(item->flags() & (QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable)));
        f.scene->endHandDrag();
        QCOMPARE(f.view->dragMode(), QGraphicsView::RubberBandDrag);
    };
    drag();
    QCOMPARE(int(item->flags()), flags);
    if (!lockedBetween)
        return;
    item->setFlags(QGraphicsItem::GraphicsItemFlags());
    drag();
    QCOMPARE(int(item->flags()), 0);
}

void TstScenePaging::handDragTouch()
{
    // In the touch interface the page view scrolls by itself and the items
    // keep their flags.
    setTouch(true);
    auto *pageView = new vq::VarnelView;
    PagingFixture f(800, 600, 400, 300, pageView);
    auto *item = new QGraphicsRectItem(10, 10, 50, 50);
    item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
    f.scene->addItem(item);
    f.scene->beginHandDrag();
    QCOMPARE(pageView->dragMode(), QGraphicsView::NoDrag);
    QVERIFY(pageView->isDragScrolling());
    QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
    f.scene->endHandDrag();
    QCOMPARE(pageView->dragMode(), QGraphicsView::RubberBandDrag);
    QVERIFY(!pageView->isDragScrolling());
}

void TstScenePaging::handReleaseTurnsPage_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("expectedPage");
    QTest::newRow("touch: 150 to the right at the left end") << true << "left" << 150 << 1;
    QTest::newRow("touch: 100 to the right at the left end") << true << "left" << 100 << 1;
    QTest::newRow("touch: 60 to the right at the left end") << true << "left" << 60 << 2;
    QTest::newRow("touch: 150 to the left at the right end") << true << "right" << -150 << 3;
    QTest::newRow("touch: 60 to the left at the right end") << true << "right" << -60 << 2;
    QTest::newRow("no touch: no turn") << false << "left" << 150 << 2;
}

void TstScenePaging::handReleaseTurnsPage()
{
    QFETCH(bool, touch);
    QFETCH(QString, end);
    QFETCH(int, dx);
    QFETCH(int, expectedPage);
    openTitle();
    vq::MainWindow *window = vq::MainWindow::instance();
    QGraphicsView *view = window->view();
    view->setFixedSize(500, 400);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, vqtest::waitMs));
    QVERIFY(title->setActivePage(2) >= 0);
    title->showActPage();
    view->setTransform(QTransform::fromScale(2.0, 2.0));
    QCoreApplication::processEvents();
    setTouch(touch);
    window->graphicsToolBarObj->selectTool(6);
    // The page may be dragged beyond its edges: the range the press makes.
    window->varnelScene()->slot_adjustSceneRectBigger();
    QCoreApplication::processEvents();
    QScrollBar *h = view->horizontalScrollBar();
    QVERIFY(h->minimum() < h->maximum());
    h->setValue(end == QLatin1String("left") ? h->minimum() : h->maximum());

    // The view is at its end already: the page turns once the pointer has
    // gone 100 pixels.
    const QPoint from(250, 200);
    const auto send = [view](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(h->value(), end == QLatin1String("left") ? h->minimum() : h->maximum());
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, from + QPoint(dx * step / 4, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPoint(dx, 0), Qt::LeftButton, Qt::NoButton);
    // The turn comes through a queued call.
    QCoreApplication::processEvents();
    window->graphicsToolBarObj->selectTool(0);
    QCOMPARE(title->activePageId(), expectedPage);
}

// --- the scroll to the page bottom

void TstScenePaging::scrollToBottom_data()
{
    QTest::addColumn<double>("rectBottom");
    QTest::addColumn<bool>("startAtEnd");
    QTest::newRow("scene ends with the page") << 2000.0 << false;
    QTest::newRow("scene reaches below the page") << 2600.0 << false;
    QTest::newRow("already at the end") << 2000.0 << true;
}

void TstScenePaging::scrollToBottom()
{
    QFETCH(double, rectBottom);
    QFETCH(bool, startAtEnd);
    PagingFixture f(800, 2000, 400, 300);
    QVERIFY(QTest::qWaitForWindowExposed(f.view.get(), vqtest::waitMs));
    f.scene->setSceneRect(0, 0, 800, rectBottom);
    QScrollBar *bar = f.view->verticalScrollBar();
    bar->setValue(startAtEnd ? bar->maximum() : 0);
    const int start = bar->value();
    const auto bottom = [&f] {
        return f.view->mapToScene(QPoint(0, f.view->viewport()->height())).y();
    };

    QElapsedTimer clock;
    clock.start();
    f.scene->scrollPageBottom();
    if (startAtEnd) {
        QTest::qWait(100);
        QCOMPARE(bar->value(), start);
        return;
    }
    // The first step moves only a little of the way.
    QVERIFY(bar->value() > start);
    QVERIFY(bottom() < 1000);
    VQ_WAIT_VERIFY(qAbs(bottom() - 2000) <= 1, QStringLiteral("bottom at %1").arg(bottom()));
    QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));
    const int end = bar->value();
    QTest::qWait(100);
    QCOMPARE(bar->value(), end);
    if (rectBottom > 2000)
        QVERIFY(end < bar->maximum());
}

void TstScenePaging::scrollStopsWhenMoved()
{
    PagingFixture f(800, 2000, 400, 300);
    QVERIFY(QTest::qWaitForWindowExposed(f.view.get(), vqtest::waitMs));
    QScrollBar *bar = f.view->verticalScrollBar();
    f.scene->scrollPageBottom();
    QTest::qWait(150);
    QVERIFY(bar->value() > 0);
    bar->setValue(5);
    // The movement's next step finds the bar moved and takes no further one.
    VQ_WAIT_VERIFY(!scrollRuns(f.scene), QStringLiteral("bar at %1").arg(bar->value()));
    QCOMPARE(bar->value(), 5);

    // A page change ends the movement as well.
    f.scene->scrollPageBottom();
    const int moved = bar->value();
    QVERIFY(scrollRuns(f.scene));
    f.scene->clear();
    VQ_WAIT_VERIFY(!scrollRuns(f.scene), QStringLiteral("bar at %1").arg(bar->value()));
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), moved);
}

// --- the pen's free-hand zoom

void TstScenePaging::belowFreeHandScale_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<int>("scriptScale");
    QTest::addColumn<int>("prefScale");
    QTest::addColumn<double>("viewScale");
    QTest::addColumn<bool>("expected");
    QTest::newRow("desktop") << false << 2 << 2 << 1.0 << false;
    QTest::newRow("free-hand scale 1") << true << 1 << 3 << 0.5 << false;
    QTest::newRow("zoomed out") << true << 2 << 1 << 1.0 << true;
    QTest::newRow("zoomed to the scale") << true << 2 << 1 << 2.0 << false;
    QTest::newRow("preference when no script set one") << true << 0 << 3 << 2.5 << true;
    QTest::newRow("script value out of range") << true << 7 << 1 << 0.5 << false;
}

void TstScenePaging::belowFreeHandScale()
{
    QFETCH(bool, touch);
    QFETCH(int, scriptScale);
    QFETCH(int, prefScale);
    QFETCH(double, viewScale);
    QFETCH(bool, expected);
    const int savedPref = vq::prefs.freeHandScale;
    vq::prefs.freeHandScale = prefScale;
    vq::ScriptFunc(0).setFreeHandScale(scriptScale);
    setTouch(touch);
    PagingFixture f(800, 600, 400, 300);
    f.view->setTransform(QTransform::fromScale(viewScale, viewScale));
    const bool below = f.scene->isBelowFreeHandScale();
    vq::prefs.freeHandScale = savedPref;
    QCOMPARE(below, expected);
}

QTEST_MAIN(TstScenePaging)
#include "tst_scenepaging.moc"
