/*
 * Drives the program's one main window through a long session of Qt Test functions: construction,
 * form set-up, zooming, resizing and the hand-over of a start record through shared memory. The
 * functions run in the order in which the slots are declared and share the window made right after
 * initTestCase(), so zoom, window state and global title settings pass from one to the next unless
 * a function puts them back. Table-driven functions take their rows from the matching _data()
 * function and run once for each row. Helpers such as pagePartRect() are called on the class and
 * compared with plain numbers.
 */
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/QuotedList.h"

#include <QAction>
#include <QColorDialog>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <QApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSharedMemory>
#include <QUuid>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>
#include <QtTest>

using vq::MainWindow;

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void singletonIsMadeOnceAndRegisteredEarly();
    void formIsSetUpWithMenusAndToolBars();
    void windowOpensMaximisedAndIsPhotographed();
    void newestVersion_data();
    void newestVersion();
    void relativeFilePath_data();
    void relativeFilePath();
    void homeModeFor_data();
    void homeModeFor();
    void createMediaFolders();
    void fitSizeToPage_data();
    void fitSizeToPage();
    void pagePartRect();
    void sceneAreaSizeOfPlaceholder();
    void viewSceneIsLentAndGivenBack();
    void fixedZoomAndZoomFlag();
    void customZoomThenStepIsClamped_data();
    void customZoomThenStepIsClamped();
    void stepZoomAtLimitChangesNothing();
    void fitToViewWithGuideLinesQueuesCentring();
    void resizeRefitsAFittedPage_data();
    void resizeRefitsAFittedPage();
    void startRecordIsTakenAndRemoved_data();
    void startRecordIsTakenAndRemoved();

private:
    // Not owned here: it points to the window that MainWindow::instance() hands out. It is null
    // until singletonIsMadeOnceAndRegisteredEarly() has run, so functions that use it have to be
    // declared after that one.
    MainWindow *window = nullptr;
    void resetZoomFlag();
};

void TestMainWindow::initTestCase()
{
    vq::loadPreferences();
    QVERIFY(!MainWindow::exists());
}

void TestMainWindow::singletonIsMadeOnceAndRegisteredEarly()
{
    window = MainWindow::instance();
    QVERIFY(window);
    QVERIFY(MainWindow::exists());
    // A later call with a key returns the same window and ignores the key.
    QCOMPARE(MainWindow::instance(QStringLiteral("ignored-key")), window);
    QVERIFY(!window->hasControlChannel());
    // Counting the top-level widgets finds a second window that a nested instance() call could
    // have built during construction, even if the accessor returned the same pointer each time.
    int windows = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        windows += qobject_cast<MainWindow *>(widget) ? 1 : 0;
    QCOMPARE(windows, 1);
    // The navigation panel asks the accessor from inside the constructor: it
    // got the window being built, not a second one.
    QVERIFY(window->navigPanelObj);
    QCOMPARE(window->navigPanelObj->window(), window);
    QCOMPARE(window->navigPanelObj->chapterText(), QStringLiteral("Neznámá kapitola"));
    QCOMPARE(vq::titlecontext::documentsDir(), QCoreApplication::applicationDirPath() + QStringLiteral("/../documents"));
    QVERIFY(QDir(vq::titlecontext::documentsDir()).exists());
    QVERIFY(vq::openTitle);
    QCOMPARE(vq::openTitle->document().name, QStringLiteral("New file"));
}

void TestMainWindow::formIsSetUpWithMenusAndToolBars()
{
    QVERIFY(window->ui);
    QVERIFY(qobject_cast<vq::VarnelView *>(window->centralWidget()));
    QCOMPARE(window->view(), window->centralWidget());
    QVERIFY(window->varnelScene());
    QCOMPARE(window->view()->scene(), window->varnelScene());
    QCOMPARE(window->view()->dragMode(), QGraphicsView::RubberBandDrag);
    QCOMPARE(window->view()->renderHints(), QPainter::RenderHints(QPainter::TextAntialiasing));
    QCOMPARE(window->varnelScene()->constructionValue(), 50);
    QCOMPARE(window->varnelScene()->sceneRect(), QRectF(0, 0, 800, 600));

    const QStringList menus = {QStringLiteral("menuFile"), QStringLiteral("menuEdit"), QStringLiteral("menuZoom"),
                               QStringLiteral("menuHelp")};
    for (const QString &name : menus)
        QVERIFY2(window->findChild<QMenu *>(name), qPrintable(name));
    for (const char *bar : {"navigPanel", "quickLaunchPanel", "graphicsToolBar", "colPalToolBar", "trashPanel",
                            "tabletToolBar"})
        QVERIFY2(window->formToolBar(bar), bar);
    QCOMPARE(window->panelNames().size(), 8);
    QCOMPARE(window->panelByName(QStringLiteral("NavigPanel")), window->formToolBar("navigPanel"));
    QVERIFY(!window->panelByName(QStringLiteral("PropPanel")));

    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("Vítejte v Folvex 3 Obri+, verze student, build 6700 GA 2023-02-01"));
    // Authoring actions of this edition are off; the image bank has no source.
    for (const char *name : {"actionNewFile", "actionSaveAs", "actionLDAP", "actionPublish", "actionInsImgFromDB"}) {
        // In the form these five actions start enabled and visible, as the table in
        // tst_mainwindowui.cpp records, so it is the window's own set-up that turns them off.
        QAction *action = window->formAction(name);
        QVERIFY2(action, name);
        QVERIFY2(!action->isEnabled() && !action->isVisible(), name);
    }
    QVERIFY(window->formAction("actionFitToView")->isEnabled());
    // The user status stands at the end of the menu bar, disabled.
    QVERIFY(window->userAction);
    QVERIFY(!window->userAction->isEnabled());
    QVERIFY(window->menuBar()->actions().contains(window->userAction));
    QVERIFY(window->userAction->text().endsWith(QLatin1String(" offline")));
    QVERIFY(MainWindow::measureAction() && MainWindow::measureAction()->isCheckable());
    QCOMPARE(MainWindow::snapToPointsAction()->toolTip(), QStringLiteral("Přichytávat k bodům"));
    QVERIFY(!window->createPopupMenu());
    QCOMPARE(QColorDialog::customColor(5), QColor(56, 150, 88));
    QCOMPARE(QColorDialog::customColor(9), QColor(255, 128, 0));
    QVERIFY(window->quickPanel);
    QVERIFY(!window->formToolBar("quickLaunchPanel")->actions().isEmpty());
}

void TestMainWindow::windowOpensMaximisedAndIsPhotographed()
{
    window->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(window, vqtest::waitMs));
    // No window manager runs: the state flag is what maximising sets.
    QVERIFY(window->isMaximized());
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QVERIFY(window->menuBar()->isVisible());
    for (const char *bar : {"navigPanel", "quickLaunchPanel", "graphicsToolBar", "colPalToolBar"})
        QVERIFY2(window->formToolBar(bar)->isVisible(), bar);
    QVERIFY(!window->formToolBar("tabletToolBar")->isVisible());
    window->fitToView();
    QVERIFY(window->currentScale() > 0);
    // Painted now, so that the photograph shows the fitted page.
    window->repaint();
    QScreen *screen = window->windowHandle()->screen();
    QVERIFY(screen);
    const QPixmap shot = screen->grabWindow(window->winId());
    QVERIFY(!shot.isNull());
    QVERIFY(shot.width() >= window->width() - 1);
    QVERIFY(shot.save(QStringLiteral("/tmp/folvex-window.png")));
}

void TestMainWindow::newestVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("recorded");
    // The running build is 6700, and an empty expectation means that the stored version stays as
    // it was. As plain text 999 sorts behind 6700 and 10000 before it, so the rows with shorter
    // and longer numbers tell number order from text order. Of 6701 GA 2024-01-01 only the part
    // before the first blank is kept.
    QTest::newRow("older") << "6699 GA" << "";
    QTest::newRow("same") << "6700 GA 2024-01-01" << "";
    QTest::newRow("shorter but greater text") << "999" << "";
    QTest::newRow("greater") << "6701 GA 2024-01-01" << "6701";
    QTest::newRow("longer") << "10000" << "10000";
}

void TestMainWindow::newestVersion()
{
    QFETCH(QString, version);
    QFETCH(QString, recorded);
    // The stored version is static and outlives a row: after the row that records 6701 the next
    // one starts from 6701. Hence the value is read afresh before each call.
    const QString before = MainWindow::newestVersion();
    window->setNewestVersion(version);
    QCOMPARE(MainWindow::newestVersion(), recorded.isEmpty() ? before : recorded);
    const QIcon icon = MainWindow::logoIcon();
    QCOMPARE(icon.availableSizes().value(0), QSize(106, 106));
}

void TestMainWindow::relativeFilePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // Only the file below the base folder /data/title gets a relative path. For the sibling row
    // QDir would answer ../other/a.png, while this helper gives an empty string for the rows
    // outside.
    QTest::newRow("sub-folder") << "/data/title/images/a.png" << "images/a.png";
    QTest::newRow("sibling") << "/data/other/a.png" << "";
    QTest::newRow("parent") << "/data/a.png" << "";
    QTest::newRow("other root") << "/elsewhere/x/a.png" << "";
}

void TestMainWindow::relativeFilePath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(vq::titlecontext::relativeFilePath(path, QDir(QStringLiteral("/data/title"))), expected);
}

void TestMainWindow::homeModeFor_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("expected");
    // The placeholder title has no author: every login is "another" user.
    QTest::newRow("in place") << 0 << "eva" << 0;
    QTest::newRow("-2 any login") << -2 << "eva" << 1;
    QTest::newRow("1 any login") << 1 << "eva" << -1;
    // Mode -1 gives -1 here, while homeModeSign() turns the same mode into 1; with -2 both give 1.
    // The two functions must therefore not be swapped for one another.
    QTest::newRow("-1 other login") << -1 << "eva" << -1;
    // The copies' dates (1 or -1) never change where files are looked for.
    QTest::newRow("-1 author (empty)") << -1 << "" << -1;
    QTest::newRow("1 author (empty)") << 1 << "" << -1;
}

void TestMainWindow::homeModeFor()
{
    QFETCH(int, mode);
    QFETCH(QString, login);
    QFETCH(int, expected);
    const int saved = vq::titlecontext::homeMode;
    vq::titlecontext::homeMode = mode;
    QCOMPARE(MainWindow::homeModeFor(login), expected);
    QCOMPARE(vq::titlecontext::homeModeSign(), mode == 0 ? 0 : (mode < 0 ? 1 : -1));
    vq::titlecontext::homeMode = saved;
}

void TestMainWindow::createMediaFolders()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/a/b");
    QVERIFY(MainWindow::createMediaFolders(folder));
    for (const char *sub : {"images", "swf", "video", "ext", "audio"})
        QVERIFY(QDir(folder + QLatin1Char('/') + QLatin1String(sub)).exists());
    QVERIFY(MainWindow::createMediaFolders(folder));
    // A file where a media folder should be stops the run there.
    const QString blocked = dir.path() + QStringLiteral("/c");
    QVERIFY(QDir().mkpath(blocked));
    // images comes before swf and video after it, so the blocked run leaves images behind and
    // never reaches video; the folder already made is not taken back.
    QFile file(blocked + QStringLiteral("/swf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(!MainWindow::createMediaFolders(blocked));
    QVERIFY(QDir(blocked + QStringLiteral("/images")).exists());
    QVERIFY(!QDir(blocked + QStringLiteral("/video")).exists());
}

void TestMainWindow::fitSizeToPage_data()
{
    QTest::addColumn<QSize>("in");
    QTest::addColumn<QSize>("out");
    // The placeholder page is 800 x 600.
    QTest::newRow("fits") << QSize(300, 200) << QSize(300, 200);
    // The smaller ratio wins: 2000 x 1000 allows 800 / 2000 = 0.4 and 600 / 1000 = 0.6, so 0.4
    // gives 800 x 400. For 500 x 2000 it is 600 / 2000 = 0.3, giving 150 x 600. A size that
    // already fits is not enlarged.
    QTest::newRow("wide") << QSize(2000, 1000) << QSize(800, 400);
    QTest::newRow("tall") << QSize(500, 2000) << QSize(150, 600);
    QTest::newRow("thin rounds to 1") << QSize(1, 100000) << QSize(1, 600);
}

void TestMainWindow::fitSizeToPage()
{
    QFETCH(QSize, in);
    QFETCH(QSize, out);
    int w = in.width();
    int h = in.height();
    window->fitSizeToPage(w, h);
    QCOMPARE(QSize(w, h), out);
}

void TestMainWindow::pagePartRect()
{
    // An odd width is shared so that no column is lost: both halves of 801 are 401 wide, the right
    // one starts at 400, and the column at 400 belongs to both. Part numbers other than 1 and 2,
    // here 0 and 7, give the whole page.
    QCOMPARE(MainWindow::pagePartRect(801, 600, 1), QRectF(0, 0, 401, 600));
    QCOMPARE(MainWindow::pagePartRect(801, 600, 2), QRectF(400, 0, 401, 600));
    QCOMPARE(MainWindow::pagePartRect(801, 600, 0), QRectF(0, 0, 801, 600));
    QCOMPARE(MainWindow::pagePartRect(801, 600, 7), QRectF(0, 0, 801, 600));
}

void TestMainWindow::sceneAreaSizeOfPlaceholder()
{
    QCOMPARE(MainWindow::sceneAreaSize(), QSize(1600, 1200));
}

void TestMainWindow::viewSceneIsLentAndGivenBack()
{
    vq::VarnelView *view = window->view();
    view->setTransform(QTransform::fromScale(0.5, 0.5));
    const QBrush brush(Qt::yellow);
    view->setBackgroundBrush(brush);
    // The scenes live on the stack, and a scene that is destroyed detaches itself from its views.
    // restorePageScene() must come before the end of the function, or the shared window would be
    // left without a scene.
    QGraphicsScene first;
    QGraphicsScene second;
    window->showForeignScene(&first);
    QCOMPARE(view->scene(), &first);
    QCOMPARE(view->transform().m11(), 1.0);
    QCOMPARE(view->backgroundBrush().style(), Qt::NoBrush);
    // A second foreign scene keeps the first remembered state.
    window->showForeignScene(&second);
    // One call undoes both loans. The state is remembered at the first loan only; had the second
    // one stored it again, the scale read back below would be 1.0 and not 0.5.
    window->restorePageScene();
    QCOMPARE(view->scene(), window->varnelScene());
    QCOMPARE(view->transform().m11(), 0.5);
    QCOMPARE(view->backgroundBrush().color(), QColor(Qt::yellow));
    view->setBackgroundBrush(QBrush());
}

// Clears the flag by hand, so that a later true value must come from the zoom command under test
// and not from an earlier one.
void TestMainWindow::resetZoomFlag()
{
    window->varnelScene()->zoomFlag = false;
}

void TestMainWindow::fixedZoomAndZoomFlag()
{
    resetZoomFlag();
    window->on_actionZoom100_triggered();
    QCOMPARE(window->currentScale(), 1.0);
    QVERIFY(!window->varnelScene()->zoomFlag);
    window->on_actionZoom150_triggered();
    QCOMPARE(window->currentScale(), 1.5);
    QVERIFY(window->varnelScene()->zoomFlag);
    resetZoomFlag();
    window->on_actionZoom300_triggered();
    QCOMPARE(window->currentScale(), 3.0);
    QVERIFY(window->varnelScene()->zoomFlag);
}

void TestMainWindow::customZoomThenStepIsClamped_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("zoomIn");
    QTest::addColumn<double>("afterStep");
    QTest::addColumn<bool>("flag");
    // The flag is read after the custom zoom and before the step, and it is set above 100 %: 500
    // and 101 set it, 20 and 100 do not. A step multiplies or divides by 1.2 and is then clamped:
    // 5.0 x 1.2 = 6.0 falls to 2.4, while 0.2 / 1.2 is just the lower limit, about 0.167.
    QTest::newRow("500 then in") << 500 << true << 2.4 << true;
    QTest::newRow("20 then out") << 20 << false << 0.2 / 1.2 << false;
    QTest::newRow("100 then in") << 100 << true << 1.2 << false;
    QTest::newRow("101 then out") << 101 << false << 1.01 / 1.2 << true;
}

void TestMainWindow::customZoomThenStepIsClamped()
{
    QFETCH(int, percent);
    QFETCH(bool, zoomIn);
    QFETCH(double, afterStep);
    QFETCH(bool, flag);
    resetZoomFlag();
    vqtest::ModalAnswerer answerer;
    answerer.pushValue(percent);
    window->on_actionZoomCustom_triggered();
    QCOMPARE(answerer.last().kind, QStringLiteral("getInt"));
    QCOMPARE(answerer.last().text, QStringLiteral("Zadejte zvětšení (20-500%):"));
    QVERIFY(qFuzzyCompare(window->currentScale(), percent / 100.0));
    QCOMPARE(window->varnelScene()->zoomFlag, flag);
    window->activateWindow();
    if (zoomIn)
        window->on_actionZoomIn_triggered();
    else
        window->on_actionZoomOut_triggered();
    QVERIFY2(qFuzzyCompare(window->currentScale(), afterStep), qPrintable(QString::number(window->currentScale())));
    // The step leaves one piece of work queued, which is carried out while the next line waits;
    // the counter is 1 only until then.
    QCOMPARE(window->zoomPending, 1);
    VQ_WAIT_COMPARE(window->zoomPending, 0);

    // Cancel changes nothing.
    const double before = window->currentScale();
    window->on_actionZoomCustom_triggered();
    QCOMPARE(window->currentScale(), before);
}

void TestMainWindow::stepZoomAtLimitChangesNothing()
{
    QCOMPARE(MainWindow::clampZoomScale(3.0), 2.4);
    QCOMPARE(MainWindow::clampZoomScale(0.01), 0.2 / 1.2);
    QCOMPARE(MainWindow::clampZoomScale(1.3), 1.3);
    // The scale is set straight to the upper limit. Waiting for the counter to reach 0 matters
    // because work left by an earlier test would hide whether zoomBy() queued anything: 2.4 x 1.2
    // = 2.88 is clamped back to 2.4, so nothing changes and nothing is queued.
    window->view()->setTransform(QTransform::fromScale(2.4, 2.4));
    VQ_WAIT_COMPARE(window->zoomPending, 0);
    window->zoomBy(1.2);
    QCOMPARE(window->currentScale(), 2.4);
    QCOMPARE(window->zoomPending, 0);
}

void TestMainWindow::fitToViewWithGuideLinesQueuesCentring()
{
    QAction *lines = window->formAction("actionShowGuideLines");
    QVERIFY(lines);
    lines->setChecked(false);
    window->fitToView();
    const double plain = window->currentScale();
    QVERIFY(plain > 0);
    const QRect contents = window->view()->viewport()->contentsRect();
    const double expected = qMin(contents.width() / 800.0, contents.height() / 600.0);
    QVERIFY(qFuzzyCompare(plain, expected));
    // Shown guide lines make the fitted scale smaller, so they have to be off wherever the plain
    // formula is expected, and they are switched off again at the end.
    lines->setChecked(true);
    window->fitToView();
    QVERIFY(window->currentScale() < plain);
    lines->setChecked(false);
}

void TestMainWindow::resizeRefitsAFittedPage_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<bool>("refits");
    // Only a page fitted to the whole window follows a resize. A fixed zoom, a fit to the width or
    // a single step after fitting replaces that mode, and the scale then stays.
    QTest::newRow("fitted to the window") << "fit" << true;
    QTest::newRow("fitted, the window resized twice") << "fit twice" << true;
    QTest::newRow("150 %") << "150" << false;
    QTest::newRow("fitted to the width") << "width" << false;
    QTest::newRow("fitted, then one step in") << "step" << false;
}

void TestMainWindow::resizeRefitsAFittedPage()
{
    QFETCH(QString, zoom);
    QFETCH(bool, refits);
    window->formAction("actionShowGuideLines")->setChecked(false);
    window->showNormal();
    vq::VarnelView *view = window->view();
    // Resizing reaches the viewport through events, so the helper waits until its size has
    // changed. Two calls in a row need different sizes, or the wait would have nothing to see.
    const auto resizeTo = [&](const QSize &size) {
        const QSize before = view->viewport()->size();
        window->resize(size);
        VQ_WAIT_VERIFY(view->viewport()->size() != before,
                       QStringLiteral("viewport %1 x %2").arg(before.width()).arg(before.height()));
    };
    resizeTo(QSize(1100, 800));
    window->fitToView();
    if (zoom == QLatin1String("150"))
        window->on_actionZoom150_triggered();
    else if (zoom == QLatin1String("width"))
        window->on_actionFitWidth_triggered();
    else if (zoom == QLatin1String("step"))
        window->zoomBy(1.2);
    const double before = window->currentScale();
    const int page = vq::openTitle->activePageId();
    // Worked out when called, so it uses the viewport as it is after the last resize. The
    // conversion to double keeps a ratio such as 700 / 600 from being cut to 1.
    const auto fitted = [&]() {
        const QRect contents = view->viewport()->contentsRect();
        return qMin(contents.width() / double(vq::openTitle->activePageWidth()),
                    contents.height() / double(vq::openTitle->activePageHeight()));
    };
    resizeTo(QSize(760, 560));
    if (zoom == QLatin1String("fit twice"))
        resizeTo(QSize(1200, 700));
    if (refits)
        QVERIFY2(qFuzzyCompare(window->currentScale(), fitted()),
                 qPrintable(QStringLiteral("scale %1, fitted %2, before %3")
                                .arg(window->currentScale()).arg(fitted()).arg(before)));
    else
        QCOMPARE(window->currentScale(), before);
    // The page was fitted again, not turned or shown again.
    QCOMPARE(vq::openTitle->activePageId(), page);
    QCOMPARE(window->varnelScene()->pageId(), page);
    VQ_WAIT_COMPARE(window->zoomPending, 0);
    window->showMaximized();
}

void TestMainWindow::startRecordIsTakenAndRemoved_data()
{
    QTest::addColumn<QByteArray>("segment");
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("pageState");
    QTest::addColumn<QString>("credentialUser");

    // A record starts with S, has fields divided by bars and ends at the first semicolon; what
    // follows, here p12;m, stays in the segment as commands. Without a semicolon the whole text is
    // the record and nothing stays.
    QTest::newRow("empty fields then commands") << QByteArray("S|||||;p12;m") << QByteArray("p12;m") << ""
                                                << "" << "unchanged";
    QTest::newRow("no semicolon empties it") << QByteArray("S||||abc") << QByteArray("") << "" << "abc" << "unchanged";
    // Title, credentials and file list travel in Base64, whose alphabet has neither bar nor
    // semicolon, so their content cannot break up the record. The page state is sent as plain
    // text.
    const QByteArray title = QByteArray("tituly/Matika/m.vq").toBase64();
    const QByteArray creds = QByteArray("Eva Nova::heslo").toBase64();
    QTest::newRow("title, credentials with empty middle")
        << (QByteArray("S||") + creds + "|" + title + "|" + QByteArray("a:b").toBase64() + "|Y 1 2 3;g4")
        << QByteArray("g4") << "tituly/Matika/m.vq" << "Y 1 2 3" << "";
    // Credentials have three parts divided by colons. The decoded a:b has two, so the current user
    // stays unchanged, though the record is still removed.
    QTest::newRow("two-part credentials ignored") << (QByteArray("S||") + QByteArray("a:b").toBase64() + "|||;")
                                                  << QByteArray("") << "" << "" << "unchanged";
    QTest::newRow("not a start record") << QByteArray("<p3") << QByteArray("<p3") << "" << "" << "unchanged";
}

void TestMainWindow::startRecordIsTakenAndRemoved()
{
    QFETCH(QByteArray, segment);
    QFETCH(QByteArray, left);
    QFETCH(QString, title);
    QFETCH(QString, pageState);
    QFETCH(QString, credentialUser);

    vq::UserCredentials before;
    before.login = QStringLiteral("unchanged");
    vq::setCurrentUser(before);
    window->parentTitlePath.clear();
    window->parentPageState.clear();

    // A segment's key is made from the low bits of a file's inode, so a
    // segment of a program running beside this one can hold the same key:
    // another name is taken then.
    QSharedMemory owner;
    QString key;
    for (int attempt = 0; attempt < 20; ++attempt) {
        key = QStringLiteral("folvex-test-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
        owner.setKey(key);
        // Only a key that is taken leads to another attempt; any other error ends the loop and is
        // reported by the check below. That check also covers 20 failed attempts.
        if (owner.create(256) || owner.error() != QSharedMemory::AlreadyExists)
            break;
    }
    QVERIFY2(owner.isAttached(), qPrintable(owner.errorString()));
    // The zeros end the text, since the copy below brings no terminator, and they make it possible
    // to check later that the bytes behind the remaining message are blank.
    std::memset(owner.data(), 0, 256);
    std::memcpy(owner.data(), segment.constData(), size_t(segment.size()));
    // A second object attached to the same key plays the receiving side, while owner keeps the
    // segment alive and shows its content even after the reader has detached.
    QSharedMemory reader(key);
    QVERIFY(reader.attach());
    window->takeStartRecord(&reader);
    const QByteArray now(static_cast<const char *>(owner.constData()));
    QCOMPARE(now, left);
    // Behind the message the segment holds nothing of the record any more.
    const QByteArray behind(static_cast<const char *>(owner.constData()) + now.size(), 256 - now.size());
    QCOMPARE(behind, QByteArray(256 - now.size(), '\0'));
    QCOMPARE(window->parentTitlePath, title);
    QCOMPARE(window->parentPageState, pageState);
    if (credentialUser.isEmpty() && segment.contains(QByteArray("Eva Nova::heslo").toBase64())) {
        const vq::UserCredentials taken = vq::currentUser();
        QCOMPARE(taken.name, QStringLiteral("Eva Nova"));
        QCOMPARE(taken.login, QString());
        QCOMPARE(taken.password, QStringLiteral("heslo"));
        QCOMPARE(MainWindow::assocFileList, QStringLiteral("a:b"));
    } else if (!credentialUser.isEmpty()) {
        QCOMPARE(vq::currentUser().login, credentialUser);
    }
    // After a start record the reader stays attached; any other message makes takeStartRecord()
    // detach it and leave the segment's content as it was.
    if (segment.startsWith('S'))
        QVERIFY(reader.isAttached());
    else
        QVERIFY(!reader.isAttached());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
