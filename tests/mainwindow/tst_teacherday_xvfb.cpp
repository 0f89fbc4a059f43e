// A teacher's and a pupil's day on the demo title in the real main window
// on an X display: the title edited in its home copy, exported and opened
// again, pages turned every way, the editors, the instruments, the object
// manager, printing and the tablet layout. The pointer and the keys come
// from xdotool as X events, the modal windows are the real ones, the screen
// is read back as screenshots and the file with the sqlite3 tool.
#include "DemoTitle.h"
#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "ModalDriver.h"
#include "RunWithTimeout.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/GraphicsFileItem.h"
#include "items/TextItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "titledb/FileItem.h"
#include "scene/Rack.h"
#include "tools/Compass.h"
#include "tools/InstrumentGeometry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <QProcess>
#include <QScreen>

#include <cmath>

namespace {

bool near(QRgb pixel, const QColor &expected, int tolerance = 40)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance && qAbs(qGreen(pixel) - expected.green()) <= tolerance
           && qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

QString rgbText(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// The largest difference of a colour channel between two pictures of one size.
[[maybe_unused]] int largestDifference(const QImage &a, const QImage &b, QPoint *where)
{
    if (a.size() != b.size())
        return 256;
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d = qMax(qAbs(qRed(p) - qRed(q)), qMax(qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))));
            if (d > most) {
                most = d;
                if (where)
                    *where = QPoint(x, y);
            }
        }
    }
    return most;
}

} // namespace

class TestTeacherDay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // -- home copies --

    // -- chapter label --

    // -- fonts --

    // -- previews and printing --

    // -- undo and the compass --
    void moveAndResizeUndoneOneByOne();
    void undoActionsFollowThePage();
    void compassDrawsNoDotWithClosedLegs();
    void compassTurnedKeepsItsCrossInReach();
    void deletedSelectionComesBackWithOneUndo();

    // -- object manager --

    // -- exercise page --

    // -- smaller things --

private:
    bool xdo(const QStringList &args) { return vqtest::runXdo(args, &lastError); }
    // The demo title made afresh in the documents folder, any home copy of
    // it removed, then opened: edited in its home copy when inHome is set.
    bool openFreshDemo(bool inHome);
    QPoint globalOf(const QPointF &scenePos) const;
    bool click(const QPointF &scenePos);
    // Presses at from, moves there in 20 steps with the button held, releases.
    bool stroke(const QPointF &from, const QPointF &to);
    // The keys to the main window, made the active window first.
    bool key(const QString &keys);
    // Screenshots until every page point shows its colour; the failure text,
    // or empty.
    QString waitForColours(const QList<QPair<QPointF, QColor>> &expected);
    // Turns to the page of the ord (1 = first) and waits until it is shown.
    void showPage(int ord);
    // Ctrl+S (already sent), then the file: waits until the title is saved.
    bool savedAfterKeys(QString *seen);
    // The id of the first page item of the type on the scene, or -1.
    int itemOfType(const QString &type) const;
    QImage storedPreview(int pageId) const;
    // The scene as a preview of it would show it now, nothing selected.
    QImage currentPagePicture();

    // -- helpers of the sections --
    // undo and the compass: the item's row copy as "left,top,width,height".
    QString itemBox(int id) const;
    // undo and the compass: the centre of the resize handle nearest the
    // scene point, or a null point.
    QPointF handleNear(const QPointF &scenePos) const;
    // undo and the compass: the button held from the first point through the
    // others, each reached with --sync.
    bool dragThrough(const QList<QPoint> &points);
    // undo and the compass: the compass of the page, shown.
    vq::Compass *shownCompass();
    // undo and the compass: the demo made afresh and opened as a teacher
    // opens it, in the home copy the settings choose.
    bool openDemoAsTeacher();

    QTemporaryDir shots;
    // The demo in the documents folder, and where its home copy lies.
    QString originalFolder;
    QString originalTitle;
    QString homeFolder;
    QString homeTitle;
    // The file the window has open (the home copy or the original).
    QString titlePath;
    vq::MainWindow *window = nullptr;
    QString lastError;
    const QColor blue = QColor(20, 40, 230);
    const QColor panel = QColor(demotitle::pages[0].panel);
    const QColor red = QColor(demotitle::firstPageRectColour);
};

void TestTeacherDay::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(shots.isValid());
    originalFolder = QDir::cleanPath(vq::MainWindow::documentsDir() + QStringLiteral("/DEMO_Ukazka"));
    originalTitle = originalFolder + QStringLiteral("/DEMO_Ukazka.vq");
    homeFolder = QDir::cleanPath(vq::MainWindow::homeDocumentsDir() + QStringLiteral("/DEMO_Ukazka"));
    homeTitle = homeFolder + QStringLiteral("/DEMO_Ukazka.vq");

    vq::loadPreferences();
    vq::prefs.eraserMode = false;
    vq::prefs.eraserWidthMul = 3;
    vq::UserCredentials teacher;
    teacher.login = QStringLiteral("ucitel");
    vq::setCurrentUser(teacher);
    window = vq::MainWindow::instance();
    window->setCurrentUserLogin(teacher.login);
    // The MathJax copy laid out by the build stands beside the program.
    const QString build = qEnvironmentVariable("FOLVEX_BUILD_DIR");
    QVERIFY2(QFileInfo::exists(build + QStringLiteral("/mathjax/MathJax.js")), qPrintable(build));
    vq::MainWindow::appFolder = build + QStringLiteral("/app");
    window->mathJaxState = 0;
    window->showNormal();
    window->setGeometry(0, 0, 1250, 950);
    QVERIFY(QTest::qWaitForWindowExposed(window, vqtest::waitMs));
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("3"), QStringLiteral("3")}),
             qPrintable(lastError));
}

void TestTeacherDay::init()
{
    window->graphicsToolBarObj->selectTool(0);
}

void TestTeacherDay::cleanupTestCase()
{
    if (window) {
        window->closeDetailWindows();
        window->graphicsToolBarObj->selectTool(0);
        window->hide();
    }
}

bool TestTeacherDay::openFreshDemo(bool inHome)
{
    // The last test's title goes unsaved: each test starts from the demo.
    if (vq::openTitle)
        window->releaseOpenTitle();
    QDir(homeFolder).removeRecursively();
    QDir(originalFolder).removeRecursively();
    QString err;
    const int code = vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {originalTitle}, vqtest::waitMs, nullptr, &err);
    if (code != 0 || !QFileInfo::exists(originalTitle)) {
        lastError = QStringLiteral("make-demo-title: %1 %2").arg(code).arg(err);
        return false;
    }
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, inHome);
    QString path = originalTitle;
    // Whatever the open asks is answered as by escape.
    vqtest::ModalAnswerer answers;
    if (!window->openTitleFile(path, nullptr, 0, 0, true) || !vq::openTitle) {
        QStringList seen;
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            seen << shown.title + QStringLiteral(": ") + shown.text;
        lastError = QStringLiteral("the demo did not open; shown: ") + seen.join(QStringLiteral(" | "));
        return false;
    }
    titlePath = vq::openTitle->fileName();
    vq::MainWindow::setTitleWritable(true);
    return true;
}

QPoint TestTeacherDay::globalOf(const QPointF &scenePos) const
{
    vq::VarnelView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePos));
}

bool TestTeacherDay::click(const QPointF &scenePos)
{
    const QPoint at = globalOf(scenePos);
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")});
}

bool TestTeacherDay::stroke(const QPointF &from, const QPointF &to)
{
    const QPoint start = globalOf(from);
    if (!xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(start.x()),
              QString::number(start.y())})
        || !xdo({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    for (int i = 1; i <= 20; ++i) {
        const QPoint at = globalOf(from + (to - from) * (i / 20.0));
        if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
            return false;
    }
    return xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
}

bool TestTeacherDay::key(const QString &keys)
{
    window->raise();
    window->activateWindow();
    if (!vqtest::waitUntil([this]() { return window->isActiveWindow(); })) {
        lastError = QStringLiteral("the main window did not become active");
        return false;
    }
    return xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

QString TestTeacherDay::waitForColours(const QList<QPair<QPointF, QColor>> &expected)
{
    QString seen;
    const bool all = vqtest::waitUntil([&]() {
        const QImage shot = vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
        seen.clear();
        bool ok = !shot.isNull();
        for (const auto &point : expected) {
            const QPoint at = globalOf(point.first);
            const QRgb pixel = shot.valid(at) ? shot.pixel(at) : qRgb(1, 2, 3);
            if (!near(pixel, point.second)) {
                ok = false;
                seen += QStringLiteral("at (%1, %2) %3 instead of %4; ")
                            .arg(point.first.x())
                            .arg(point.first.y())
                            .arg(rgbText(pixel), rgbText(point.second.rgb()));
            }
        }
        return ok;
    });
    return all ? QString() : seen;
}

void TestTeacherDay::showPage(int ord)
{
    const int id = vq::openTitle->pageIdByOrd(ord);
    QVERIFY(id > 0);
    if (vq::openTitle->activePageId() != id || window->varnelScene()->pageId() != id) {
        vq::openTitle->setActivePage(id);
        vq::openTitle->showActPage();
    }
    VQ_WAIT_VERIFY(window->varnelScene() && window->varnelScene()->pageId() == id,
                   QStringLiteral("page %1 shown").arg(window->varnelScene()->pageId()));
    vq::VarnelView *view = window->view();
    view->setTransform(QTransform());
    view->centerOn(QPointF(400, 300));
    QString seen;
    QVERIFY(vqtest::waitSteady([&]() {
        const QPoint p = globalOf(QPointF(0, 0));
        return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    }, &seen));
}

bool TestTeacherDay::savedAfterKeys(QString *seen)
{
    return vqtest::waitUntil([&]() {
        *seen = QStringLiteral("modified %1").arg(vq::openTitle->isModified());
        return vq::openTitle->isModified() == 0;
    });
}

int TestTeacherDay::itemOfType(const QString &type) const
{
    for (vq::GraphicsFileItem *item : window->fileItems())
        if (item->FileItem::type == type)
            return item->id;
    return -1;
}

QImage TestTeacherDay::storedPreview(int pageId) const
{
    const vqtest::CliResult row =
        vqtest::sqliteCli(titlePath, QStringLiteral("select pixmap from page_previews where page_id = %1;").arg(pageId));
    return QImage::fromData(vq::VarnelFile::previewBytes(row.out.trimmed().toLatin1())).convertToFormat(QImage::Format_RGB32);
}

QImage TestTeacherDay::currentPagePicture()
{
    window->varnelScene()->clearSelection();
    const QImage whole = window->varnelScene()->renderToPixmap().toImage();
    return whole
        .scaled(212, whole.height() * 212 / qMax(1, whole.width()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// -- home copies --

// -- chapter label --

// -- fonts --

// -- previews and printing --

// -- undo and the compass --

QString TestTeacherDay::itemBox(int id) const
{
    const vq::GraphicsFileItem *item = window->itemById(id);
    if (!item)
        return QStringLiteral("no item %1").arg(id);
    return QStringLiteral("%1,%2,%3,%4").arg(item->left).arg(item->top).arg(item->width).arg(item->height);
}

QPointF TestTeacherDay::handleNear(const QPointF &scenePos) const
{
    QPointF best;
    double distance = 30;
    for (QGraphicsItem *item : window->varnelScene()->items()) {
        if (!dynamic_cast<vq::Rack *>(item) || !item->isVisible())
            continue;
        const QPointF centre = item->sceneBoundingRect().center();
        if (QLineF(centre, scenePos).length() < distance) {
            distance = QLineF(centre, scenePos).length();
            best = centre;
        }
    }
    return best;
}

bool TestTeacherDay::dragThrough(const QList<QPoint> &points)
{
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(points.first().x()),
                     QString::number(points.first().y()), QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int i = 1; i < points.size(); ++i)
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(points.at(i).x())
             << QString::number(points.at(i).y()) << QStringLiteral("sleep") << QStringLiteral("0.02");
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    return xdo(args);
}

bool TestTeacherDay::openDemoAsTeacher()
{
    if (vq::openTitle)
        window->releaseOpenTitle();
    QDir(homeFolder).removeRecursively();
    QDir(originalFolder).removeRecursively();
    QString err;
    const int code = vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {originalTitle}, vqtest::waitMs, nullptr, &err);
    if (code != 0 || !QFileInfo::exists(originalTitle)) {
        lastError = QStringLiteral("make-demo-title: %1 %2").arg(code).arg(err);
        return false;
    }
    QString path = originalTitle;
    vqtest::ModalAnswerer answers;
    if (!window->openTitleFile(path, nullptr, 0, 0, false) || !vq::openTitle) {
        QStringList seen;
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            seen << shown.title + QStringLiteral(": ") + shown.text;
        lastError = QStringLiteral("the demo did not open; shown: ") + seen.join(QStringLiteral(" | "));
        return false;
    }
    titlePath = vq::openTitle->fileName();
    vq::MainWindow::setTitleWritable(true);
    return true;
}

vq::Compass *TestTeacherDay::shownCompass()
{
    if (!window->compassAction)
        return nullptr;
    window->compassAction->setChecked(true);
    vqtest::waitUntil([this]() { return window->varnelScene() && window->varnelScene()->compass(); });
    vq::Compass *compass = window->varnelScene() ? window->varnelScene()->compass() : nullptr;
    // The view may scroll to take it in: screen points are taken after that.
    QString seen;
    vqtest::waitSteady([&]() {
        const QPoint p = globalOf(QPointF(0, 0));
        return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    }, &seen);
    return compass;
}

// The sun dragged to another place, then made larger by its bottom-right
// handle: the first Ctrl+Z gives the size back, the second the place, and
// then Zpět has nothing left.
void TestTeacherDay::moveAndResizeUndoneOneByOne()
{
    QVERIFY2(openDemoAsTeacher(), qPrintable(lastError));
    showPage(1);
    const int sun = itemOfType(QStringLiteral("image"));
    QVERIFY(sun > 0);
    QCOMPARE(itemBox(sun), QStringLiteral("540,60,200,200"));
    QVERIFY2(stroke(QPointF(640, 160), QPointF(600, 200)), qPrintable(lastError));
    VQ_WAIT_VERIFY(itemBox(sun) == QLatin1String("500,100,200,200"), itemBox(sun));

    if (auto *picture = dynamic_cast<QGraphicsItem *>(window->itemById(sun)))
        picture->setSelected(true);
    QPointF handle;
    VQ_WAIT_VERIFY(!(handle = handleNear(QPointF(700, 300))).isNull(), QStringLiteral("no handle at the corner"));
    const QPoint from = globalOf(handle);
    QList<QPoint> path{from};
    for (int step = 1; step <= 8; ++step)
        path << globalOf(handle + QPointF(5 * step, 5 * step));
    QVERIFY2(dragThrough(path), qPrintable(lastError));
    VQ_WAIT_VERIFY(window->itemById(sun) && window->itemById(sun)->width > 220, itemBox(sun));
    const QString resized = itemBox(sun);
    QVERIFY2(resized.startsWith(QLatin1String("500,100,")), qPrintable(resized));

    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastError));
    VQ_WAIT_VERIFY(itemBox(sun) == QLatin1String("500,100,200,200"), QStringLiteral("after the first Ctrl+Z from ")
                                                                        + resized + QStringLiteral(": ") + itemBox(sun));
    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastError));
    VQ_WAIT_VERIFY(itemBox(sun) == QLatin1String("540,60,200,200"),
                   QStringLiteral("after the second Ctrl+Z: ") + itemBox(sun));
    QAction *undo = window->formAction("actionUndo");
    VQ_WAIT_VERIFY(!undo->isEnabled(), QStringLiteral("Zpět still enabled with nothing to undo"));
    // Znovu brings both steps back, one each.
    QVERIFY2(key(QStringLiteral("ctrl+shift+z")), qPrintable(lastError));
    VQ_WAIT_VERIFY(itemBox(sun) == QLatin1String("500,100,200,200"), QStringLiteral("after Znovu: ") + itemBox(sun));
    QVERIFY2(key(QStringLiteral("ctrl+shift+z")), qPrintable(lastError));
    VQ_WAIT_VERIFY(itemBox(sun) == resized, QStringLiteral("after the second Znovu: ") + itemBox(sun));
}

// A move and its undo leave Znovu and Zpět with work; after the next page
// the log is empty and so are the actions, as the Upravit menu shows them.
void TestTeacherDay::undoActionsFollowThePage()
{
    QVERIFY2(openDemoAsTeacher(), qPrintable(lastError));
    showPage(1);
    QAction *undo = window->formAction("actionUndo");
    QAction *redo = window->formAction("actionRedo");
    QVERIFY(undo && redo);
    const QRect box = demotitle::firstPageRect();
    QVERIFY2(stroke(box.center(), box.center() + QPointF(60, 40)), qPrintable(lastError));
    const auto states = [&]() {
        return QStringLiteral("Zpět %1, Znovu %2").arg(undo->isEnabled()).arg(redo->isEnabled());
    };
    VQ_WAIT_VERIFY(undo->isEnabled() && !redo->isEnabled(), states());
    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastError));
    VQ_WAIT_VERIFY(!undo->isEnabled() && redo->isEnabled(), states());
    QVERIFY2(stroke(box.center(), box.center() + QPointF(60, 40)), qPrintable(lastError));
    VQ_WAIT_VERIFY(undo->isEnabled() && !redo->isEnabled(), states());

    const int second = vq::openTitle->pageIdByOrd(2);
    QVERIFY2(key(QStringLiteral("Next")), qPrintable(lastError));
    VQ_WAIT_VERIFY(window->varnelScene() && window->varnelScene()->pageId() == second,
                   QStringLiteral("page %1 shown").arg(window->varnelScene()->pageId()));
    VQ_WAIT_VERIFY(!undo->isEnabled() && !redo->isEnabled(), QStringLiteral("after Page Down: ") + states());
}

// The compass as it first comes, legs closed, turned by its lower hole: no
// arc is drawn, and the saved title holds no arc row.
void TestTeacherDay::compassDrawsNoDotWithClosedLegs()
{
    QVERIFY2(openDemoAsTeacher(), qPrintable(lastError));
    showPage(1);
    vq::Compass *compass = shownCompass();
    QVERIFY(compass);
    QCOMPARE(compass->opening(), 0.0);
    const QPointF needle = compass->mapToScene(compass->needleTip());
    const QPointF hole = compass->mapToScene(compass->lowerHoleCentre());
    const QPointF arm = hole - needle;
    QList<QPoint> path;
    for (int i = 0; i <= 12; ++i) {
        const double a = std::atan2(arm.y(), arm.x()) + M_PI / 2 * i / 12;
        path << globalOf(needle + std::hypot(arm.x(), arm.y()) * QPointF(std::cos(a), std::sin(a)));
    }
    QVERIFY2(dragThrough(path), qPrintable(lastError));
    VQ_WAIT_VERIFY(std::fabs(std::remainder(compass->rotation() - 90, 360.0)) < 5,
                   QStringLiteral("rotation %1").arg(compass->rotation()));
    window->compassAction->setChecked(false);
    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastError));
    QString seen;
    QVERIFY2(savedAfterKeys(&seen), qPrintable(seen));
    const vqtest::CliResult rows =
        vqtest::sqliteCli(titlePath, QStringLiteral("select left || ',' || top || ',' || width || ',' || height "
                                                    "|| ' ' || region from items where type = 'arc';"));
    QVERIFY2(rows.ok, qPrintable(rows.err));
    QVERIFY2(rows.out.trimmed().isEmpty(), qPrintable(QStringLiteral("arc rows: ") + rows.out));
}

// The compass open near the bottom of the view, turned half round its
// needle by the upper hole: its head would hang below the view. After the
// release its closing cross is on the screen, and a click on it closes it.
void TestTeacherDay::compassTurnedKeepsItsCrossInReach()
{
    QVERIFY2(openDemoAsTeacher(), qPrintable(lastError));
    showPage(1);
    vq::Compass *compass = shownCompass();
    QVERIFY(compass);
    compass->setRotation(0);
    compass->openWithDefaultLegs(0, 150);
    const QRectF inner = vq::visibleSceneArea(window->view());
    const QPointF placed = compass->mapToScene(compass->needleTip());
    compass->moveBy(inner.center().x() - placed.x(), inner.bottom() - 10 - placed.y());
    QCoreApplication::processEvents();
    const QPointF needle = compass->mapToScene(compass->needleTip());
    const QPointF hole = compass->mapToScene(compass->upperHoleCentre());
    const QPointF arm = hole - needle;
    QList<QPoint> path;
    for (int i = 0; i <= 18; ++i) {
        const double a = std::atan2(arm.y(), arm.x()) + M_PI * i / 18;
        path << globalOf(needle + std::hypot(arm.x(), arm.y()) * QPointF(std::cos(a), std::sin(a)));
    }
    QVERIFY2(dragThrough(path), qPrintable(lastError));
    QVERIFY2(QLineF(compass->mapToScene(compass->needleTip()), needle).length() < 1e-6, "the needle moved");

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect viewOnScreen(window->view()->viewport()->mapToGlobal(QPoint(0, 0)), window->view()->viewport()->size());
    const auto crossAt = [&]() { return globalOf(compass->mapToScene(compass->closeMarkCentre())); };
    const auto where = [&]() {
        return QStringLiteral("cross at (%1, %2), view on the screen (%3, %4, %5 x %6), rotation %7")
            .arg(crossAt().x()).arg(crossAt().y()).arg(viewOnScreen.x()).arg(viewOnScreen.y())
            .arg(viewOnScreen.width()).arg(viewOnScreen.height()).arg(compass->rotation());
    };
    QVERIFY2(viewOnScreen.contains(crossAt()) && screen.contains(crossAt()), qPrintable(where()));
    // The head around the cross is black on the screen.
    const QPoint head = globalOf(compass->mapToScene(compass->headAxisPoint(24)));
    QRgb pixel = 0;
    VQ_WAIT_VERIFY(((pixel = vqtest::rootScreenShot(shots.filePath(QStringLiteral("compass.png"))).pixel(head)),
                    qGray(pixel) < 60),
                   QStringLiteral("head pixel %1; %2").arg(rgbText(pixel), where()));
    const QPoint cross = crossAt();
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(cross.x()),
                  QString::number(cross.y()), QStringLiteral("click"), QStringLiteral("1")}),
             qPrintable(lastError));
    VQ_WAIT_VERIFY(!window->compassAction->isChecked() && !window->varnelScene()->compass(),
                   QStringLiteral("the compass still shown"));
}

// Everything on the page selected with Ctrl+A and deleted with Delete (the
// question answered Ano): one Ctrl+Z brings every item back.
void TestTeacherDay::deletedSelectionComesBackWithOneUndo()
{
    QVERIFY2(openDemoAsTeacher(), qPrintable(lastError));
    showPage(1);
    const auto shown = [this]() {
        QStringList ids;
        for (vq::GraphicsFileItem *item : window->fileItems())
            ids << QString::number(item->id);
        ids.sort();
        return ids.join(QLatin1Char(' '));
    };
    const QString before = shown();
    QVERIFY2(click(QPointF(400, 560)), qPrintable(lastError));
    QVERIFY2(key(QStringLiteral("ctrl+a")), qPrintable(lastError));
    VQ_WAIT_VERIFY(window->varnelScene()->selectedItems().size() >= 2,
                   QStringLiteral("%1 selected").arg(window->varnelScene()->selectedItems().size()));
    {
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::Yes);
        QVERIFY2(key(QStringLiteral("Delete")), qPrintable(lastError));
        VQ_WAIT_VERIFY(shown().split(QLatin1Char(' ')).size() + 1 < before.split(QLatin1Char(' ')).size(),
                       QStringLiteral("items %1 of %2").arg(shown(), before));
    }
    const QString deleted = shown();
    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastError));
    VQ_WAIT_VERIFY(shown() == before,
                   QStringLiteral("after Ctrl+Z %1 of %2 (deleted: %3)").arg(shown(), before, deleted));
}

// -- object manager --

// -- exercise page --

// -- smaller things --

QTEST_MAIN(TestTeacherDay)

#include "tst_teacherday_xvfb.moc"
