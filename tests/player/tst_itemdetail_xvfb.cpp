// The item detail window of a picture on a real X display, driven by
// xdotool: the window is found by its title "Detail položky <name>", four
// presses of its zoom-in button give exactly twice the size, Ctrl with the
// wheel turns one zoom step back, and the place and size the window was
// given come back when the picture's detail is opened again.
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "XdoSearch.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "player/detail/ShowItemDetail.h"
#include "player/detail/GVOverrideCursor.h"
#include "player/detail/ShowItemDetailData.h"
#include "player/detail/ShowItemDetailEntry.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <cmath>

using vq::MainWindow;
using vq::ShowItemDetail;

// Both tests act on real windows: xdotool sends the input and the checks then read the state of
// the Qt objects. The title and its picture directory come from the privately inherited fixture,
// while the main window is a shared instance that carries state from one test to the next. X
// events arrive asynchronously, so the effect of an xdotool command is polled for with waitUntil,
// not read straight after the call.
class TestItemDetailXvfb : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the tests. It calls init and cleanup around each test
    // function, and again for each data row.
    void initTestCase();
    void init();
    void cleanup();
    void pictureDetailOnTheScreen();
    void firstShownAndReused_data();
    void firstShownAndReused();

private:
    bool xdo(const QStringList &args);
    bool clickCentre(QWidget *widget);
    // The detail window of the picture, opened as a click on it opens it.
    ShowItemDetail *openDetail(int itemId);
    // Not owned: init sets it from MainWindow::instance(), and nothing here deletes it.
    MainWindow *window = nullptr;
    // Passed to the xdotool helpers for their error text, so that a failing check can print it.
    QString lastProblem;
};

void TestItemDetailXvfb::initTestCase()
{
    // A platform set through the environment skips the tests even when it is xcb. QSKIP in
    // initTestCase skips all the test functions, not just this one.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
}

void TestItemDetailXvfb::init()
{
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Detail"), 800, 600));
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    window->setCurrentUserLogin(QString());
    showPage(QSize(400, 300));
    title->showActPage();
    window->graphicsToolBarObj->selectTool(0);
}

void TestItemDetailXvfb::cleanup()
{
    // The detail windows show items of the title, so they go first and the title is closed last.
    window->closeDetailWindows();
    // One pass of the event loop, so that deletions deferred by closing the windows happen while
    // the title is still open.
    QTest::qWait(0);
    // Remembered geometries and removal counts live in the shared main window. Left in place, they
    // would reach the next test, where a new title may use the same item ids.
    window->detailGeometries.clear();
    window->itemRemovalCount.clear();
    closeTitle();
}

bool TestItemDetailXvfb::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastProblem);
}

bool TestItemDetailXvfb::clickCentre(QWidget *widget)
{
    // Qt's global coordinates are handed to xdotool as X pixels, which agrees only at a device
    // pixel ratio of 1.
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    // With --sync, xdotool waits until the pointer has moved before it sends the click; button 1
    // is the left one.
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

ShowItemDetail *TestItemDetailXvfb::openDetail(int itemId)
{
    // The window is taken from the end of the main window's list, whether it was just created or
    // is being reused. The result is null when the list is empty or its last entry is not a
    // ShowItemDetail, so callers check it before use.
    window->showItemDetail(window->itemById(itemId));
    if (window->openDetailWindows.isEmpty())
        return nullptr;
    return qobject_cast<ShowItemDetail *>(window->openDetailWindows.last().data());
}

void TestItemDetailXvfb::pictureDetailOnTheScreen()
{
    dir->writePicture(QStringLiteral("images/most.png"), 200, 100);
    vq::FileItem record;
    record.type = QStringLiteral("image");
    record.src = QStringLiteral("images/most.png");
    record.width = 200;
    record.height = 100;
    record.name = QStringLiteral("Most");
    record.visible = true;
    const int id = title->insertImageRow(record, title->activePageId());
    QVERIFY(id > 0);
    title->showActPage();
    // A guarded pointer, because the test later waits for it to turn null as proof that the closed
    // window was destroyed.
    QPointer<ShowItemDetail> detail = openDetail(id);
    QVERIFY(detail);
    QVERIFY(QTest::qWaitForWindowExposed(detail, vqtest::waitMs));

    // The X server knows the window by its title.
    QStringList found;
    // The list is emptied on each try, so a failure message shows only the last search. Comparing
    // with winId ensures that the match is this very window and not another one with the same
    // title.
    const auto foundByTitle = [&]() {
        found.clear();
        return vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                  QStringLiteral("^Detail položky Most$")},
                                 &found, &lastProblem)
               && found.contains(QString::number(detail->winId()));
    };
    QVERIFY2(vqtest::waitUntil(foundByTitle), qPrintable(found.join(QLatin1Char(' ')) + QLatin1Char(' ') + lastProblem));

    // Four presses of the zoom-in button: exactly twice the size.
    QPushButton *zoomIn = detail->button("butZoomIn");
    QVERIFY(zoomIn);
    for (int i = 0; i < 4; ++i) {
        // Read anew for each press. Waiting for the zoom to grow before the next click keeps the
        // presses apart and lets the message name the one that had no effect.
        const double before = detail->zoom();
        QVERIFY2(clickCentre(zoomIn), qPrintable(lastProblem));
        QVERIFY2(vqtest::waitUntil([&] { return detail->zoom() > before; }),
                 qPrintable(QStringLiteral("press %1: zoom %2").arg(i + 1).arg(detail->zoom())));
    }
    QCOMPARE(detail->zoom(), 2.0);
    // The view's real scale must follow the zoom: zoom is relative to baseScale, the scale at
    // which the picture was fitted.
    QCOMPARE(detail->currentEntry()->view->transform().m11(), detail->currentEntry()->baseScale * 2.0);

    // Ctrl with one notch of the wheel down over the picture: one step back.
    QWidget *viewport = detail->currentEntry()->view->viewport();
    const QPoint centre = viewport->mapToGlobal(viewport->rect().center());
    // X reports a wheel notch down as button 5. Key down, click and key up travel in one xdotool
    // command, so Ctrl is released again before the later steps.
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(centre.x()),
                  QString::number(centre.y()), QStringLiteral("keydown"), QStringLiteral("ctrl"),
                  QStringLiteral("click"), QStringLiteral("5"), QStringLiteral("keyup"), QStringLiteral("ctrl")}),
             qPrintable(lastProblem));
    // Four steps double the size, so one step is the fourth root of 2, about 1.1892, and one step
    // back from 2.0 is about 1.6818.
    const double oneStepBack = 2.0 / std::pow(2.0, 0.25);
    QVERIFY2(vqtest::waitUntil([&] { return std::abs(detail->zoom() - oneStepBack) < 1e-9; }),
             qPrintable(QStringLiteral("zoom %1").arg(detail->zoom(), 0, 'g', 17)));

    // Moved and resized by the X server; the next opening puts it there.
    const QString windowId = QString::number(detail->winId());
    QVERIFY2(xdo({QStringLiteral("windowmove"), QStringLiteral("--sync"), windowId, QStringLiteral("60"),
                  QStringLiteral("70"), QStringLiteral("windowsize"), QStringLiteral("--sync"), windowId,
                  QStringLiteral("420"), QStringLiteral("330")}),
             qPrintable(lastProblem));
    // Only the size is awaited here. The position is not compared with 60,70; whatever Qt reports
    // is what the reopened window must match.
    QVERIFY2(vqtest::waitUntil([&] { return detail->geometry().size() == QSize(420, 330); }),
             qPrintable(QStringLiteral("geometry %1,%2 %3x%4")
                            .arg(detail->geometry().x())
                            .arg(detail->geometry().y())
                            .arg(detail->geometry().width())
                            .arg(detail->geometry().height())));
    // Copied before closing, since the window object is gone afterwards.
    const QRect left = detail->geometry();
    detail->close();
    // Once the old object is destroyed, the next opening has to build a new window, so a matching
    // geometry must have been remembered outside it.
    QVERIFY(vqtest::waitUntil([&] { return detail.isNull(); }));
    QPointer<ShowItemDetail> again = openDetail(id);
    QVERIFY(again);
    QVERIFY(QTest::qWaitForWindowExposed(again, vqtest::waitMs));
    QVERIFY2(vqtest::waitUntil([&] { return again->geometry() == left; }),
             qPrintable(QStringLiteral("reopened at %1,%2 %3x%4, left at %5,%6")
                            .arg(again->geometry().x())
                            .arg(again->geometry().y())
                            .arg(again->geometry().width())
                            .arg(again->geometry().height())
                            .arg(left.x())
                            .arg(left.y())));
    // Opened again, it starts at the fitted size.
    QCOMPARE(again->zoom(), 1.0);
}

void TestItemDetailXvfb::firstShownAndReused_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    // The second size is 1.5 times the first: 200 x 100 gives 300 x 150. The other row does the
    // same for a picture taller than wide.
    QTest::newRow("200 x 100 at 300 x 150") << QSize(200, 100) << QSize(300, 150);
    QTest::newRow("60 x 160 at 90 x 240") << QSize(60, 160) << QSize(90, 240);
}

// A picture is first shown at one and a half times its size when the window
// may be that large, as the screen shows; opening its detail again raises
// the window that shows it alone, also after a deletion and its undo moved
// the window's count through 1 and back to 0.
void TestItemDetailXvfb::firstShownAndReused()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    const unsigned colour = 0x2255ccu;
    dir->writePicture(QStringLiteral("images/obraz.png"), picture.width(), picture.height(), colour);
    vq::FileItem record;
    record.type = QStringLiteral("image");
    record.src = QStringLiteral("images/obraz.png");
    record.width = picture.width();
    record.height = picture.height();
    record.visible = true;
    const int id = title->insertImageRow(record, title->activePageId());
    QVERIFY(id > 0);
    QVERIFY(title->commitChanges());
    title->showActPage();
    QPointer<ShowItemDetail> detail = openDetail(id);
    QVERIFY(detail);
    QVERIFY(QTest::qWaitForWindowExposed(detail, vqtest::waitMs));
    // Checks the precondition first: the limits must leave 12 pixels beyond the expected size, 312
    // x 162 for the first row. Otherwise a smaller picture would be a matter of the screen and not
    // of the scaling.
    QVERIFY2(detail->maxContentWidth() >= shown.width() + 12 && detail->maxContentHeight() >= shown.height() + 12,
             qPrintable(QStringLiteral("allowed %1 x %2").arg(detail->maxContentWidth()).arg(detail->maxContentHeight())));
    const vq::ShowItemDetailData *data = detail->currentEntry()->data;
    QVERIFY2(vqtest::waitUntil([&] { return QSize(int(data->shownWidth), int(data->shownHeight)) == shown; }),
             qPrintable(QStringLiteral("%1 x %2").arg(data->shownWidth).arg(data->shownHeight)));
    // On the screen: the picture's colour covers that many pixels.
    QWidget *viewport = detail->currentEntry()->view->viewport();
    const QColor pictureColour(QRgb(0xff000000u | colour));
    int covered = 0;
    // Counts matching pixels in a shot of the whole screen cropped to the viewport, so a window
    // lying over the picture would lower the count. The count restarts on each try, as this is
    // polled until the picture has been painted.
    const auto coverage = [&]() {
        const QImage screen = vqtest::rootScreenShot(QDir::temp().filePath(QStringLiteral("itemdetail-screen.png")));
        const QImage shot = screen.copy(QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size()));
        covered = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c(shot.pixel(x, y));
                // Each channel may differ by up to 15; red 34, for example, accepts 19 to 49.
                covered += (std::abs(c.red() - pictureColour.red()) < 16 && std::abs(c.green() - pictureColour.green()) < 16
                            && std::abs(c.blue() - pictureColour.blue()) < 16) ? 1 : 0;
            }
        const int expected = shown.width() * shown.height();
        // Five percent either way is accepted: 300 x 150 is 45000 pixels, so 42750 to 47250 pass.
        return std::abs(covered - expected) <= expected / 20;
    };
    QVERIFY2(vqtest::waitUntil(coverage), qPrintable(QStringLiteral("%1 pixels of the picture").arg(covered)));

    // The record has no name, so the title ends after the fixed words. Unlike the search in the
    // other test, the whole list must equal this one id, so a second detail window would fail it.
    const auto oneWindowNamed = [&](QStringList *found) {
        found->clear();
        return vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                  QStringLiteral("^Detail položky$")},
                                 found, &lastProblem)
            && *found == QStringList{QString::number(detail->winId())};
    };
    QStringList found;
    QVERIFY2(vqtest::waitUntil([&] { return oneWindowNamed(&found); }),
             qPrintable(found.join(QLatin1Char(' ')) + QLatin1Char(' ') + lastProblem));
    // Compares pointers: the same window object must come back, not merely an equal one.
    QCOMPARE(openDetail(id), detail.data());

    QVERIFY(title->deleteItem(id));
    // Read without waiting, so deleteItem must have updated the open window's count by the time it
    // returns. While the count is 1 the window may not be reused.
    QCOMPARE(detail->currentEntry()->data->removedCount, 1);
    QVERIFY(!detail->canBeReused());
    QVERIFY(title->undo(false) != 0);
    QCOMPARE(detail->currentEntry()->data->removedCount, 0);
    QVERIFY(detail->canBeReused());
    title->showActPage();
    // With the count back at 0, the window opened before the deletion must be the one returned,
    // and the search that follows confirms that no second one appeared.
    QCOMPARE(openDetail(id), detail.data());
    QVERIFY2(vqtest::waitUntil([&] { return oneWindowNamed(&found); }),
             qPrintable(found.join(QLatin1Char(' ')) + QLatin1Char(' ') + lastProblem));
}

// Supplies main() with the application object. The moc output is included below because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestItemDetailXvfb)
#include "tst_itemdetail_xvfb.moc"
