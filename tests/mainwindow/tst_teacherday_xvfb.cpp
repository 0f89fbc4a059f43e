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
#include "XdoSearch.h"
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

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>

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
    void touchModeKeysWork();
    void hiddenMenuBarKeepsF11();
    void printedPagesAreTheShownPages_data();
    void printedPagesAreTheShownPages();

    // -- undo and the compass --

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
    // previews and printing: the program started in the touch interface
    // on a demo title of its own (the id of its main window, or empty with
    // lastError saying why); where the screen shows the colour (the box
    // of its pixels inside the area, empty when none); the place of a
    // window on the screen.
    QString startTouchProgram(QProcess &program, const QString &title);
    QRect shownColourBox(const QColor &colour, const QRect &area);
    QRect xWindowRect(const QString &id);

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

QString TestTeacherDay::startTouchProgram(QProcess &program, const QString &title)
{
    QString err;
    const int code = vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {title}, vqtest::waitMs, nullptr, &err);
    if (code != 0) {
        lastError = QStringLiteral("make-demo-title: %1 %2").arg(code).arg(err);
        return QString();
    }
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setWorkingDirectory(QDir::currentPath());
    program.start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), title});
    if (!program.waitForStarted(vqtest::waitMs)) {
        lastError = program.errorString();
        return QString();
    }
    // The window that shows the title and stays.
    QStringList ids;
    QString seen;
    const QStringList criteria{QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                               QString::number(program.processId()), QStringLiteral("--name"),
                               QStringLiteral("^Folvex - ") + QFileInfo(title).fileName() + QLatin1Char('$')};
    const auto shown = [&]() {
        ids.clear();
        QString problem;
        vqtest::xdoSearch(criteria, &ids, &problem);
        return ids.join(QLatin1Char(' '));
    };
    const bool steady = vqtest::waitUntil([&]() { return !shown().isEmpty(); }) && vqtest::waitSteady(shown, &seen, 1500);
    if (!steady || ids.size() != 1) {
        lastError = QStringLiteral("no one main window; seen: ") + seen;
        return QString();
    }
    return ids.first();
}

QRect TestTeacherDay::shownColourBox(const QColor &colour, const QRect &area)
{
    const QImage shot = vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
    const QRect inside = area & shot.rect();
    // The leftmost patch of the colour: the page lies left of the page strip,
    // whose thumbnails show the same colours.
    QSet<QPair<int, int>> seen;
    QList<QPoint> todo;
    for (int x = inside.left(); x <= inside.right() && todo.isEmpty(); x += 2)
        for (int y = inside.top(); y <= inside.bottom() && todo.isEmpty(); y += 2)
            if (near(shot.pixel(x, y), colour, 12))
                todo.append(QPoint(x, y));
    QRect box;
    while (!todo.isEmpty()) {
        const QPoint p = todo.takeLast();
        if (!inside.contains(p) || seen.contains({p.x(), p.y()}) || !near(shot.pixel(p), colour, 12))
            continue;
        seen.insert({p.x(), p.y()});
        box |= QRect(p, QSize(1, 1));
        todo << p + QPoint(2, 0) << p - QPoint(2, 0) << p + QPoint(0, 2) << p - QPoint(0, 2);
    }
    return box;
}

QRect TestTeacherDay::xWindowRect(const QString &id)
{
    QString out;
    if (vqtest::runWithTimeout(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id},
                               vqtest::waitMs, &out, nullptr, &lastError)
        != 0)
        return QRect();
    QHash<QString, int> values;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed().toInt());
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

// In the touch interface the menu bar is hidden from the start; its keys
// still work: Ctrl+Z takes a move back, Ctrl+S saves a move into the file.
void TestTeacherDay::touchModeKeysWork()
{
    QSettings store(QStringLiteral("Quorvel"), QStringLiteral("Folvex"));
    const QVariant touchBefore = store.value(QStringLiteral("tabletOpt"));
    store.setValue(QStringLiteral("tabletOpt"), 1);
    store.sync();
    QProcess program;
    const QString title = shots.filePath(QStringLiteral("dotyk/dotyk.vq"));
    const QString id = startTouchProgram(program, title);
    // The touch interface is read once at the start: this window keeps its own.
    if (touchBefore.isValid())
        store.setValue(QStringLiteral("tabletOpt"), touchBefore);
    else
        store.remove(QStringLiteral("tabletOpt"));
    store.sync();
    const auto stop = qScopeGuard([this, &program]() {
        program.kill();
        program.waitForFinished(vqtest::waitMs);
        // The keyboard focus it took comes back to this test's window.
        const QString own = QString::number(window->winId());
        xdo({QStringLiteral("windowraise"), own});
        xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), own});
    });
    QVERIFY2(!id.isEmpty(), qPrintable(lastError));
    // Over this test's own window, and only its pixels looked at.
    QVERIFY2(xdo({QStringLiteral("windowraise"), id}), qPrintable(lastError));
    const QRect area = xWindowRect(id);
    QVERIFY2(!area.isEmpty(), qPrintable(lastError));

    const auto boxText = [](const QRect &box) {
        return QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
    };
    QRect start;
    QString seen;
    QVERIFY2(vqtest::waitSteady([&]() {
                 start = shownColourBox(red, area);
                 return boxText(start);
             }, &seen) && start.width() > 20,
             qPrintable(QStringLiteral("the red rectangle: ") + seen));
    const auto drag = [&](const QPoint &from, const QPoint &to) {
        if (!xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
                  QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        for (int i = 1; i <= 20; ++i) {
            const QPoint at = from + (to - from) * (i / 20.0);
            if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
                return false;
        }
        return xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    };
    const auto keys = [&](const QString &name) {
        return xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id})
               && xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), name});
    };
    QRect now;
    const auto redAt = [&](const QPoint &topLeft) {
        return vqtest::waitUntil([&]() {
            now = shownColourBox(red, area);
            return (now.topLeft() - topLeft).manhattanLength() <= 6;
        });
    };
    const QPoint step(start.width(), 0);
    QVERIFY2(drag(start.center(), start.center() + step), qPrintable(lastError));
    QVERIFY2(redAt(start.topLeft() + step), qPrintable(QStringLiteral("dragged: the red rectangle at ") + boxText(now)));
    QVERIFY2(keys(QStringLiteral("ctrl+z")), qPrintable(lastError));
    QVERIFY2(redAt(start.topLeft()), qPrintable(QStringLiteral("Ctrl+Z: the red rectangle at %1, it was at %2")
                                                    .arg(boxText(now), boxText(start))));

    QVERIFY2(drag(start.center(), start.center() + step), qPrintable(lastError));
    QVERIFY2(redAt(start.topLeft() + step),
             qPrintable(QStringLiteral("dragged again: the red rectangle at ") + boxText(now)));
    QVERIFY2(keys(QStringLiteral("ctrl+s")), qPrintable(lastError));
    const QString sql = QStringLiteral("select left from items where name = 'Červený obdélník';");
    QString left;
    QVERIFY2(vqtest::waitUntil([&]() {
                 left = vqtest::sqliteCli(title, sql).out.trimmed();
                 return !left.isEmpty() && left.toInt() > demotitle::firstPageRect().x() + 20;
             }),
             qPrintable(QStringLiteral("Ctrl+S: the file keeps left = %1").arg(left)));
}

// The menu bar hidden as the touch interface and the hidden panels hide
// it: F11 still switches full screen on and off.
void TestTeacherDay::hiddenMenuBarKeepsF11()
{
    window->setMenuBarVisible(false);
    const auto restore = qScopeGuard([this]() {
        window->setMenuBarVisible(true);
        window->showNormal();
        window->setGeometry(0, 0, 1250, 950);
    });
    QVERIFY(!window->isFullScreen());
    QVERIFY2(key(QStringLiteral("F11")), qPrintable(lastError));
    VQ_WAIT_VERIFY(window->isFullScreen(), QStringLiteral("not full screen after F11"));
    QVERIFY2(key(QStringLiteral("F11")), qPrintable(lastError));
    VQ_WAIT_VERIFY(!window->isFullScreen(), QStringLiteral("still full screen after F11 again"));
}

void TestTeacherDay::printedPagesAreTheShownPages_data()
{
    QTest::addColumn<int>("ord");
    QTest::addColumn<QRect>("box");
    QTest::newRow("the sorting exercise") << 7 << demotitle::demoExerciseRect();
    // Without the control bar, which slides in on its own time.
    QTest::newRow("the video") << 6 << demotitle::demoVideoRect().adjusted(0, 0, 0, -80);
}

// The exercise page and the video page drawn by the page printing that the
// print actions put on paper, against the screen that shows them: the
// sorting boxes and the video's picture, no empty box and no loading veil.
void TestTeacherDay::printedPagesAreTheShownPages()
{
    QFETCH(int, ord);
    QFETCH(QRect, box);
    const QString title = shots.filePath(QStringLiteral("tisk/tisk.vq"));
    if (!vq::openTitle || vq::openTitle->fileName() != title) {
        if (vq::openTitle)
            window->releaseOpenTitle();
        QString err;
        if (!QFileInfo::exists(title))
            QCOMPARE(vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {title}, vqtest::waitMs, nullptr, &err), 0);
        QString path = title;
        QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
        titlePath = title;
    }
    showPage(ord);
    const int pageId = vq::openTitle->pageIdByOrd(ord);
    QVERIFY2(window->varnelScene()->settle(vqtest::waitMs), "the shown page did not finish loading");
    const QRect onScreen(globalOf(QPointF(0, 0)), globalOf(QPointF(demotitle::pageWidth, demotitle::pageHeight)));
    QImage shown;
    QString seen;
    QVERIFY2(vqtest::waitSteady([&]() {
                 shown = vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")))
                             .copy(QRect(onScreen.topLeft(), QSize(demotitle::pageWidth, demotitle::pageHeight)))
                             .convertToFormat(QImage::Format_RGB32);
                 return QString::number(qHashBits(shown.constBits(), size_t(shown.sizeInBytes())));
             }, &seen),
             qPrintable(QStringLiteral("the screen does not settle")));

    QImage printed(demotitle::pageWidth, demotitle::pageHeight, QImage::Format_RGB32);
    printed.fill(Qt::white);
    QPainter painter(&printed);
    window->printPage(&painter, pageId, 0, true);
    painter.end();

    int differing = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = printed.pixel(x, y);
            differing += qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b)))) > 60;
        }
    const QPoint middle = box.center();
    QVERIFY2(differing <= box.width() * box.height() / 20,
             qPrintable(QStringLiteral("%1 of %2 pixels differ; in the middle the screen %3, the print %4")
                            .arg(differing)
                            .arg(box.width() * box.height())
                            .arg(rgbText(shown.pixel(middle)), rgbText(printed.pixel(middle)))));
}

// -- undo and the compass --

// -- object manager --

// -- exercise page --

// -- smaller things --

QTEST_MAIN(TestTeacherDay)

#include "tst_teacherday_xvfb.moc"
