// The classroom tools on a real X display, driven with xdotool: the
// quick-launch bar's rows on the screen and its clock button opening the web
// utility window maximised, and raising the same window again; the yellow
// attention rings of the polygon tool; custom buttons of a page script
// clicked on the page.
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "app/UserPref.h"
#include "mainwindow/CustomWindow.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/PolygonDrawer.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "script/ScriptFunc.h"
#include "titledb/VarnelFile.h"
#include "tools/Attractor.h"
#include "tools/CustomButton.h"
#include "tools/FlashWebUtil.h"
#include "tools/QuickPanel.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QDesktopWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace {

// Counts the buttons of a row from 0 but reads layout item index + 1, so item 0 of the row is
// never returned: index 0 gives item 1. A null row, an index past the end or an item that is not a
// tool button all give null, which callers check before use.
QToolButton *rowButton(QHBoxLayout *row, int index)
{
    return row ? qobject_cast<QToolButton *>(row->itemAt(index + 1) ? row->itemAt(index + 1)->widget() : nullptr)
               : nullptr;
}

// All three limits are strict: (201, 201, 89) counts as yellow, (200, 255, 0) does not. The limit
// on blue keeps white and light grey out.
bool isYellow(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 90;
}

} // namespace

// Qt Test runs the slots in the order they are declared, on one shared window, and that order
// matters: quickBarRows builds and shows the bar whose clock button clockButtonOpensTheUtility
// presses, and clockInTouchModeFillsAFrame then compares against the window that press left
// behind.
class TestClassroomToolsXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void quickBarRows();
    void clockButtonOpensTheUtility();
    void clockInTouchModeFillsAFrame();
    void yellowRingsAtTheFirstPoint();
    void customButtonsClicked();

private:
    QPoint globalOf(const QPointF &scenePoint) const;
    bool click(const QPoint &at);
    bool moveTo(const QPoint &at);
    int yellowAround(const QPoint &centre, const QString &shotName);

    // Handed to runXdo by click and moveTo and used as the failure message of the checks around
    // them. When moveTo returns early the text of an earlier call stays in it.
    QString lastXdoError;
    // The stored preference as it was before quickBarRows overwrites it; cleanupTestCase writes it
    // back.
    QString userprefBefore;
    QString clockPage;
    std::unique_ptr<vqtest::ModalAnswerer> answers = std::make_unique<vqtest::ModalAnswerer>();
};

void TestClassroomToolsXvfb::initTestCase()
{
    vq::loadPreferences();
    // Off for the whole run, so that the clock button takes the desktop way with its one kept
    // window. Only clockInTouchModeFillsAFrame turns the flag on, and it turns it off again.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    userprefBefore = vq::storedUserPref();
    // The page lies below the directory of the test's own executable, and the directory has to
    // exist before the file can be opened for writing.
    clockPage = QCoreApplication::applicationDirPath() + QStringLiteral("/utils/clock/clock.html");
    QVERIFY(QDir().mkpath(QFileInfo(clockPage).absolutePath()));
    QFile page(clockPage);
    QVERIFY(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Pure blue is the exact colour clockButtonOpensTheUtility looks for at the window's centre.
    // The heading stays near the top, so its letters do not cover that point.
    page.write("<html><body style=\"background: rgb(0, 0, 255)\"><h1>12:00</h1></body></html>");
    page.close();
    QVERIFY(openTitleWindow(QStringLiteral("pomucky"), QStringLiteral("Pomůcky")));
    // Tool 0 is also what yellowRingsAtTheFirstPoint returns to, so the tests share one starting
    // state.
    window->graphicsToolBarObj->selectTool(0);
}

void TestClassroomToolsXvfb::cleanupTestCase()
{
    // Deleting a null pointer does nothing, so this also holds when no test has opened the clock
    // window.
    delete window->clockWindow.data();
    vq::storeUserPref(userprefBefore);
    QFile::remove(clockPage);
    // rmpath removes only empty directories, from clock upwards, so the page has to be deleted
    // first. It stops at the first directory that still holds something.
    QDir(QCoreApplication::applicationDirPath()).rmpath(QStringLiteral("utils/clock"));
}

// mapFromScene gives viewport coordinates, so the viewport and not the view does the last step;
// the view's own frame would otherwise shift the result. The answer is only good until the view
// scrolls, scales or moves.
QPoint TestClassroomToolsXvfb::globalOf(const QPointF &scenePoint) const
{
    QGraphicsView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
}

// xdotool clicks wherever the pointer is, so a failed move ends here instead of pressing button 1
// at some other spot.
bool TestClassroomToolsXvfb::click(const QPoint &at)
{
    if (!moveTo(at))
        return false;
    return vqtest::runXdo({QStringLiteral("click"), QStringLiteral("1")}, &lastXdoError);
}

// With --sync xdotool returns only after the pointer has moved, so a click that follows lands on
// the new position.
bool TestClassroomToolsXvfb::moveTo(const QPoint &at)
{
    // A synchronous move to where the pointer already is would wait for a
    // motion that never comes.
    if (QCursor::pos() == at)
        return true;
    return vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                           QString::number(at.y())},
                          &lastXdoError);
}

// Counts the yellow pixels in a square of 49 by 49 around a global position, read from a picture
// of the whole screen. A missing picture gives -1, which fails both kinds of check made on the
// result, "== 0" and "> 20", so it cannot pass for "no yellow".
int TestClassroomToolsXvfb::yellowAround(const QPoint &centre, const QString &shotName)
{
    const QImage shot = vqtest::rootScreenShot(sandbox.filePath(shotName));
    if (shot.isNull())
        return -1;
    int count = 0;
    // Both ends are included, hence 49 rows and not 48. Points beyond the screen's edge are
    // skipped by valid(), since pixel() must not be asked for them.
    for (int y = centre.y() - 24; y <= centre.y() + 24; ++y)
        for (int x = centre.x() - 24; x <= centre.x() + 24; ++x)
            if (shot.valid(x, y) && isYellow(shot.pixel(x, y)))
                ++count;
    return count;
}

void TestClassroomToolsXvfb::quickBarRows()
{
    // Two entries separated by '#', stored before the rebuild so that the new rows follow them.
    // The third button checked below, the one in the bottom row, is not named here.
    vq::storeUserPref(QStringLiteral("qpClock#qpRuler"));
    window->quickPanel->rebuild(vq::openTitle);
    QToolBar *bar = window->formToolBar("quickLaunchPanel");
    QVERIFY(bar);
    bar->show();
    vq::QuickPanel *panel = window->quickPanel;
    QToolButton *clock = rowButton(panel->topRowLayout(), 0);
    QToolButton *ruler = rowButton(panel->topRowLayout(), 1);
    QToolButton *tablet = rowButton(panel->bottomRowLayout(), 0);
    QVERIFY(clock && ruler && tablet);
    QCOMPARE(clock->defaultAction()->objectName(), QStringLiteral("actionLaunchClock"));
    // Positions and sizes mean something only once the bar is laid out on the screen, so the
    // rectangles below are taken after this wait.
    VQ_WAIT_VERIFY(clock->isVisible() && ruler->isVisible() && tablet->isVisible(),
                   QStringLiteral("bar %1 x %2").arg(bar->width()).arg(bar->height()));
    const QRect clockAt(clock->mapToGlobal(QPoint(0, 0)), clock->size());
    const QRect rulerAt(ruler->mapToGlobal(QPoint(0, 0)), ruler->size());
    const QRect tabletAt(tablet->mapToGlobal(QPoint(0, 0)), tablet->size());
    // Two on top, the third right-aligned under the second.
    QCOMPARE(clockAt.y(), rulerAt.y());
    // QRect::right() is left + width - 1, so + 1 gives the first free column: a button at x 10
    // that is 32 wide has right 41, and its neighbour must start at 42, with no gap. The bottom
    // edge is treated the same way below.
    QCOMPARE(clockAt.right() + 1, rulerAt.left());
    QCOMPARE(tabletAt.x(), rulerAt.x());
    QCOMPARE(tabletAt.top(), rulerAt.bottom() + 1);
    // The buttons show their pictures: the clock's differs from the bar's
    // background around it.
    const QImage shot = vqtest::rootScreenShot(sandbox.filePath(QStringLiteral("quickbar.png")));
    QVERIFY(!shot.isNull());
    // The picture is of the root window, so global coordinates can cut the button out of it
    // directly.
    const QImage clockShot = shot.copy(clockAt);
    QSet<QRgb> colours;
    for (int y = 0; y < clockShot.height(); ++y)
        for (int x = 0; x < clockShot.width(); ++x)
            colours.insert(clockShot.pixel(x, y));
    // A flat background with a plain border gives only a handful of colours; more than four means
    // a real picture was drawn.
    QVERIFY2(colours.size() > 4, qPrintable(QString::number(colours.size())));
}

void TestClassroomToolsXvfb::clockButtonOpensTheUtility()
{
    vq::QuickPanel *panel = window->quickPanel;
    // Uses the bar as quickBarRows left it. Run alone, without that test, the slot may stop at the
    // next check.
    QToolButton *clock = rowButton(panel->topRowLayout(), 0);
    QVERIFY(clock && clock->isVisible());
    QVERIFY2(click(clock->mapToGlobal(clock->rect().center())), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(window->clockWindow && window->clockWindow->isVisible(), QStringLiteral("no utility window"));
    auto *utility = qobject_cast<vq::FlashWebUtil *>(window->clockWindow.data());
    QVERIFY(utility);
    QCOMPARE(utility->windowTitle(), QStringLiteral("Webová pomůcka"));
    // The window manager grants the maximised state some time after the window is shown, so it is
    // waited for and not read once.
    VQ_WAIT_VERIFY(utility->isMaximized(), QStringLiteral("state %1").arg(int(utility->windowState())));
    // The test's page is on the screen: blue under the window's centre.
    const QPoint centre = utility->mapToGlobal(utility->rect().center());
    // The condition takes a new screenshot whenever it is evaluated, because the page may be
    // painted well after the window appears.
    VQ_WAIT_VERIFY(QColor(vqtest::rootScreenShot(sandbox.filePath(QStringLiteral("clock.png"))).pixel(centre))
                       == QColor(0, 0, 255),
                   QStringLiteral("no blue page at %1,%2").arg(centre.x()).arg(centre.y()));
    // Closed, a second press brings the same window back.
    utility->close();
    // Without this wait the visibility check after the second press could be met by the window
    // that is still on its way out. The raw pointer stays in use after close(), so the test relies
    // on closing to hide the window and not to delete it.
    VQ_WAIT_VERIFY(!utility->isVisible(), QStringLiteral("still shown"));
    window->activateWindow();
    // The click goes to whatever lies at that point of the screen, so the main window has to be
    // back before the button is pressed.
    VQ_WAIT_VERIFY(window->isActiveWindow(), QStringLiteral("main window not active"));
    QVERIFY2(click(clock->mapToGlobal(clock->rect().center())), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(utility->isVisible() && !utility->isMinimized() && utility->isMaximized(),
                   QStringLiteral("state %1").arg(int(utility->windowState())));
    QCOMPARE(window->clockWindow.data(), static_cast<QWidget *>(utility));
    int utilities = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<vq::FlashWebUtil *>(widget))
            ++utilities;
    // topLevelWidgets() lists hidden windows too, so a second utility window would be counted even
    // if it never showed.
    QCOMPARE(utilities, 1);
    utility->close();
    VQ_WAIT_VERIFY(!utility->isVisible(), QStringLiteral("still shown"));
    window->activateWindow();
}

// On a touch screen the clock opens in a frame over the free screen area
// ("Detail"), a new one each time; the desktop's kept window stays unused.
void TestClassroomToolsXvfb::clockInTouchModeFillsAFrame()
{
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
    QList<QPointer<CustomWindow>> frames;
    // A failing QVERIFY returns from the slot at once; the guard still resets the flag and deletes
    // the frames. It is declared after the list, so it is destroyed first and the list is still
    // alive when it runs.
    const auto closeFrames = qScopeGuard([&frames]() {
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
        for (const QPointer<CustomWindow> &frame : frames)
            delete frame.data();
    });
    const QPointer<QWidget> kept = window->clockWindow;
    // Rebuilds the list at each call, so repeated polling adds no duplicates and the list ends
    // with just the frames now on the screen. A CustomWindow counts only when it is visible and
    // its content is the web utility.
    const auto shownFrames = [&frames]() {
        frames.clear();
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *frame = qobject_cast<CustomWindow *>(widget);
            if (frame && frame->isVisible() && qobject_cast<vq::FlashWebUtil *>(frame->content()))
                frames << frame;
        }
        return frames.size();
    };
    QAction *clock = window->formAction("actionLaunchClock");
    QVERIFY(clock);
    // The first press must give one frame and the second two. A frame that was used again would
    // leave the count at 1 and fail the second round.
    for (int opened = 1; opened <= 2; ++opened) {
        clock->trigger();
        VQ_WAIT_VERIFY(shownFrames() == opened, QStringLiteral("%1 clock frames").arg(frames.size()));
    }
    const QRect desktop(QPoint(0, 0), QApplication::desktop()->size());
    for (const QPointer<CustomWindow> &frame : frames) {
        auto *title = frame->findChild<QLabel *>(QStringLiteral("LTitle"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Detail"));
        QCOMPARE(frame->geometry(), desktop);
    }
    // Touch mode must neither replace the kept window nor show it. It can be null when nothing
    // opened it earlier, which the next check allows for.
    QCOMPARE(window->clockWindow.data(), kept.data());
    QVERIFY(!kept || !kept->isVisible());
}

void TestClassroomToolsXvfb::yellowRingsAtTheFirstPoint()
{
    vq::VarnelScene *scene = window->varnelScene();
    window->graphicsToolBarObj->selectTool(13);
    window->activateWindow();
    VQ_WAIT_VERIFY(window->isActiveWindow(), QStringLiteral("main window not active"));
    const QList<QPointF> vertices{{200, 200}, {400, 200}, {400, 380}};
    // Each click is followed by a wait for its own point, 1 after the first and 3 after the last,
    // so no click is sent before the one before it has been handled. The drawer is tested for null
    // first, as it need not exist before the first click.
    for (int i = 0; i < vertices.size(); ++i) {
        QVERIFY2(click(globalOf(vertices.at(i))), qPrintable(lastXdoError));
        VQ_WAIT_VERIFY(scene->polygonDrawer && scene->polygonDrawer->points().size() == i + 1,
                       QStringLiteral("%1 points").arg(scene->polygonDrawer ? scene->polygonDrawer->points().size() : 0));
    }
    VQ_WAIT_VERIFY(scene->polygonDrawer && scene->polygonDrawer->points().size() == 3,
                   QStringLiteral("%1 points").arg(scene->polygonDrawer ? scene->polygonDrawer->points().size() : 0));
    const QPoint first = globalOf(vertices.first());
    // No yellow may be there beforehand, otherwise the count further down would prove nothing
    // about the rings.
    QVERIFY(yellowAround(first, QStringLiteral("before.png")) == 0);
    // An offset of (12, 6) is about 13 pixels from the first point, near enough to bring up the
    // rings without standing on the point; (60, 60) further down is about 85 pixels away and must
    // remove them.
    QVERIFY2(moveTo(first + QPoint(12, 6)), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(scene->polygonDrawer->attractor, QStringLiteral("no rings"));
    VQ_WAIT_VERIFY(yellowAround(first, QStringLiteral("rings.png")) > 20,
                   QStringLiteral("%1 yellow pixels").arg(yellowAround(first, QStringLiteral("rings.png"))));
    QVERIFY2(moveTo(first + QPoint(60, 60)), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(!scene->polygonDrawer->attractor, QStringLiteral("rings stay"));
    VQ_WAIT_VERIFY(yellowAround(first, QStringLiteral("after.png")) == 0,
                   QStringLiteral("%1 yellow pixels").arg(yellowAround(first, QStringLiteral("after.png"))));
    // Changing the tool has to end the unfinished polygon at once: the check below does not wait.
    // It also leaves the page free for the clicks of the next test.
    window->graphicsToolBarObj->selectTool(0);
    QVERIFY(!scene->polygonDrawer);
}

void TestClassroomToolsXvfb::customButtonsClicked()
{
    vq::ScriptFunc q(vq::openTitle->activePageId());
    const int picture = q.showCustomButton(100, 100, 40, 30, QStringLiteral(":/exc/resources/images/btn_blb.png"));
    const int labelled = q.showCustomButton(300, 100, 40, 30, QStringLiteral("Hotovo"));
    QVERIFY(vq::CustomButton::byId(picture) && vq::CustomButton::byId(labelled));
    QCOMPARE(vq::CustomButton::byId(picture)->pixmap().size(), QSize(40, 30));
    // A text button takes the natural size of this picture and not the 40 by 30 it was given,
    // while the picture button was scaled to exactly that size.
    const QSize natural = QPixmap(QStringLiteral(":/exc/resources/images/btn_blb.png")).size();
    QCOMPARE(vq::CustomButton::byId(labelled)->pixmap().size(), natural);
    QVERIFY(!q.custButPressed(picture));
    // The middle of the picture button: 100 + 40 / 2 and 100 + 30 / 2.
    const QPoint at = globalOf(QPointF(120, 115));
    QVERIFY2(click(at), qPrintable(lastXdoError));
    // The pressed state is expected to hold after a second click as well, not to flip back.
    QVERIFY2(click(at), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(q.custButPressed(picture), QStringLiteral("not pressed"));
    QVERIFY(!q.custButPressed(labelled));
    // Aimed with the natural size, since the middle of a 40 by 30 rectangle would not be the
    // middle of this button.
    QVERIFY2(click(globalOf(QPointF(300 + natural.width() / 2.0, 100 + natural.height() / 2.0))),
             qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(q.custButPressed(labelled), QStringLiteral("not pressed"));
    vq::CustomButton::byId(picture)->clearPressed();
    QVERIFY(!q.custButPressed(picture));
    q.deleteCustomButton(picture);
    QVERIFY(!vq::CustomButton::byId(picture));
    // The id of a deleted button may still be asked about; the answer is simply not pressed.
    QVERIFY(!q.custButPressed(picture));
    // A huge size is kept to the page, and the window still answers a click.
    const int huge = q.showCustomButton(0, 0, 100000, 100000, QStringLiteral(":/exc/resources/images/btn_blb.png"));
    const QSize page = window->pageScene()->sceneRect().size().toSize();
    QVERIFY(vq::CustomButton::byId(huge)->pixmap().width() <= page.width());
    QVERIFY(vq::CustomButton::byId(huge)->pixmap().height() <= page.height());
    // The huge button starts at (0, 0), so (50, 50) falls inside it and well away from the
    // labelled button at (300, 100), which still exists.
    QVERIFY2(click(globalOf(QPointF(50, 50))), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(q.custButPressed(huge), QStringLiteral("no answer to the click"));
    q.deleteCustomButton(huge);
    q.deleteCustomButton(labelled);
}

QTEST_MAIN(TestClassroomToolsXvfb)
#include "tst_classroomtools_xvfb.moc"
