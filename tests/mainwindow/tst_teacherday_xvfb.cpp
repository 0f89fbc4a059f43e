// A teacher's and a pupil's day on the demo title in the real main window
// on an X display: the title edited in its home copy, exported and opened
// again, pages turned every way, the editors, the instruments, the object
// manager, printing and the tablet layout. The pointer and the keys come
// from xdotool as X events, the modal windows are the real ones, the screen
// is read back as screenshots and the file with the sqlite3 tool.
#include "DemoTitle.h"
#include "TempTitleDir.h"
#include "LoopbackHttpServer.h"
#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "ModalDriver.h"
#include "RefusingServers.h"
#include "RunWithTimeout.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "app/UserCredentials.h"
#include "items/GraphicsFileItem.h"
#include "items/StripsItem.h"
#include "items/TextItem.h"
#include "items/VideoItem2QtAV.h"
#include "items/WebItem.h"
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
#include <QDate>
#include <QFileInfo>
#include <QListWidget>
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
    void exportedHomeCopyIsWhole();
    void insertedVideoPlaysFromHomeCopy();

    // -- chapter label --

    // -- fonts --

    // -- previews and printing --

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
    // home copies: the demo made afresh and opened as the user opens it, in
    // its new home copy (openFreshDemo's quiet open makes no home copy).
    bool freshHomeDemo();
    // home copies: a teacher working without a web-service account until the
    // returned guard goes (rows of the service's user come from the service).
    struct LocalTeacher
    {
        explicit LocalTeacher(vq::MainWindow *window, const QString &login);
        ~LocalTeacher();
        vq::MainWindow *window;
        vq::UserCredentials credentials;
        QString login;
    };
    // home copies: where the window keeps the demo's home copy (the home
    // documents folder is known only once the window is made).
    QString homeCopyFolder() const;
    // home copies: the demo opened again as it is (its home copy when inHome).
    bool reopenDemo(bool inHome);
    // home copies: the sky and the sun of the first page's picture on screen;
    // the failure text, or empty.
    QString sunShown();
    // home copies: the sorting exercise on the page shown, not a placeholder
    // waiting for its files; the failure text, or empty.
    QString exerciseShown();
    // home copies: the video item on the scene, or none.
    vq::VideoItem2QtAV *videoOnPage() const;
    // home copies: a click into the video item, then until it has played half
    // a second; the failure text, or empty.
    QString playedByClick(vq::VideoItem2QtAV *video);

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

// The demo edited in its home copy is exported to a title file of its own
// (Uživatel › Synchronizace… › Exportovat): the result shows the author's
// pictures and the exercise, and the home copy, which the export stamped
// with today's date, still shows them at its next open.
void TestTeacherDay::exportedHomeCopyIsWhole()
{
    // The demo's rows have no owner: a teacher without a login exports them.
    const LocalTeacher teacher(window, QString());
    QVERIFY(vqtest::refuseServerRequests());
    QVERIFY2(freshHomeDemo(), qPrintable(lastError));
    QCOMPARE(QFileInfo(titlePath).absolutePath(), homeCopyFolder());
    QTemporaryDir out;
    const QString exported = out.filePath(QStringLiteral("DEMO_Export.vq"));
    vqtest::ModalAnswerer answers;
    answers.pushValue(QStringLiteral("Exportovat"));
    answers.pushDialog([](QWidget *dialog) {
        const QList<QListWidget *> lists = dialog->findChildren<QListWidget *>();
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("butOK"));
        if (lists.size() != 2 || !ok)
            return int(QDialog::Rejected);
        lists.at(0)->selectAll();
        ok->click();
        return static_cast<QDialog *>(dialog)->result();
    });
    answers.pushValue(exported);
    QAction *sync = window->findChild<QAction *>(QStringLiteral("actionSync"));
    QVERIFY(sync);
    sync->setEnabled(true);
    sync->trigger();
    QStringList seen;
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
        seen << shown.title + QStringLiteral(": ") + shown.text;
    QVERIFY2(answers.last().text == QStringLiteral("Export proběhl úspěšně."), qPrintable(seen.join(" | ")));
    QVERIFY(QFileInfo(out.filePath(QLatin1String(demotitle::demoExercise))).isFile());

    // The export opened on its own, in its folder.
    window->releaseOpenTitle();
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, false);
    {
        vqtest::ModalAnswerer opening;
        QString path = exported;
        QVERIFY(window->openTitleFile(path) && vq::openTitle);
    }
    titlePath = vq::openTitle->fileName();
    showPage(1);
    QString problem = sunShown();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    showPage(7);
    problem = exerciseShown();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // The home copy again, dated today by the export.
    QVERIFY2(reopenDemo(true), qPrintable(lastError));
    QCOMPARE(titlePath, homeCopyFolder() + QStringLiteral("/DEMO_Ukazka.vq"));
    QCOMPARE(vqtest::sqliteLines(titlePath, QStringLiteral("select updated_on from documents;")).value(0),
             QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    showPage(1);
    problem = sunShown();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    showPage(7);
    problem = exerciseShown();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// A WebM video inserted into the home copy (Vložit › WebM přehrávač) plays
// from the copy's folder, also after the title is opened again, and the
// title server (a loopback recorder here) is never asked.
void TestTeacherDay::insertedVideoPlaysFromHomeCopy()
{
    const LocalTeacher teacher(window, QStringLiteral("ucitel"));
    QVERIFY2(freshHomeDemo(), qPrintable(lastError));
    const QString madeVideo = originalFolder + QLatin1Char('/') + QLatin1String(demotitle::demoVideo);
    if (!QFileInfo::exists(madeVideo))
        QSKIP("the demo was made without its video (no gst-launch-1.0)");
    vqtest::LoopbackHttpServer recorder;
    QVERIFY(recorder.listen());
    const QString here = recorder.url(QString()).toString();
    vq::VarnelSettings *store = vq::settingsStore();
    store->setValue(QStringLiteral("titleServerDocuments"), QString(here + QStringLiteral("/documents/")));
    for (const char *key : {"documentsServer", "documentsMirror", "dataDownloadServer"})
        store->setValue(QLatin1String(key), here);
    QTemporaryDir picked;
    const QString chosen = picked.filePath(QStringLiteral("ukazka.webm"));
    QVERIFY(QFile::copy(madeVideo, chosen));

    showPage(1);
    {
        vqtest::ModalAnswerer answers;
        answers.pushValue(chosen);
        QAction *insert = window->findChild<QAction *>(QStringLiteral("actionInsWebmPlayer"));
        QVERIFY(insert);
        insert->setEnabled(true);
        insert->trigger();
    }
    const QString copied = homeCopyFolder() + QStringLiteral("/video/user_video/ukazka.webm");
    QVERIFY(QFileInfo(copied).isFile());
    vq::VideoItem2QtAV *video = videoOnPage();
    QVERIFY(video);
    QCOMPARE(video->source(), copied);
    QString problem = playedByClick(video);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastError));
    QString seen;
    QVERIFY2(savedAfterKeys(&seen), qPrintable(seen));
    QVERIFY2(reopenDemo(true), qPrintable(lastError));
    QCOMPARE(titlePath, homeCopyFolder() + QStringLiteral("/DEMO_Ukazka.vq"));
    showPage(1);
    VQ_WAIT_VERIFY((video = videoOnPage()) != nullptr, QStringLiteral("no video after the new open"));
    QCOMPARE(video->source(), copied);
    problem = playedByClick(video);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(recorder.requests().isEmpty(), recorder.requestedPaths().value(0).constData());
}

TestTeacherDay::LocalTeacher::LocalTeacher(vq::MainWindow *window_, const QString &login_)
    : window(window_), credentials(vq::currentUser()), login(window_->currentUserLogin())
{
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(login_);
}

TestTeacherDay::LocalTeacher::~LocalTeacher()
{
    vq::setCurrentUser(credentials);
    window->setCurrentUserLogin(login);
}

QString TestTeacherDay::homeCopyFolder() const
{
    return QDir::cleanPath(vq::MainWindow::homeDocumentsDir() + QStringLiteral("/DEMO_Ukazka"));
}

bool TestTeacherDay::freshHomeDemo()
{
    if (vq::openTitle)
        window->releaseOpenTitle();
    QDir(homeCopyFolder()).removeRecursively();
    QDir(originalFolder).removeRecursively();
    QString err;
    const int code =
        vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {originalTitle}, vqtest::waitMs, nullptr, &err);
    if (code != 0 || !QFileInfo::exists(originalTitle)) {
        lastError = QStringLiteral("make-demo-title: %1 %2").arg(code).arg(err);
        return false;
    }
    return reopenDemo(true);
}

bool TestTeacherDay::reopenDemo(bool inHome)
{
    if (vq::openTitle)
        window->releaseOpenTitle();
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, inHome);
    QString path = originalTitle;
    vqtest::ModalAnswerer answers;
    if (!window->openTitleFile(path) || !vq::openTitle) {
        QStringList seen;
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            seen << shown.title + QStringLiteral(": ") + shown.text;
        lastError = QStringLiteral("the demo did not open again; shown: ") + seen.join(QStringLiteral(" | "));
        return false;
    }
    titlePath = vq::openTitle->fileName();
    vq::MainWindow::setTitleWritable(true);
    return true;
}

QString TestTeacherDay::sunShown()
{
    // The picture's sky at its top left corner and the sun in its middle.
    return waitForColours(
        {{QPointF(550, 70), QColor(0x5d, 0xa9, 0xf0)}, {QPointF(640, 160), QColor(0xff, 0xd5, 0x1f)}});
}

QString TestTeacherDay::exerciseShown()
{
    QString seen;
    const bool shown = vqtest::waitUntil([&]() {
        seen.clear();
        bool exercise = false;
        for (QGraphicsItem *item : window->varnelScene()->items()) {
            if (dynamic_cast<vq::StripsItem *>(item))
                seen += QStringLiteral("a placeholder; ");
            if (auto *web = dynamic_cast<vq::WebItem *>(item)) {
                seen += web->src + QStringLiteral("; ");
                exercise = exercise || web->src == QLatin1String(demotitle::demoExercise);
            }
        }
        return exercise && !seen.contains(QStringLiteral("placeholder"));
    });
    return shown ? QString() : QStringLiteral("page 7 shows: ") + seen;
}

vq::VideoItem2QtAV *TestTeacherDay::videoOnPage() const
{
    for (vq::GraphicsFileItem *item : window->fileItems())
        if (auto *video = dynamic_cast<vq::VideoItem2QtAV *>(item))
            return video;
    return nullptr;
}

QString TestTeacherDay::playedByClick(vq::VideoItem2QtAV *video)
{
    const QRectF box = video->sceneBoundingRect();
    QtAV::AVPlayer *player = video->avPlayer();
    if (!vqtest::waitUntil([&]() { return video->areControlsReady(); }))
        return QStringLiteral("the video's controls did not come");
    if (!click(QPointF(box.center().x(), box.top() + box.height() / 3)))
        return lastError;
    QString seen;
    const bool played = vqtest::waitUntil([&]() {
        seen = QStringLiteral("state %1, status %2, position %3, source %4")
                   .arg(int(player->state()))
                   .arg(int(player->mediaStatus()))
                   .arg(player->position())
                   .arg(video->source());
        return player->state() == QtAV::AVPlayer::PlayingState && player->position() > 500;
    });
    player->stop();
    return played ? QString() : seen;
}

// -- chapter label --

// -- fonts --

// -- previews and printing --

// -- undo and the compass --

// -- object manager --

// -- exercise page --

// -- smaller things --

QTEST_MAIN(TestTeacherDay)

#include "tst_teacherday_xvfb.moc"
