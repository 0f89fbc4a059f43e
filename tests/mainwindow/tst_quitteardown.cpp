// Quitting with everything the main window makes alive: the lists, the
// panels, the tool bars, the title with a page of items of several kinds on
// the scene, the kept dialogs, the help viewer, an audio player, the view
// and the network object all go, and what is left of the window still takes
// events and its own deletion.
#include "ChangedTitleFixture.h"
#include "FakeAssistant.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "app/PrefStore.h"
#include "lists/ShowExcList.h"
#include "lists/ShowMediaList.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "player/media/AbstractAudioPlayer.h"
#include "props/toolbars/ColPalToolBar.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "script/DropField.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"
#include "player/DockedChapLabel.h"

#include <QCloseEvent>
#include <QFont>
#include <QPointer>
#include <QToolBar>
#include <QtTest>

using vq::MainWindow;

namespace {

// Shared by the exit hook and the test: the hook counts up, and each row sets the count back to
// zero just before it quits.
int exitCalls = 0;

// Stands in for the end of the process. It returns to its caller, so the row goes on and can look
// at what the quit left; the exit code is ignored.
void recordExit(int)
{
    ++exitCalls;
}

} // namespace

// QtTest runs everythingGoes() once for each data row and cleanup() after each. Each row makes its
// own window and deletes it as its last step, so no row depends on another's teardown.
class TestQuitTeardown : public QObject, private vqtest::ChangedTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void everythingGoes_data();
    void everythingGoes();

private:
    // The title's page with a few items shown on the page scene.
    bool showPageWithItems();

    MainWindow *window = nullptr;
};

void TestQuitTeardown::initTestCase()
{
    // Preferences are loaded before the first row makes a window; none is made here.
    vq::loadPreferences();
    MainWindow::setExitProcessHook(recordExit);
}

void TestQuitTeardown::cleanupTestCase()
{
    MainWindow::setExitProcessHook(nullptr);
}

// Also runs after a row that stopped at a failed check, so both the title and the window may still
// be there. The title is closed first, while its window exists. exists() is asked before
// instance() because instance() makes a window when there is none.
void TestQuitTeardown::cleanup()
{
    closeChangedTitle();
    // A window the row left behind goes with the row.
    if (MainWindow::exists())
        delete MainWindow::instance();
    window = nullptr;
}

// Needs an open title. Reports failure through its result because the QVERIFY macros return
// without a value and so fit only void functions.
bool TestQuitTeardown::showPageWithItems()
{
    const int page = vq::openTitle->activePageId();
    const QStringList kinds{QStringLiteral("rect"), QStringLiteral("ellipse"), QStringLiteral("line"),
                            QStringLiteral("note"), QStringLiteral("jump"),    QStringLiteral("audio"),
                            QStringLiteral("text")};
    for (int i = 0; i < kinds.size(); ++i) {
        const QString &kind = kinds.at(i);
        vq::FileItem record;
        record.type = kind;
        // Places the items side by side with a gap of 10: the first spans 20 to 100, the second
        // 110 to 190, the seventh 560 to 640.
        record.left = 20 + 90 * i;
        record.top = 40;
        record.width = 80;
        record.height = 60;
        record.layer = 3;
        record.visible = true;
        vq::VarnelFile *title = vq::openTitle;
        int id = 0;
        // Each kind has its own insert method. The last branch takes whatever is not named before
        // it, so a kind added to the list without a branch here would be stored as a text row.
        if (kind == QLatin1String("rect"))
            id = title->insertRectRow(record, page);
        else if (kind == QLatin1String("ellipse"))
            id = title->insertEllipseRow(record, page);
        else if (kind == QLatin1String("line"))
            id = title->insertLineRow(record, page);
        else if (kind == QLatin1String("note"))
            id = title->insertNoteRow(record, page);
        else if (kind == QLatin1String("jump"))
            id = title->insertJumpRow(record, page);
        else if (kind == QLatin1String("audio")) {
            record.src = QStringLiteral("audio/zvuk.wav");
            id = title->insertAudioRow(record, page);
        } else {
            id = title->insertTextRow(record, page);
        }
        if (id <= 0) {
            qWarning("no %s row", qPrintable(kind));
            return false;
        }
    }
    // Whatever the page has to say while it is shown is acknowledged.
    vqtest::ModalAnswerer answerer;
    vq::openTitle->showActPage();
    // items() counts child items too, so the seven kinds are a lower bound, not an exact number. A
    // window without a page scene counts as zero.
    const int shown = window->pageScene() ? window->pageScene()->items().size() : 0;
    if (shown < kinds.size())
        qWarning("%d items on the page scene", shown);
    return shown >= kinds.size();
}

void TestQuitTeardown::everythingGoes_data()
{
    // "how" selects the way of quitting, "answers" holds the replies to the message boxes in the
    // order they appear, and "exits" is how often the exit hook must be called.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("exits");
    // The title holds a change: the save question is answered No.
    QTest::newRow("closing the window") << "close" << QList<int>{QMessageBox::No} << 0;
    // The first Yes confirms quitting, the No then declines saving. The forced exit below skips
    // the confirmation, so it needs one answer.
    QTest::newRow("the quit command") << "exit -1" << QList<int>{QMessageBox::Yes, QMessageBox::No} << 0;
    QTest::newRow("a forced exit") << "exit 1" << QList<int>{QMessageBox::No} << 0;
    QTest::newRow("logging out") << "logout" << QList<int>{QMessageBox::Yes, QMessageBox::No} << 1;
}

void TestQuitTeardown::everythingGoes()
{
    QFETCH(QString, how);
    QFETCH(QList<int>, answers);
    QFETCH(int, exits);
    window = MainWindow::instance();
    QVERIFY(window);
    window->show();
    QVERIFY(openChangedTitle(QStringLiteral("konec"), QStringLiteral("Konec")));
    QVERIFY(showPageWithItems());

    vqtest::FakeAssistant viewer;
    QVERIFY(viewer.isValid());
    viewer.usePath(true);
    window->showHelpPage(QStringLiteral("pages/filemenu.html"));
    // The viewer must be seen running first, or the wait for its end after the quit would prove
    // nothing.
    VQ_WAIT_VERIFY(viewer.isRunning(), QStringLiteral("%1 starts").arg(viewer.starts()));

    // A QPointer turns null when its object is destroyed, so the objects can be checked after the
    // quit without touching freed memory.
    QPointer<vq::ShowMediaList> objects = new vq::ShowMediaList(false, 1, -1, -1);
    QPointer<vq::ShowMediaList> found = new vq::ShowMediaList(false, 1, -1, -1);
    // The lists are handed to the window's own fields, through which the quit has to find and
    // delete them.
    window->objectManagerList = objects;
    window->searchList = found;
    QPointer<vq::NavigPanel> panel = window->navigPanelObj;
    QVERIFY(panel);
    panel->excList = new vq::ShowExcList;
    QPointer<vq::ShowExcList> exercises = panel->excList;
    QPointer<vq::QuickPanel> quick = window->quickPanel;
    // A plain pointer, since this bar is expected to outlive the quit and is used again
    // afterwards. It must hold actions now for its emptiness later to mean something.
    QToolBar *quickBar = window->formToolBar("quickLaunchPanel");
    QVERIFY(quickBar && !quickBar->actions().isEmpty());
    QPointer<vq::GraphicsToolBar> tools = window->graphicsToolBarObj;
    QPointer<vq::ColPalToolBar> palette = window->colPalToolBarObj;
    QVERIFY(quick && tools && palette);
    window->createDockedChapterLabel();
    QPointer<vq::DockedChapLabel> chapter = window->dockedChapterLabel;
    QVERIFY(chapter);
    window->dropFieldDialog = new vq::DropField;
    QPointer<vq::DropField> dropField = window->dropFieldDialog;
    QPointer<vq::FreeHandScene> scene = window->pageScene();
    QPointer<vq::VarnelView> view = window->view();
    QVERIFY(scene && view);
    // A sound whose name leaves the title plays nothing, but its player
    // becomes the one the program shares.
    QPointer<vq::AbstractAudioPlayer> player = vq::AbstractAudioPlayer::create();
    player->openFile(false, QStringLiteral("../mimo.wav"), QString());
    QCOMPARE(vq::AbstractAudioPlayer::activePlayer(), player.data());
    QPointer<vq::NetUtils> net = window->netUtils();
    QVERIFY(net);
    QVERIFY(vq::PreviewDock::showPagePreview(window));

    vqtest::ModalAnswerer answerer;
    // The answers are queued before quitting, because a modal box blocks the call that opens it.
    for (int answer : answers)
        answerer.push(QMessageBox::StandardButton(answer));
    exitCalls = 0;
    if (how == QLatin1String("close")) {
        // A close event starts out accepted, so the check shows that the window did not refuse it.
        // sendEvent() returns only after the window has handled it.
        QCloseEvent event;
        QApplication::sendEvent(window, &event);
        QVERIFY(event.isAccepted());
        QVERIFY(!vq::PreviewDock::existingDock());
    } else if (how == QLatin1String("logout")) {
        window->logoutAndQuit();
    } else {
        // Called by name, so a renamed slot or a changed argument fails here at run time. The
        // number is what follows the space: "exit -1" gives -1.
        QVERIFY(QMetaObject::invokeMethod(window, "slot_exit", Q_ARG(int, how.section(QLatin1Char(' '), 1).toInt())));
    }
    QCOMPARE(exitCalls, exits);

    QVERIFY(!vq::openTitle);
    // Converting to QPointer<QObject> gives the list a single element type. If an object is still
    // alive, its class name becomes the failure message; the null test keeps that message from
    // reading through an empty pointer.
    for (const auto &gone : {QPointer<QObject>(objects), QPointer<QObject>(found), QPointer<QObject>(panel),
                             QPointer<QObject>(exercises), QPointer<QObject>(quick), QPointer<QObject>(tools),
                             QPointer<QObject>(palette), QPointer<QObject>(chapter), QPointer<QObject>(scene),
                             QPointer<QObject>(dropField), QPointer<QObject>(player), QPointer<QObject>(view),
                             QPointer<QObject>(net)})
        QVERIFY2(!gone, qPrintable(QString::fromLatin1(gone ? gone->metaObject()->className() : "")));
    // The window's own pointers must be null too, as the events sent below may reach code that
    // reads them.
    QVERIFY(!window->navigPanelObj && !window->quickPanel && !window->graphicsToolBarObj && !window->colPalToolBarObj);
    QVERIFY(!window->pageScene() && !window->view() && !window->dropFieldDialog);
    QVERIFY(!vq::AbstractAudioPlayer::activePlayer());
    QVERIFY(quickBar->actions().isEmpty());
    // The viewer's end may come a little after the quit returns, so it is waited for.
    VQ_WAIT_VERIFY(!viewer.isRunning(), QStringLiteral("the help viewer still runs"));

    // What is left of the window still takes events, then its own end.
    window->resize(window->width() + 10, window->height() + 10);
    QTest::keyClick(window, Qt::Key_PageDown);
    QTest::keyClick(window, Qt::Key_Tab, Qt::ControlModifier | Qt::AltModifier);
    QCoreApplication::sendPostedEvents();
    // Deferred deletions are asked for by type, because a general sendPostedEvents() may leave
    // them queued. Objects released with deleteLater() thus go while the window still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    delete window;
    // Cleared at once, so that no later step uses the deleted window; the next row gets a new one
    // from instance().
    window = nullptr;
    QVERIFY(!MainWindow::exists());
}

QTEST_MAIN(TestQuitTeardown)
#include "tst_quitteardown.moc"
