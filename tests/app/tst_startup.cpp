/*
 * Drives the program's start in one test process and checks what it shows, stores and installs. A
 * case stores preferences with fresh(), queues answers in a ModalAnswerer, builds a StartUp from a
 * command line, calls run() and then runs the event loop, where the queued rest of the start
 * happens. Exit codes arrive by two ways: through a hook that records them, or as the result of
 * the loop, where 42 means that nothing ended it. The main window, the preferences, the open title
 * and the application settings outlive a case, so the cases reset what they depend on. The last
 * case launches the built program as a process of its own.
 */
#include "EndedProcess.h"
#include "LockedFolder.h"
#include "FifoWatch.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "app/FloatKeyboard.h"
#include "app/IniFile.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "app/StartUp.h"
#include "app/VarnelSettings.h"
#include "dialogs/MessageBoxWithCheckBox.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "users/BasicLoginDialog.h"
#include "titledb/FileDocument.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QNetworkProxy>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The test tables hold their cells as QVariant-like typed data, so a button can be a column for
// addColumn and QFETCH only once its type is known to Qt's meta-type system.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

// Both questions are kept as UTF-8 bytes; the tests decode them with QString::fromUtf8 before
// comparing, and the line breaks must match the shown text exactly.
const char *const switchBackText = "Je nastaveno dotykové rozhraní,\nale dotykový displej nebyl detekován.\n\n"
                                   "Přejete si přepnout zpět na klasické rozhraní?";
const char *const switchOnText = "Je nastaveno desktopové rozhraní,\nale dotykový displej byl detekován.\n\n"
                                 "Přejete si přepnout na dotykové rozhraní?";

// Runs the application's event loop as main() does, until something calls
// exit; a guard ends it with 42 when nothing does (by default only after the
// generous deadline, so that a slow machine still exits first).
int runEventLoop(int guardMs = vqtest::waitMs)
{
    // The guard is a local, so its timer dies when the loop returns and cannot end a later loop
    // with 42.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(42); });
    guard.start(guardMs);
    // An exit requested before exec() begins is lost, so a case that expects 0 needs the program
    // to ask for its end from inside this loop.
    return QCoreApplication::exec();
}

// The code of the latest exit request; -1 means that none came since a test reset it. The hook
// only records, so the code after the request goes on running.
int startUpExitCode = -1;
void startUpExitHook(int code)
{
    startUpExitCode = code;
}

// The first code the program would have ended with: the start goes on in a
// test after that call, and may end again later.
int firstExitCode = -1;
// Codes below zero mark "none yet", so the first code from 0 up sticks: after 4 and then 0 the
// variable still holds 4.
void firstExitHook(int code)
{
    if (firstExitCode < 0)
        firstExitCode = code;
}

// Gives the dock that is a direct child of the main window, or null when there is no window or no
// dock. It asks exists() first, so that a mere look at the dock does not call instance() without a
// window. The result must not be kept across fresh(), which deletes the dock.
vq::PreviewDock *previewDock()
{
    return vq::MainWindow::exists()
               ? vq::MainWindow::instance()->findChild<vq::PreviewDock *>(QString(), Qt::FindDirectChildrenOnly)
               : nullptr;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot with a partner
// ending in _data once per row of it. All of them share one main window, so moving a slot changes
// the state the next ones start from.
class TestStartUp : public QObject
{
    Q_OBJECT

private:
    // Builds the argument array main() would get and has the program's own reader parse it. The
    // pointers in argv point into the byte arrays of "all", so they hold just until this function
    // returns.
    static vq::CommandLine line(const QList<QByteArray> &args)
    {
        QList<QByteArray> all = args;
        // The first argument is the program's name, as in main(); without it the first real switch
        // would stand in its place.
        all.prepend("folvex");
        QVector<const char *> argv;
        for (const QByteArray &a : all)
            argv.append(a.constData());
        return vq::readCommandLine(argv.size(), argv.constData());
    }
    // Puts the process into a known state before a start: the store holds nothing but the given
    // values, the preferences are read from it again, and the dock of an earlier start is gone.
    // Anything not given falls back to what load() takes for a missing key.
    static void fresh(const QVariantMap &stored = QVariantMap())
    {
        vq::settingsStore()->clear();
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            vq::settingsStore()->setValue(it.key(), it.value());
        // The order matters: load() must come after the values are stored, or the preferences
        // would still show those of the case before.
        vq::settingsStore()->sync();
        vq::prefs.load();
        // With the old dock gone, a dock found later was made by the start under test. Deleting
        // null does nothing, so no dock is needed here.
        delete previewDock();
    }

private slots:
    void initTestCase()
    {
        // A rejected start-up login ends the program; here it is only seen.
        vq::MainWindow::setExitProcessHook(&startUpExitHook);
        // The path is relative to the working folder of the test. The folder must exist before the
        // copies, since QFile::copy creates no folders; it does not overwrite either, so files
        // from an earlier run stay.
        QVERIFY(QDir().mkpath(QStringLiteral("translations")));
        // qt_cs.qm only names the catalogues it is made of; all must be there.
        for (const char *name : {"qt_cs.qm", "qtbase_cs.qm", "qtscript_cs.qm", "qtmultimedia_cs.qm",
                                 "qtxmlpatterns_cs.qm"})
            QFile::copy(QStringLiteral("/usr/share/qt5/translations/") + QLatin1String(name),
                        QStringLiteral("translations/") + QLatin1String(name));
    }
    // Runs after each row, also after one that failed half-way, so a hook or proxy set by a row
    // does not reach the next one even when the row returned early.
    void cleanup()
    {
        vq::MainWindow::setExitProcessHook(&startUpExitHook);
        vq::setTouchDisplayDetectedHook({});
        // The application proxy belongs to the whole process; left installed, it would make the
        // "disabled" and "no host" rows of applicationProxy find the proxy of the row before.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    }

    void commandLine_data();
    void commandLine();
    void touchQuestion_data();
    void touchQuestion();
    void startWithoutTitle();
    void loginRunsOverTheShownWindow_data();
    void loginRunsOverTheShownWindow();
    void screenMode_data();
    void screenMode();
    void rasterWindowsUnlessTouch_data();
    void rasterWindowsUnlessTouch();
    void titleThatCannotOpenEndsTheProgram();
    void sideFileThatIsNoFileRefusesTheTitle_data();
    void sideFileThatIsNoFileRefusesTheTitle();
    void titleGivenSkipsQuestionAndLogin();
    void touchInterfaceAskedAtStart_data();
    void touchInterfaceAskedAtStart();
    void translators_data();
    void translators();
    void applicationProxy_data();
    void applicationProxy();
    void iniFileWrittenWhenMissing();
    void iniFileThatCannotBeWrittenEndsTheProgram_data();
    void iniFileThatCannotBeWrittenEndsTheProgram();
    void tabletModeChangedQuits_data();
    void tabletModeChangedQuits();
    void floatKeybButton();
    void splashImage();
    void realProgramStarts();
};

// Each row pairs the arguments after the program's name with the five values expected, in the
// fixed order of the second column. An empty string stands for a switch that was not given or got
// no value.
void TestStartUp::commandLine_data()
{
    QTest::addColumn<QList<QByteArray>>("args");
    QTest::addColumn<QStringList>("values");   // -d, -p, -ps, -r, -s

    using L = QList<QByteArray>;
    QTest::newRow("nothing") << L{} << QStringList{"", "", "", "", ""};
    QTest::newRow("only -d") << L{"-d"} << QStringList{"", "", "", "", ""};
    QTest::newRow("-d with title") << L{"-d", "a.vq"} << QStringList{"a.vq", "", "", "", ""};
    QTest::newRow("all switches")
        << L{"-d", "a.vq", "-p", "12", "-ps", "AbC_9", "-r", "key", "-s", "f"}
        << QStringList{"a.vq", "12", "AbC_9", "key", "f"};
    // An unknown argument is passed over alone: were the one after it taken as its value, "-d"
    // would be swallowed and the title lost.
    QTest::newRow("unknown before -d") << L{"--verbose", "-d", "a.vq"} << QStringList{"a.vq", "", "", "", ""};
    // A repeated switch overwrites the value read before, so the last one counts.
    QTest::newRow("-d twice") << L{"-d", "a.vq", "-d", "b.vq"} << QStringList{"b.vq", "", "", "", ""};
    // "-d" takes the next argument whatever it looks like: the title becomes "-p", and "3" is then
    // left without a switch and ignored, so the page stays empty.
    QTest::newRow("value never a switch") << L{"-d", "-p", "3"} << QStringList{"-p", "", "", "", ""};
    QTest::newRow("switch is case-sensitive") << L{"-D", "a.vq"} << QStringList{"", "", "", "", ""};
    QTest::newRow("whole argument only") << L{"-dx", "a.vq"} << QStringList{"", "", "", "", ""};
    // A switch needs an argument after it. "-s" stands last here, so it sets nothing, while the
    // pair before it is read as usual.
    QTest::newRow("last argument is a value only") << L{"-p", "3", "-s"} << QStringList{"", "3", "", "", ""};
    QTest::newRow("-s F") << L{"-s", "F"} << QStringList{"", "", "", "", "F"};
    // The final digit is written as an escape too, because a hex escape in C++ runs on as long as
    // hex digits follow and would swallow a plain digit.
    QTest::newRow("UTF-8 page") << L{"-p", "\xc4\x8d\x32"} << QStringList{"", QString::fromUtf8("\xc4\x8d\x32"), "", "", ""};
    QTest::newRow("empty value") << L{"-r", "", "-s", "f"} << QStringList{"", "", "", "", "f"};
}

void TestStartUp::commandLine()
{
    QFETCH(QList<QByteArray>, args);
    QFETCH(QStringList, values);
    const vq::CommandLine l = line(args);
    // The list is built in the column order of the table, so one comparison checks all five fields
    // and also catches a value that landed in the wrong one.
    QCOMPARE(QStringList({l.document, l.page, l.pageSyncId, l.controlKey, l.screenMode}), values);
}

// The question comes up when the stored interface and the detected display disagree and it is not
// suppressed. Yes switches to the interface that fits the display, No keeps the stored one, and
// the tick changes nothing about that choice: touch on, no display, Yes gives touch off with or
// without it.
void TestStartUp::touchQuestion_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<bool>("touchDisplay");
    QTest::addColumn<bool>("suppressed");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("question");   // empty: not asked
    QTest::addColumn<bool>("tabletAfter");

    const QString back = QString::fromUtf8(switchBackText);
    const QString on = QString::fromUtf8(switchOnText);
    QTest::newRow("touch on, no display, Yes") << true << false << false << QMessageBox::Yes << false << back << false;
    QTest::newRow("touch on, no display, No") << true << false << false << QMessageBox::No << false << back << true;
    QTest::newRow("touch on, no display, No, ticked") << true << false << false << QMessageBox::No << true << back << true;
    QTest::newRow("touch on, no display, Yes, ticked") << true << false << false << QMessageBox::Yes << true << back << false;
    QTest::newRow("touch off, display, Yes") << false << true << false << QMessageBox::Yes << false << on << true;
    QTest::newRow("touch off, display, No, ticked") << false << true << false << QMessageBox::No << true << on << false;
    QTest::newRow("touch off, no display") << false << false << false << QMessageBox::Yes << false << QString() << false;
    QTest::newRow("touch on, display") << true << true << false << QMessageBox::Yes << false << QString() << true;
    // Suppressed rows keep the stored interface although it does not fit the display, and the
    // queued Yes must have no effect.
    QTest::newRow("suppressed, touch on, no display") << true << false << true << QMessageBox::Yes << false << QString() << true;
    QTest::newRow("suppressed, touch off, display") << false << true << true << QMessageBox::Yes << false << QString() << false;
}

void TestStartUp::touchQuestion()
{
    QFETCH(bool, tablet);
    QFETCH(bool, touchDisplay);
    QFETCH(bool, suppressed);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, tick);
    QFETCH(QString, question);
    QFETCH(bool, tabletAfter);

    fresh({{"tabletOpt", tablet ? 1 : 0}, {"suppressTabletOptDialog", suppressed ? 1 : 0}});
    // The hook replaces the real detection, so the rows do not depend on the machine. It captures
    // the value by copy and therefore outlives this function's locals; cleanup() takes it away.
    vq::setTouchDisplayDetectedHook([touchDisplay] { return touchDisplay; });
    QCOMPARE(vq::touchDisplayDetected(), touchDisplay);
    vqtest::ModalAnswerer answerer;
    // An answer is queued even for the rows where nothing should be asked: a question that came up
    // wrongly would get its Yes and show in the list of shown boxes.
    answerer.push(answer, tick);
    vq::askTouchInterface();

    // The choice is checked in three places: the loaded preferences, the question the rest of the
    // program asks, and the store that the next start reads.
    QCOMPARE(vq::prefs.flag(vq::PrefFlag::tabletOpt), tabletAfter);
    QCOMPARE(vq::prompts::isTouchInterface(), tabletAfter);
    QCOMPARE(vq::settingsStore()->value(QStringLiteral("tabletOpt")).toInt(), tabletAfter ? 1 : 0);
    if (question.isEmpty()) {
        QVERIFY(answerer.shown().isEmpty());
        QCOMPARE(vq::prefs.flag(vq::PrefFlag::suppressTabletOptDialog), suppressed);
        return;
    }
    // A tick brings a second box, the note on where to change the choice later, so two boxes are
    // shown instead of one.
    QCOMPARE(answerer.shown().size(), tick ? 2 : 1);
    const vqtest::ModalAnswerer::Shown asked = answerer.shown().first();
    QCOMPARE(asked.kind, QStringLiteral("information"));
    QCOMPARE(asked.title, QStringLiteral("Dotykové rozhraní"));
    QCOMPARE(asked.text, question);
    // This is the state in which the box was offered, before the answer: it is false in the ticked
    // rows as well.
    QCOMPARE(asked.checked, false);
    QCOMPARE(vq::prefs.flag(vq::PrefFlag::suppressTabletOptDialog), tick);
    QCOMPARE(vq::settingsStore()->value(QStringLiteral("suppressTabletOptDialog")).toInt(), tick ? 1 : 0);
    if (tick) {
        QCOMPARE(answerer.last().kind, QStringLiteral("information"));
        QCOMPARE(answerer.last().title, QStringLiteral("Příště se nebude zobrazovat"));
        QCOMPARE(answerer.last().text, QStringLiteral("Později můžete volbu změnit pomocí dialogu\nNastavení > Předvolby > Upozornění"));
    }
}

// Follows a plain start through both of its halves: what run() does at once, and what it leaves to
// the event loop. A second start, with the preview dock switched off, shows that the preference
// decides on the dock.
void TestStartUp::startWithoutTitle()
{
    fresh();
    // Reset to -1 so that the 0 checked below must come from this start and not from an earlier
    // one.
    startUpExitCode = -1;
    vqtest::ModalAnswerer answerer;
    vq::StartUp startUp(line({}));
    vq::MainWindow *window = startUp.run();
    QVERIFY(window);
    QCOMPARE(window, vq::MainWindow::instance());
    QVERIFY(window->isVisible());
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QVERIFY(!window->isFullScreen());
    QCOMPARE(window->currentUserLogin(), QString());
    // Only the student login was shown; rejected, it ended the program.
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().kind, QStringLiteral("dialog"));
    QCOMPARE(startUpExitCode, 0);
    // The start runs once the event loop does; the preview dock follows flag 15.
    QVERIFY(!previewDock());
    // The dock is missing right after run() and present after the loop, so its making is queued.
    // The code 42 says that 300 ms passed without anything ending the loop.
    QCOMPARE(runEventLoop(300), 42);
    QVERIFY(previewDock());
    QVERIFY(previewDock()->pagePreview());

    // This also deletes the dock the first start made; otherwise the check below would find that
    // one.
    fresh({{"showPreviewDock", 0}});
    vq::StartUp second(line({}));
    second.run();
    QCOMPARE(runEventLoop(300), 42);
    QVERIFY(!previewDock());
}

void TestStartUp::loginRunsOverTheShownWindow_data()
{
    QTest::addColumn<QList<QByteArray>>("args");
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("maximised") << QList<QByteArray>{} << false;
    QTest::newRow("-s f") << QList<QByteArray>{"-s", "f"} << true;
}

// Checks the order on the screen: by the time the login asks, the main window must already be up
// in its final mode and the splash gone. That can be seen only while the dialog is open, so the
// answering function takes the readings.
void TestStartUp::loginRunsOverTheShownWindow()
{
    QFETCH(QList<QByteArray>, args);
    QFETCH(bool, fullScreen);
    fresh();
    // The window lives on from the earlier starts of this process.
    vq::MainWindow::instance()->hide();
    // Going through the normal state drops the maximised or full-screen mode of an earlier start,
    // and hiding the window again makes its later visibility the work of this start.
    vq::MainWindow::instance()->showNormal();
    vq::MainWindow::instance()->hide();
    // What the screen held while the student login waited for its answer.
    bool windowShown = false;
    // The starting values of windowShown and splashShown are the failing ones, so the checks below
    // fail if the dialog never appears. They are declared before the answerer, which keeps
    // references to them through its function.
    bool windowFullScreen = false;
    bool splashShown = true;
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([&](QWidget *dialog) {
        vq::MainWindow *window = vq::MainWindow::instance();
        windowShown = window->isVisible();
        windowFullScreen = window->isFullScreen();
        // The flag is cleared and then raised by any visible splash among the top-level widgets,
        // so several of them, or hidden ones, are judged correctly.
        splashShown = false;
        for (QWidget *top : QApplication::topLevelWidgets())
            splashShown = splashShown || (qobject_cast<QSplashScreen *>(top) && top->isVisible());
        // The student login is rejected; a dialog of another type gets -1 instead, so it is not
        // taken for the expected login.
        return qobject_cast<vq::BasicLoginDialog *>(dialog) ? int(QDialog::Rejected) : -1;
    });
    startUpExitCode = -1;
    vq::StartUp startUp(line(args));
    startUp.run();

    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().kind, QStringLiteral("dialog"));
    QVERIFY(windowShown);
    QCOMPARE(windowFullScreen, fullScreen);
    QVERIFY(!splashShown);
    // The cancelled login ends the program with 0.
    QCOMPARE(startUpExitCode, 0);
    // The rest of the start is still queued; running it here keeps it from spilling into the next
    // case.
    QCOMPARE(runEventLoop(100), 42);
}

// The value must be exactly "f": a capital letter or a longer word leaves the window maximised.
// The last row repeats the first, so full screen is also entered after starts that left the shared
// window maximised.
void TestStartUp::screenMode_data()
{
    QTest::addColumn<QList<QByteArray>>("args");
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("-s f") << QList<QByteArray>{"-s", "f"} << true;
    QTest::newRow("-s F") << QList<QByteArray>{"-s", "F"} << false;
    QTest::newRow("-s full") << QList<QByteArray>{"-s", "full"} << false;
    QTest::newRow("none") << QList<QByteArray>{} << false;
    QTest::newRow("-s f again") << QList<QByteArray>{"-s", "f"} << true;
}

void TestStartUp::screenMode()
{
    QFETCH(QList<QByteArray>, args);
    QFETCH(bool, fullScreen);
    fresh();
    vqtest::ModalAnswerer answerer;
    vq::StartUp startUp(line(args));
    vq::MainWindow *window = startUp.run();
    QCOMPARE(window->isFullScreen(), fullScreen);
    // The two states exclude each other: full screen is not maximised as well, and a start without
    // it is.
    QCOMPARE(bool(window->windowState() & Qt::WindowMaximized), !fullScreen);
    if (fullScreen)
        QVERIFY(window->fullScreenAction()->isChecked());
    QCOMPARE(runEventLoop(100), 42);
}

// The desktop row comes twice, around the touch row, so that a flag left over from one start would
// show in the next.
void TestStartUp::rasterWindowsUnlessTouch_data()
{
    QTest::addColumn<int>("tablet");
    QTest::addColumn<bool>("rasterOnly");
    QTest::newRow("desktop interface") << 0 << true;
    QTest::newRow("touch interface") << 1 << false;
    QTest::newRow("desktop interface again") << 0 << true;
}

// The windows of the desktop interface are made for the raster engine
// alone (no OpenGL driver is loaded for them); the touch interface's page
// view may have its OpenGL viewport.
void TestStartUp::rasterWindowsUnlessTouch()
{
    QFETCH(int, tablet);
    QFETCH(bool, rasterOnly);
    // Suppressing the question lets the touch row keep its stored interface without an answer
    // being queued for it.
    fresh({{"tabletOpt", tablet}, {"suppressTabletOptDialog", 1}});
    vqtest::ModalAnswerer answerer;
    vq::StartUp startUp(line({}));
    vq::MainWindow *window = startUp.run();
    const bool shown = window->isVisible();
    const bool forced = QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets);
    // The start is run to its end before anything is checked: nothing of it
    // is left over for the next start.
    QCOMPARE(runEventLoop(100), 42);
    // The attribute holds for the whole application. It is put back before the checks, because a
    // failed check returns at once and would leave it set.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
    QVERIFY(shown);
    QCOMPARE(forced, rasterOnly);
}

// Three kinds of bad title take the same way out: a name that does not exist, an empty file that
// is no database, and a folder. For each the start makes the dock, shows one error box that names
// the title, and ends the loop with 0.
void TestStartUp::titleThatCannotOpenEndsTheProgram()
{
    // A stored touch interface without touch display would ask, but not with a title.
    fresh({{"tabletOpt", 1}});
    QFile notATitle(QStringLiteral("notes.txt"));
    QVERIFY(notATitle.open(QIODevice::WriteOnly));
    notATitle.close();
    for (const QByteArray &title : {QByteArray("missing.vq"), QByteArray("notes.txt"), QByteArray(".")}) {
        vqtest::ModalAnswerer answerer;
        vq::StartUp startUp(line({"-d", title, "-p", "2"}));
        startUp.run();
        QVERIFY(previewDock());   // made before the title opens
        // Nothing is reported yet at this point: the title is opened from the event loop, and that
        // is where the box comes up.
        QVERIFY(answerer.shown().isEmpty());
        // The 0 is a real end of the loop here; had the program only waited on, the guard would
        // have given 42.
        QCOMPARE(runEventLoop(), 0);
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        QVERIFY(answerer.last().text.contains(QString::fromLocal8Bit(title)));
        // Removed so that the check for the dock in the next pass speaks of the next start.
        delete previewDock();
    }
}

// SQLite opens a side file of the title to look for a hot journal: a fifo
// there would block the start for ever. Whatever stands there instead of a
// plain file, the title is refused with the reason and the program ends.
void TestStartUp::sideFileThatIsNoFileRefusesTheTitle_data()
{
    // The suffix says which side file is blocked, the kind what is put there, and the third column
    // the word the message must use for it.
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("fileName");
    const QString plain = QStringLiteral("Fyzika.vq");
    QTest::newRow("fifo journal") << QStringLiteral("-journal") << QStringLiteral("fifo") << QStringLiteral("roura")
                                  << plain;
    QTest::newRow("fifo wal") << QStringLiteral("-wal") << QStringLiteral("fifo") << QStringLiteral("roura") << plain;
    QTest::newRow("fifo shm") << QStringLiteral("-shm") << QStringLiteral("fifo") << QStringLiteral("roura") << plain;
    QTest::newRow("link journal") << QStringLiteral("-journal") << QStringLiteral("link") << QStringLiteral("odkaz")
                                  << plain;
    QTest::newRow("folder wal") << QStringLiteral("-wal") << QStringLiteral("folder") << QStringLiteral("složka")
                                << plain;
    // A name beyond ASCII: the side file is found under the same bytes as
    // the title's own name.
    QTest::newRow("fifo shm beside a Czech name")
        << QStringLiteral("-shm") << QStringLiteral("fifo") << QStringLiteral("roura")
        << QStringLiteral("Čeština a žák.vq");
    QTest::newRow("link journal beside a Czech name")
        << QStringLiteral("-journal") << QStringLiteral("link") << QStringLiteral("odkaz")
        << QStringLiteral("Čeština a žák.vq");
}

void TestStartUp::sideFileThatIsNoFileRefusesTheTitle()
{
    QFETCH(QString, suffix);
    QFETCH(QString, kind);
    QFETCH(QString, named);
    QFETCH(QString, fileName);
    fresh();
    QTemporaryDir box;
    const QString title = box.filePath(fileName);
    {
        // The title is a real one and is closed at the end of this block, before anything is put
        // beside it. The refusal can then come only from the side file.
        vq::FileDocument doc;
        doc.name = QStringLiteral("Fyzika");
        vq::VarnelFile made(title, doc);
        QVERIFY(made.commitChanges());
    }
    const QString side = title + suffix;
    std::unique_ptr<vqtest::FifoWatch> fifo;
    if (kind == QLatin1String("fifo")) {
        // The watch makes the fifo and counts the waits it had to cut short; the count is checked
        // after the start.
        fifo.reset(new vqtest::FifoWatch(side));
        QVERIFY(fifo->made());
    } else if (kind == QLatin1String("link")) {
        // The link leads to an ordinary, readable file, so the refusal is for being a link and not
        // for where it points.
        QFile elsewhere(box.filePath(QStringLiteral("jinde")));
        QVERIFY(elsewhere.open(QIODevice::WriteOnly) && elsewhere.write("jinde") == 5);
        elsewhere.close();
        QVERIFY(QFile::link(elsewhere.fileName(), side));
    } else {
        QVERIFY(QDir().mkpath(side));
    }

    vqtest::ModalAnswerer answerer;
    // The title goes in as the bytes of its file name, the form in which a real command line
    // carries it; this matters for the rows with Czech letters.
    vq::StartUp startUp(line({"-d", QFile::encodeName(title)}));
    startUp.run();
    // The program ends by itself; the guard's 42 would mean it never got
    // past the open.
    QCOMPARE(runEventLoop(), 0);
    // The exit code alone would not tell: an open that waited and was cut short could still end
    // with 0. The count must be zero.
    if (fifo)
        QVERIFY2(fifo->waitsCut() == 0, "the open waited on the fifo beside the title");
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answerer.last().text,
             QStringLiteral("Nepodařilo se otevřít databázi.\nVedle souboru leží \"%1\" a není to obyčejný soubor, "
                            "ale %2. Dokud tam leží, soubor nelze otevřít.")
                 .arg(QDir::toNativeSeparators(side), named));
    // A title opened by an earlier case may still be there; only the refused one must not have
    // become the open title.
    QVERIFY(!vq::openTitle || vq::openTitle->fileName() != title);
    delete previewDock();
}

// With touch stored and no title, the start could ask about the interface and would run the login.
// With a title on the command line it does neither and keeps running, so the answerer must stay
// unused.
void TestStartUp::titleGivenSkipsQuestionAndLogin()
{
    fresh({{"tabletOpt", 1}});
    {
        // A real title: the program checks what it is given before it opens it.
        vq::FileDocument doc;
        doc.name = QStringLiteral("Matematika 1");
        // The title carries its own full-screen preference. Without it the final check could not
        // tell the mode of the start from the one the title asks for.
        vq::VarnelFile made(QStringLiteral("Matematika 1.vq"), doc);
        // The title keeps the full screen the touch interface starts in.
        QVERIFY(made.setPreference(QStringLiteral("fullscreen"), QStringLiteral("1")));
        QVERIFY(made.commitChanges());
    }
    vqtest::ModalAnswerer answerer;
    // A name set beforehand serves as a marker: it is still there at the end if no login replaced
    // it.
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("someone"));
    vq::StartUp startUp(line({"-d", "Matematika 1.vq"}));
    vq::MainWindow *window = startUp.run();
    QCOMPARE(startUp.commandLine().page, QString());
    QCOMPARE(startUp.commandLine().pageSyncId, QString());
    QVERIFY(previewDock());
    // The longer time lets the queued opening of the title finish; 42 then shows that the program
    // accepted the title and did not end.
    QCOMPARE(runEventLoop(1500), 42);
    QVERIFY(answerer.shown().isEmpty());
    // No login ran, and the touch interface stayed on: full screen.
    QCOMPARE(window->currentUserLogin(), QStringLiteral("someone"));
    QVERIFY(vq::prefs.flag(vq::PrefFlag::tabletOpt));
    QVERIFY(window->isFullScreen());
    // The window is shared with the later cases, which should begin without a user.
    window->setCurrentUserLogin(QString());
}

void TestStartUp::touchInterfaceAskedAtStart_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("Yes: back to desktop") << QMessageBox::Yes << false << false;
    QTest::newRow("No: stays touch") << QMessageBox::No << false << true;
    QTest::newRow("No, ticked") << QMessageBox::No << true << true;
}

// Starts twice on the same stored preferences, so the second pass sees what the first answer left.
// No detection hook is set here: the rows count on a machine without a detected touch display.
void TestStartUp::touchInterfaceAskedAtStart()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, tick);
    QFETCH(bool, fullScreen);
    fresh({{"tabletOpt", 1}});
    // No fresh() between the passes: a Yes has stored the desktop interface and a tick the
    // suppression, and either keeps the second start from asking. A plain No stores neither, so it
    // is asked again.
    for (int start = 0; start < 2; ++start) {
        vqtest::ModalAnswerer answerer;
        answerer.push(answer, tick);
        vq::StartUp startUp(line({}));
        vq::MainWindow *window = startUp.run();
        // Asked at every start until ticked, and never after a Yes.
        const bool asked = start == 0 || (!tick && answer == QMessageBox::No);
        // The student login follows the question.
        QCOMPARE(answerer.shown().size(), asked ? (tick ? 3 : 2) : 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("dialog"));
        if (asked)
            QCOMPARE(answerer.shown().first().text, QString::fromUtf8(switchBackText));
        QCOMPARE(window->isFullScreen(), fullScreen);
        QCOMPARE(vq::prompts::isTouchInterface(), fullScreen);
        if (fullScreen) {
            const QScreen *screen = QGuiApplication::primaryScreen();
            // The larger of the two densities decides the tool size, so a screen with unequal
            // densities gets the size for the denser direction.
            const double dpi = qMax(screen->physicalDotsPerInchX(), screen->physicalDotsPerInchY());
            QCOMPARE(vq::prefs.tabletToolsSize, vq::tabletToolsSizeForDpi(dpi));
        }
        QCOMPARE(runEventLoop(100), 42);
    }
}

// An empty language stores no key at all and tests the default. The last row is a value that, put
// into a file name, would lead out of the folder to an existing catalogue; it must load nothing.
void TestStartUp::translators_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("qtLoaded");
    QTest::newRow("default cs_CZ") << QString() << true;
    QTest::newRow("cs") << "cs" << true;
    QTest::newRow("no files for de_DE") << "de_DE" << false;
    QTest::newRow("a path is no language") << "cs/../../../usr/share/qt5/translations/qt_cs" << false;
}

void TestStartUp::translators()
{
    QFETCH(QString, lang);
    QFETCH(bool, qtLoaded);
    fresh(lang.isEmpty() ? QVariantMap() : QVariantMap{{"lang", lang}});
    {
        // The inner block ends the life of the StartUp object, and of its translators with it,
        // before the last check.
        vqtest::ModalAnswerer answerer;
        vq::StartUp startUp(line({}));
        startUp.run();
        QCOMPARE(!startUp.qtTranslator().isEmpty(), qtLoaded);
        QVERIFY(startUp.vqTranslator().isEmpty());
        // translate() returns the source text when no catalogue knows it, so the Czech word proves
        // that the loaded catalogue is installed and not merely read.
        if (qtLoaded)
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Zrušit"));
        QCOMPARE(runEventLoop(100), 42);
    }
    // Gone with the start-up object.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// A proxy is installed only when it is both enabled and has a host; either one missing leaves the
// application without a proxy.
void TestStartUp::applicationProxy_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<bool>("installed");
    QTest::newRow("enabled") << QVariantMap{{"proxyEnabled", 1}, {"proxyHost", "proxy.skola"}, {"proxyPort", 3128}, {"proxyUserID", "u"}} << true;
    QTest::newRow("disabled") << QVariantMap{{"proxyEnabled", 0}, {"proxyHost", "proxy.skola"}} << false;
    QTest::newRow("no host") << QVariantMap{{"proxyEnabled", 1}, {"proxyHost", ""}} << false;
}

void TestStartUp::applicationProxy()
{
    QFETCH(QVariantMap, stored);
    QFETCH(bool, installed);
    fresh(stored);
    vqtest::ModalAnswerer answerer;
    vq::StartUp startUp(line({}));
    startUp.run();
    const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    if (installed) {
        QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
        QCOMPARE(proxy.hostName(), QStringLiteral("proxy.skola"));
        // QCOMPARE wants both sides of the same type, and port() gives a quint16.
        QCOMPARE(proxy.port(), quint16(3128));
        QCOMPARE(proxy.user(), QStringLiteral("u"));
    } else {
        QCOMPARE(proxy.type(), QNetworkProxy::NoProxy);
    }
    QCOMPARE(runEventLoop(100), 42);
}

// The start must create the file when it is missing. One value is also read back through iniValue,
// since a file that merely exists could still lack its content.
void TestStartUp::iniFileWrittenWhenMissing()
{
    QFile::remove(vq::iniFilePath());
    fresh();
    vqtest::ModalAnswerer answerer;
    vq::StartUp startUp(line({}));
    startUp.run();
    QVERIFY(QFile::exists(vq::iniFilePath()));
    QCOMPARE(vq::iniValue(QStringLiteral("npBtnBgCol")), QStringLiteral("#6CB538"));
    QCOMPARE(runEventLoop(100), 42);
}

// The two rows differ in where the writing fails, and the message says which: a missing file
// cannot be created, an empty one cannot be written.
void TestStartUp::iniFileThatCannotBeWrittenEndsTheProgram_data()
{
    QTest::addColumn<bool>("emptyFile");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing") << false << "Nelze vytvořit soubor ../vq.ini";
    QTest::newRow("empty") << true << "Nelze zapsat soubor ../vq.ini";
}

void TestStartUp::iniFileThatCannotBeWrittenEndsTheProgram()
{
    QFETCH(bool, emptyFile);
    QFETCH(QString, text);
    QFile::remove(vq::iniFilePath());
    if (emptyFile) {
        QFile empty(vq::iniFilePath());
        // The file is opened and closed again without writing, which leaves it there with a size
        // of 0.
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    fresh();
    firstExitCode = -1;
    // The start goes on after the recorded exit, and the login it reaches can end the program
    // again with another code. The usual hook would keep that later code, so this one keeps the
    // first.
    vq::MainWindow::setExitProcessHook(&firstExitHook);
    vqtest::ModalAnswerer answerer;
    {
        // The folder of the file takes no new file, so neither the file
        // nor the copy that would replace it can be written.
        vqtest::LockedFolder locked(QStringLiteral(".."));
        // Leaving here skips the line that restores the usual hook; cleanup() does it then.
        if (!locked.isLocked())
            QSKIP("the folder could not be locked here");
        vq::StartUp startUp(line({}));
        startUp.run();
    }
    // The folder is unlocked by now, since the block has ended, and the file can be removed again
    // at the end of the case.
    vq::MainWindow::setExitProcessHook(&startUpExitHook);
    QCOMPARE(firstExitCode, 4);
    QVERIFY(!answerer.shown().isEmpty());
    QCOMPARE(answerer.shown().first().kind, QStringLiteral("critical"));
    QCOMPARE(answerer.shown().first().title, QStringLiteral("Chyba"));
    QCOMPARE(answerer.shown().first().text, text);
    // Holds for both rows: QFileInfo gives size 0 for a missing file too, so nothing was written
    // either way.
    QCOMPARE(QFileInfo(vq::iniFilePath()).size(), 0);
    QCOMPARE(runEventLoop(100), 42);
    QFile::remove(vq::iniFilePath());
}

void TestStartUp::tabletModeChangedQuits_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The box says that the program ends now.
    QTest::newRow("to touch") << true << "Optimalizace pro tablet"
                              << "Byla zapnuta optimalizace pro tablet.\nPro provedení změny je třeba aplikaci restartovat."
                                 "\nAplikace se nyní ukončí, spusťte ji prosím znovu.";
    QTest::newRow("to desktop") << false << "Optimalizace pro desktop"
                                << "Byla zapnuta optimalizace pro desktop.\nPro provedení změny je třeba aplikaci "
                                   "restartovat.\nAplikace se nyní ukončí, spusťte ji prosím znovu.";
}

// Calls the slot directly, with the new mode already stored, and checks that the box names that
// mode and that the program then leaves by itself.
void TestStartUp::tabletModeChangedQuits()
{
    QFETCH(bool, tablet);
    QFETCH(QString, title);
    QFETCH(QString, text);
    fresh({{"tabletOpt", tablet ? 1 : 0}});
    // The page tab stores the thumbnails it makes in a title an earlier case
    // left open; saved here, they add no question to the quit.
    if (vq::openTitle && vq::openTitle->isModified() == -1)
        QVERIFY(vq::openTitle->commitChanges());
    vqtest::ModalAnswerer answerer;
    vq::MainWindow::instance()->tabletModeChanged();
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().kind, QStringLiteral("information"));
    QCOMPARE(answerer.last().title, title);
    QCOMPARE(answerer.last().text, text);
    // Leaving is queued: it happens in the event loop.
    QCOMPARE(runEventLoop(), 0);
}

// Each case gets a button of its own, because setting one up changes its visibility and its
// action. In the desktop interface a button stays hidden unless forced; in the touch interface it
// shows without that.
void TestStartUp::floatKeybButton()
{
    vq::MainWindow *window = vq::MainWindow::instance();
    fresh();
    QWidget dialog;
    auto *plain = new QToolButton(&dialog);
    auto *forced = new QToolButton(&dialog);
    auto *touch = new QToolButton(&dialog);
    auto *dialogButton = new QToolButton(&dialog);
    dialog.show();
    window->setupFloatKeybButton(plain, false);
    window->setupFloatKeybButton(forced, true);
    // isHidden() tells whether the button itself was hidden, whatever the state of the window
    // around it, which makes it a firmer test than isVisible().
    QVERIFY(plain->isHidden());
    QVERIFY(!forced->isHidden());
    QCOMPARE(forced->defaultAction(), window->floatKeybAction());
    QCOMPARE(forced->iconSize(), QSize(40, 40));

    // The same window now sees the touch interface: the decision is taken when a button is set up,
    // so a new button is needed to see it.
    fresh({{"tabletOpt", 1}});
    window->setupFloatKeybButton(touch, false);
    QVERIFY(!touch->isHidden());
    QCOMPARE(touch->defaultAction(), window->floatKeybAction());
    // Dialogs without the window's header get the same action.
    vq::floatkeyboard::setupButton(dialogButton, false);
    QVERIFY(!dialogButton->isHidden());
    QCOMPARE(dialogButton->defaultAction(), window->floatKeybAction());
}

// A picture missing from the built-in files gives a null pixmap without an error; the least size
// also catches a wrong, tiny one.
void TestStartUp::splashImage()
{
    const QPixmap splash(QStringLiteral(":/general/resources/images/varnel.png"));
    QVERIFY(!splash.isNull());
    QVERIFY(splash.width() >= 200 && splash.height() >= 100);
}

void TestStartUp::realProgramStarts()
{
    // The program itself, in this sandbox: it starts, writes the missing INI
    // file and waits in its event loop until it is ended.
    const QString program = qEnvironmentVariable("FOLVEX_BUILD_DIR") + QStringLiteral("/src/folvex");
    QVERIFY2(QFile::exists(program), qPrintable(program));
    // Earlier cases of this process have written the file; removed here, its return proves that
    // the launched program got that far.
    QFile::remove(vq::iniFilePath());
    fresh();   // no touch interface, so no question waits for an answer
    // What a run killed in the middle of a download left in the temporary
    // folder, and a file of somebody else's beside it.
    const qint64 ended = vqtest::endedProcessId();
    QVERIFY(ended > 0);
    // The leftover's name carries the number of a process that has ended: for process 4242 it is
    // VQ4242_31415926. The second name only adds ".part", which must be enough for the start to
    // leave it alone.
    const QString partial = QDir(QDir::tempPath()).filePath(QStringLiteral("VQ%1_31415926").arg(ended));
    const QString foreign = QDir(QDir::tempPath()).filePath(QStringLiteral("VQ%1_31415926.part").arg(ended));
    for (const QString &path : {partial, foreign}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(1024 * 1024, 'd')) == 1024 * 1024);
    }
    QProcess process;
    // The program's error output goes straight to that of the test, so its messages can be read
    // beside a failure.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, {QStringLiteral("-s"), QStringLiteral("f"), QStringLiteral("-r"), QStringLiteral("key")});
    // When a check below fails and returns early, the destructor of QProcess kills the program, so
    // none is left running.
    QVERIFY(process.waitForStarted(vqtest::waitMs));
    VQ_WAIT_VERIFY(QFile::exists(vq::iniFilePath()),
                   QStringLiteral("no %1; the program %2")
                       .arg(vq::iniFilePath(), process.state() == QProcess::Running ? QStringLiteral("runs")
                                                                                    : QStringLiteral("ended")));
    // The start removed the leftover; the other file stays.
    VQ_WAIT_VERIFY(!QFile::exists(partial), QStringLiteral("%1 still there").arg(partial));
    // Checked after the leftover has gone, when the clean-up has already run; earlier, the file
    // could be there simply because nothing had looked yet.
    QVERIFY(QFile::exists(foreign));
    QFile::remove(foreign);
    // Waiting is expected to fail: the program must still be in its event loop after another half
    // second.
    QVERIFY(!process.waitForFinished(500));
    QCOMPARE(process.state(), QProcess::Running);
    // terminate() asks the program to end rather than killing it, and the wait below requires that
    // it does so within the deadline.
    process.terminate();
    QVERIFY(process.waitForFinished(vqtest::waitMs));
}

// The cases show real windows and dialogs, so this main creates a full QApplication. The class is
// declared in this source file, which is why its moc output is included after it.
QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
