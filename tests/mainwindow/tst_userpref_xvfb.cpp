// The user preference string at start-up on a real X display: the real
// program in the touch interface adds the floating-keyboard button once and
// keeps the string's form; the main window checks exactly the view actions
// that the string turns on.
#include "WaitUntil.h"
#include "XdoSearch.h"
#include "RunWithTimeout.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>
#include <QtTest>

#include <memory>

namespace {

const int startWaitMs = 120000;
const QString startPref = QStringLiteral("qpCalc#acShowStatusBar=1#acUseShade=");

// The settings file as another process left it on disk.
QString storedPrefOnDisk()
{
    QSettings store(QStringLiteral("Quorvel"), QStringLiteral("Folvex"));
    store.sync();
    return store.value(QStringLiteral("userpref")).toString();
}

void writeSettings(const QString &userpref, bool touch)
{
    QSettings store(QStringLiteral("Quorvel"), QStringLiteral("Folvex"));
    store.setValue(QStringLiteral("userpref"), userpref);
    store.setValue(QStringLiteral("tabletOpt"), touch ? 1 : 0);
    // No question about the touch display at start.
    store.setValue(QStringLiteral("suppressTabletOptDialog"), 1);
    store.sync();
}

} // namespace

class TestUserPrefXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void touchStartAddsKeyboardButtonOnce();
    void viewActionsFollowString_data();
    void viewActionsFollowString();

private:
    // Starts the real program and waits until its first window is up;
    // returns that window's id, or empty.
    QString startProgram();
    void stopProgram();

    std::unique_ptr<QProcess> program;
    QString lastError;
};

void TestUserPrefXvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
}

void TestUserPrefXvfb::cleanup()
{
    stopProgram();
}

void TestUserPrefXvfb::stopProgram()
{
    if (program && program->state() != QProcess::NotRunning) {
        program->kill();
        program->waitForFinished(10000);
    }
    program.reset();
}

QString TestUserPrefXvfb::startProgram()
{
    program.reset(new QProcess);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    // The sandbox's work folder and settings: "../vq.ini" is the sandbox's own.
    program->setWorkingDirectory(QDir::currentPath());
    program->start(QStringLiteral(FOLVEX_PROGRAM), QStringList());
    if (!program->waitForStarted(10000))
        return QString();
    // Asked again until the window is there: a search that meets a window
    // going away stops on the X error instead of finding nothing.
    const QStringList criteria{QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                               QString::number(program->processId())};
    QStringList ids;
    vqtest::waitUntil([&]() {
        QString problem;
        if (!vqtest::xdoSearch(criteria, &ids, &problem))
            lastError = problem;
        return !ids.isEmpty();
    }, startWaitMs);
    if (ids.isEmpty() && lastError.isEmpty())
        lastError = QStringLiteral("no visible window of the program");
    return ids.value(0);
}

void TestUserPrefXvfb::touchStartAddsKeyboardButtonOnce()
{
    const QString expected = startPref + QStringLiteral("#qpFloatKeyb");
    for (int run = 1; run <= 2; ++run) {
        writeSettings(run == 1 ? startPref : expected, true);
        const QString window = startProgram();
        QVERIFY2(!window.isEmpty(), qPrintable(QStringLiteral("run %1: no window: %2").arg(run).arg(lastError)));
        // The window is built before its first window shows; the settings
        // reach the disk from the program's event loop.
        QString seen;
        vqtest::waitUntil([&]() { return (seen = storedPrefOnDisk()) == expected; }, startWaitMs);
        QCOMPARE(seen, expected);
        QVERIFY(!seen.startsWith(QLatin1Char('#')) && !seen.endsWith(QLatin1Char('#')));
        QCOMPARE(seen.count(QStringLiteral("qpFloatKeyb")), 1);
        stopProgram();
    }
}

void TestUserPrefXvfb::viewActionsFollowString_data()
{
    QTest::addColumn<QString>("userpref");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("start string") << startPref << QStringList{QStringLiteral("actionShowStatusBar")};
    QTest::newRow("all four") << "acShowOverstrike=1#acUseShade=1#acShowGuideLines=1#acShowStatusBar=1"
                              << QStringList{QStringLiteral("actionShowOverstrike"), QStringLiteral("actionUseShade"),
                                             QStringLiteral("actionShowGuideLines"),
                                             QStringLiteral("actionShowStatusBar")};
    QTest::newRow("bare, zero and empty") << "acShowOverstrike#acUseShade=0#acShowGuideLines=" << QStringList();
    QTest::newRow("nothing") << "" << QStringList();
    QTest::newRow("guide lines") << "#acShowGuideLines=1#" << QStringList{QStringLiteral("actionShowGuideLines")};
}

// The main window of this process on the display, built over the settings
// the string was written to; each row reads the string as a new start does.
void TestUserPrefXvfb::viewActionsFollowString()
{
    QFETCH(QString, userpref);
    QFETCH(QStringList, checked);
    vq::VarnelSettings *store = vq::settingsStore();
    store->setValue(QStringLiteral("userpref"), userpref);
    store->sync();
    static bool built = false;
    vq::MainWindow *window = vq::MainWindow::instance();
    if (built)
        window->syncActionsFromPrefs();
    built = true;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, startWaitMs));
    for (const char *name : {"actionShowOverstrike", "actionUseShade", "actionShowGuideLines", "actionShowStatusBar"})
        QVERIFY2(window->formAction(name)->isChecked() == checked.contains(QLatin1String(name)), name);
    // Reading changes nothing; outside the touch interface no button is added.
    QCOMPARE(store->value(QStringLiteral("userpref")).toString(), userpref);
}

QTEST_MAIN(TestUserPrefXvfb)
#include "tst_userpref_xvfb.moc"
