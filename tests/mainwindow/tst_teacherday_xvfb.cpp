// A teacher's and a pupil's day on the demo title in the real main window
// on an X display: the title edited in its home copy, exported and opened
// again, pages turned every way, the editors, the instruments, the object
// manager, printing and the tablet layout. The pointer and the keys come
// from xdotool as X events, the modal windows are the real ones, the screen
// is read back as screenshots and the file with the sqlite3 tool.
#include "DemoTitle.h"
#include "EventWatch.h"
#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "ModalDriver.h"
#include "RunWithTimeout.h"
#include "ScopeExit.h"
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
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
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

    // -- object manager --

    // -- exercise page --

    // -- smaller things --
    void pasteFromAnotherTitleSaysWhy();
    // Quitting tears the window down: it stays the last test.
    void quitLeavesTheScreenAtOnce();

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
    // smaller things: the demo made afresh and opened as installed, any
    // question of the open answered as by escape.
    bool openDemoAsInstalled();
    // smaller things: a demo made afresh at that path and opened there.
    bool openDemoAt(const QString &title);
    // smaller things: whether X shows the main window now.
    bool windowOnScreen();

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

// -- object manager --

// -- exercise page --

// -- smaller things --

bool TestTeacherDay::openDemoAsInstalled()
{
    if (vq::openTitle)
        window->releaseOpenTitle();
    QDir(homeFolder).removeRecursively();
    QDir(originalFolder).removeRecursively();
    return openDemoAt(originalTitle);
}

bool TestTeacherDay::openDemoAt(const QString &title)
{
    if (vq::openTitle)
        window->releaseOpenTitle();
    QString err;
    const int code = vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {title}, vqtest::waitMs, nullptr, &err);
    if (code != 0 || !QFileInfo::exists(title)) {
        lastError = QStringLiteral("make-demo-title: %1 %2").arg(code).arg(err);
        return false;
    }
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, false);
    QString path = title;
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

bool TestTeacherDay::windowOnScreen()
{
    // Asked again when a window going away made the search fail; without
    // turning the event loop, as it is asked in the middle of the teardown.
    QStringList ids;
    for (int attempt = 0; attempt < 20; ++attempt)
        if (vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Folvex")}, &ids,
                              &lastError))
            break;
    return ids.contains(QString::number(window->winId()));
}

// Objects copied with Ctrl+C in one title and Ctrl+V in another: nothing
// is pasted, and a box says why.
void TestTeacherDay::pasteFromAnotherTitleSaysWhy()
{
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString other = QDir::cleanPath(elsewhere.filePath(QStringLiteral("Jiny/DEMO_Jiny.vq")));
    QVERIFY2(openDemoAt(other), qPrintable(lastError));
    showPage(1);
    QVERIFY2(click(QRectF(demotitle::firstPageRect()).center()), qPrintable(lastError));
    VQ_WAIT_VERIFY(window->varnelScene()->selectedItems().size() == 1,
                   QStringLiteral("%1 selected").arg(window->varnelScene()->selectedItems().size()));
    QVERIFY2(key(QStringLiteral("ctrl+c")), qPrintable(lastError));
    VQ_WAIT_VERIFY(QApplication::clipboard()->text().startsWith(other + QLatin1Char('\n')),
                   QApplication::clipboard()->text());

    QVERIFY2(openDemoAsInstalled(), qPrintable(lastError));
    showPage(1);
    const QString count = QStringLiteral("select count(*) from items;");
    const QString before = vqtest::sqliteCli(titlePath, count).out;
    vqtest::ModalDriver driver;
    driver.add(QStringLiteral("QMessageBox"), vqtest::ModalDriver::pressBox(QMessageBox::Ok));
    QVERIFY2(key(QStringLiteral("ctrl+v")), qPrintable(lastError));
    VQ_WAIT_VERIFY(driver.finished() && !QApplication::activeModalWidget(), driver.seenText());
    QCOMPARE(driver.seen().size(), 1);
    QCOMPARE(driver.seen().first().title, QStringLiteral("Nepodporováno"));
    QCOMPARE(driver.seen().first().text,
             QStringLiteral("Vložení objektů z jiného titulu není podporováno.\nObjekty ve schránce byly zkopírovány "
                            "v titulu %1; vložit je lze jen do něj.")
                 .arg(QDir::toNativeSeparators(other)));
    QVERIFY(vq::openTitle->commitChanges());
    QCOMPARE(vqtest::sqliteCli(titlePath, count).out, before);
}

// Soubor › Ukončit: the window is off the screen before the program saves
// its panels, backs the title up and lets go of the title and the scene.
void TestTeacherDay::quitLeavesTheScreenAtOnce()
{
    QVERIFY2(openDemoAsInstalled(), qPrintable(lastError));
    QVERIFY(windowOnScreen());
    // The tool bars that the cleanup still reaches come back however the
    // test ends.
    const vqtest::ScopeExit toolBars([this]() {
        if (!window->graphicsToolBarObj)
            window->buildToolBars();
    });
    // Timed from the close request the menu entry makes.
    QElapsedTimer sinceChosen;
    qint64 hiddenAfter = -1;
    int shownAtTeardown = -1;
    QAction *quit = window->formAction("actionQuit");
    vqtest::EventWatch watch(window, {QEvent::Close, QEvent::Hide}, [&](QEvent *event) {
        if (event->type() == QEvent::Close && !sinceChosen.isValid())
            sinceChosen.start();
        else if (event->type() == QEvent::Hide && hiddenAfter < 0 && sinceChosen.isValid())
            hiddenAfter = sinceChosen.elapsed();
    });
    connect(vq::openTitle, &QObject::destroyed, this, [&]() { shownAtTeardown = windowOnScreen() ? 1 : 0; });
    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::No);
    QVERIFY2(vqtest::chooseFromMenuBar(window, quit, &lastError), qPrintable(lastError));
    VQ_WAIT_VERIFY(!vq::openTitle && shownAtTeardown >= 0,
                   QStringLiteral("title %1, asked %2").arg(vq::openTitle ? "open" : "closed").arg(answers.shown().size()));
    QCOMPARE(shownAtTeardown, 0);
    QVERIFY2(hiddenAfter >= 0 && hiddenAfter < 300, qPrintable(QStringLiteral("hidden after %1 ms").arg(hiddenAfter)));
}

QTEST_MAIN(TestTeacherDay)

#include "tst_teacherday_xvfb.moc"
