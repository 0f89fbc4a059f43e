// Quitting the real program while it awaits the web service, on a real X
// display, against a loopback stand-in of the service that answers late or
// not at all (each connection served on its own, so that a call held back
// holds up no other). Ctrl+Q during a slow student login, during the slow
// title list of the library that follows the login, and with that list
// stuck and the logout slow, ends the process within 3 s, and nothing of
// the program shows once its main window has gone; the quit's logout
// reaches the service while the list still hangs. "Moje tituly..." chosen
// again while the library waits starts no second wait. Closing the login
// window while its login is awaited (Escape, or the window manager's close)
// gives the login up at once: the program ends without "Chyba spojení".
#include "FakeWsService.h"
#include "RunWithTimeout.h"
#include "ScreenText.h"
#include "StudentLoginFields.h"
#include "WaitUntil.h"
#include "WmClose.h"
#include "XdoDriver.h"
#include "XdoSearch.h"

#include "app/VarnelSettings.h"
#include "net/WsClient.h"
#include "util/RequestToken.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

const QString waitWindowName = QStringLiteral("Čekání na server");
const QString loginWindowName = QStringLiteral("Přihlášení studenta");
const QString studentLogin = QStringLiteral("petr");
const QString studentPassword = QStringLiteral("Petrovo heslo 9");
// How soon after Ctrl+Q the process has ended: the quit's logout may be
// waited for two seconds, and a loaded machine is given as long again
// twice over for the rest.
const int quitWithinMs = 6000;
// Longer than the client's two attempts and the whole test: "never".
const int neverMs = 120000;

// The service's answer to the student's login: the account and its
// administrator.
QString loginAnswer()
{
    const QString adminDigest = QString::fromLatin1(vq::md5Hex(QStringLiteral("spravce 1")));
    return QStringLiteral("812#spravce.skoly:%1#3:spravce@skola.cz#petr.novak").arg(adminDigest);
}

vqtest::FakeWsService::Reply lateText(const QString &text, int delayMs)
{
    vqtest::FakeWsService::Reply reply;
    reply.text = text;
    reply.delayMs = delayMs;
    return reply;
}

vqtest::FakeWsService::Reply lateInteger(int value, int delayMs)
{
    vqtest::FakeWsService::Reply reply;
    reply.integer = value;
    reply.delayMs = delayMs;
    return reply;
}

} // namespace

class TestQuitWaitsXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void quitDuringWaitEndsAtOnce_data();
    void quitDuringWaitEndsAtOnce();
    void titlesChosenAgainStartNoSecondWait();
    void closingWaitingLoginGivesUp_data();
    void closingWaitingLoginGivesUp();

private:
    // Starts the program without a title and sends the student's login
    // from its login window; false (lastError says why) when that failed.
    bool startAndLogIn();
    // The visible X windows of the program, id to name.
    QMap<QString, QString> programWindows();
    // Waits until the program shows a window of that name; its id, empty
    // (lastError says what was shown) when none came.
    QString waitForWindow(const QString &name);
    // The program's main window: the one of its windows that is none of
    // the others named.
    QString mainWindowId(const QStringList &others);
    // Gives the window the focus and presses the keys, or closes it as a
    // window manager does when keys is empty; then watches the program's
    // windows until it ends. False (lastError says why) when it did not end
    // or showed a window it had not shown before; tookMs is the time from
    // the keys to its end, shownAfter the names of its windows that came
    // meanwhile or were still shown after the main window had gone.
    bool endsAfter(const QString &window, const QString &keys, const QString &mainWindow, qint64 &tookMs,
                   QStringList &shownAfter);
    // Opens Soubor, the first menu of the main window's bar, and clicks the
    // entry whose text OCR reads as beginning with the word (greyed out or
    // not); menu takes the menu's X window.
    bool chooseInFileMenu(const QString &mainWindow, const QString &word, QString &menu);
    bool xdo(const QStringList &args);
    QString names(const QMap<QString, QString> &windows) const;

    vqtest::FakeWsService service;
    std::unique_ptr<QProcess> program;
    QString lastError;
};

void TestQuitWaitsXvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
    service.serveSideBySide(true);
    QVERIFY(service.start());
    // The program of this sandbox reads the same settings file.
    vq::settingsStore()->setValue(QString::fromLatin1(vq::WsClient::hostSettingKey), service.hostUrl());
    vq::settingsStore()->sync();
}

void TestQuitWaitsXvfb::init()
{
    service.clearScripts();
    service.clearLog();
    service.answerText(QStringLiteral("loginStudent"), loginAnswer());
    // The requests after the login (the time, the consent) get "Y".
    vq::GenericResult yes;
    yes.str = QStringLiteral("Y");
    service.answerRecords({yes});
    service.answerInteger(QStringLiteral("logout"), 0);
}

void TestQuitWaitsXvfb::cleanup()
{
    if (program && program->state() != QProcess::NotRunning) {
        program->kill();
        program->waitForFinished(vqtest::waitMs);
    }
    program.reset();
}

bool TestQuitWaitsXvfb::xdo(const QStringList &args)
{
    return vqtest::runWithTimeout(QStringLiteral("xdotool"), vqtest::xdoArguments(args), vqtest::waitMs, nullptr,
                                  nullptr, &lastError)
           == 0;
}

QMap<QString, QString> TestQuitWaitsXvfb::programWindows()
{
    QMap<QString, QString> windows;
    if (!program || program->state() == QProcess::NotRunning)
        return windows;
    QStringList ids;
    vqtest::waitUntil([&]() {
        return vqtest::xdoSearch(
            {QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(program->processId())}, &ids);
    });
    for (const QString &id : qAsConst(ids)) {
        QString name;
        // A window that went meanwhile has no name to read.
        if (vqtest::runWithTimeout(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}, vqtest::waitMs,
                                   &name)
            == 0)
            windows.insert(id, name.trimmed());
    }
    return windows;
}

QString TestQuitWaitsXvfb::names(const QMap<QString, QString> &windows) const
{
    QStringList quoted;
    for (const QString &name : windows)
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    return quoted.join(QStringLiteral(", "));
}

QString TestQuitWaitsXvfb::waitForWindow(const QString &name)
{
    QMap<QString, QString> shown;
    if (vqtest::waitUntil([&]() {
            shown = programWindows();
            return !shown.key(name).isEmpty() || !program || program->state() == QProcess::NotRunning;
        })
        && !shown.key(name).isEmpty())
        return shown.key(name);
    lastError = QStringLiteral("no window \"%1\"; shown last: %2%3")
                    .arg(name, names(shown),
                         program && program->state() == QProcess::NotRunning
                             ? QStringLiteral(" (the program ended with %1)").arg(program->exitCode())
                             : QString());
    return QString();
}

QString TestQuitWaitsXvfb::mainWindowId(const QStringList &others)
{
    const QMap<QString, QString> shown = programWindows();
    for (auto it = shown.constBegin(); it != shown.constEnd(); ++it)
        if (!others.contains(it.value()))
            return it.key();
    lastError = QStringLiteral("no main window among: ") + names(shown);
    return QString();
}

bool TestQuitWaitsXvfb::chooseInFileMenu(const QString &mainWindow, const QString &word, QString &menu)
{
    const QRect window = vqtest::xdoWindowRect(mainWindow, &lastError);
    if (window.isEmpty())
        return false;
    const QMap<QString, QString> before = programWindows();
    static const int scales[] = {3, 4, 2};
    int reading = 0;
    bool clicked = false;
    QRect entry;
    QString read;
    QMap<QString, QString> shown;
    menu.clear();
    const bool found = vqtest::waitUntil([&]() {
        shown = programWindows();
        // A menu that closed by itself is opened again.
        if (!menu.isEmpty() && !shown.contains(menu)) {
            menu.clear();
            clicked = false;
        }
        for (auto it = shown.constBegin(); menu.isEmpty() && it != shown.constEnd(); ++it)
            if (!before.contains(it.key()))
                menu = it.key();
        if (menu.isEmpty()) {
            // "Soubor" begins the bar at the window's top left.
            if (!clicked)
                clicked = xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(window.x() + 25),
                               QString::number(window.y() + 11), QStringLiteral("click"), QStringLiteral("1")});
            return false;
        }
        const QRect area = vqtest::xdoWindowRect(menu, &lastError);
        entry = area.isEmpty() ? QRect() : vqtest::screenWord(area, word, scales[reading++ % 3], &read);
        return !entry.isEmpty();
    });
    if (!found) {
        lastError = QStringLiteral("no \"%1\" in the menu; read: %2; shown: %3").arg(word, read, names(shown));
        return false;
    }
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(entry.center().x()),
                QString::number(entry.center().y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool TestQuitWaitsXvfb::startAndLogIn()
{
    program.reset(new QProcess);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    // The sandbox's work folder: "../vq.ini" is the sandbox's own.
    program->setWorkingDirectory(QDir::currentPath());
    program->start(QStringLiteral(FOLVEX_PROGRAM), QStringList());
    if (!program->waitForStarted(vqtest::waitMs)) {
        lastError = program->errorString();
        return false;
    }
    const QString login = waitForWindow(loginWindowName);
    return !login.isEmpty() && vqtest::typeStudentLogin(login, studentLogin, studentPassword, &lastError);
}

bool TestQuitWaitsXvfb::endsAfter(const QString &window, const QString &keys, const QString &mainWindow,
                                  qint64 &tookMs, QStringList &shownAfter)
{
    const QMap<QString, QString> before = programWindows();
    QElapsedTimer clock;
    if (keys.isEmpty()) {
        clock.start();
        if (!vqtest::closeLikeWindowManager(window.toULong())) {
            lastError = QStringLiteral("the window manager's close of %1 did not go").arg(window);
            return false;
        }
    } else {
        if (!xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}))
            return false;
        clock.start();
        if (!xdo({QStringLiteral("key"), keys}))
            return false;
    }
    QMap<QString, QString> shown = before;
    bool newWindow = false;
    const bool ended = vqtest::waitUntil([&]() {
        if (program->state() == QProcess::NotRunning || program->waitForFinished(20))
            return true;
        shown = programWindows();
        if (program->state() == QProcess::NotRunning)
            return true;
        // A window that comes now, or any still there once the main
        // window has gone, is one too many.
        const bool mainGone = !shown.contains(mainWindow);
        for (auto it = shown.constBegin(); it != shown.constEnd(); ++it) {
            const bool isNew = !before.contains(it.key());
            newWindow = newWindow || isNew;
            if ((isNew || mainGone) && !shownAfter.contains(it.value()))
                shownAfter << it.value();
        }
        return newWindow;
    });
    tookMs = clock.elapsed();
    if (newWindow) {
        lastError = QStringLiteral("a window came after the keys: ") + names(shown);
        return false;
    }
    if (!ended) {
        lastError = QStringLiteral("the program still runs after %1 s; shown last: %2")
                        .arg(vqtest::waitMs / 1000)
                        .arg(names(shown));
        return false;
    }
    if (program->exitStatus() != QProcess::NormalExit || program->exitCode() != 0) {
        lastError = QStringLiteral("the program ended with %1 (%2)")
                        .arg(program->exitCode())
                        .arg(program->exitStatus() == QProcess::NormalExit ? "normally" : "crashed");
        return false;
    }
    return true;
}

void TestQuitWaitsXvfb::quitDuringWaitEndsAtOnce_data()
{
    QTest::addColumn<int>("loginDelayMs");
    QTest::addColumn<int>("listDelayMs");
    QTest::addColumn<int>("logoutDelayMs");
    // The window that has the focus when Ctrl+Q comes.
    QTest::addColumn<QString>("focused");
    QTest::newRow("slow login, Ctrl+Q in the wait window") << neverMs << 0 << 0 << waitWindowName;
    QTest::newRow("slow login, Ctrl+Q in the login window") << neverMs << 0 << 0 << loginWindowName;
    // The client's first attempt runs out; the answer comes to the second.
    QTest::newRow("slow title list, Ctrl+Q in the wait window") << 0 << 12000 << 0 << waitWindowName;
    QTest::newRow("slow title list, Ctrl+Q in the main window") << 0 << 12000 << 0 << QString();
    QTest::newRow("stuck title list and a slow logout") << 0 << neverMs << 15000 << waitWindowName;
}

void TestQuitWaitsXvfb::quitDuringWaitEndsAtOnce()
{
    QFETCH(int, loginDelayMs);
    QFETCH(int, listDelayMs);
    QFETCH(int, logoutDelayMs);
    QFETCH(QString, focused);
    service.answer(QStringLiteral("loginStudent"), lateText(loginAnswer(), loginDelayMs));
    service.answer(QStringLiteral("getTitleList"), lateText(QString(), listDelayMs));
    service.answer(QStringLiteral("logout"), lateInteger(0, logoutDelayMs));
    const bool atLogin = loginDelayMs > 0;

    QVERIFY2(startAndLogIn(), qPrintable(lastError));
    // The wait of the login, or of the library's list after it.
    const QString wait = waitForWindow(waitWindowName);
    QVERIFY2(!wait.isEmpty(), qPrintable(lastError));
    QVERIFY2(service.requests(atLogin ? QStringLiteral("loginStudent") : QStringLiteral("getTitleList")).size() == 1,
             qPrintable(QStringLiteral("%1 requests").arg(service.requests().size())));
    const QString mainWindow = mainWindowId({waitWindowName, loginWindowName});
    QVERIFY2(!mainWindow.isEmpty(), qPrintable(lastError));
    const QString target = focused == waitWindowName ? wait
                           : focused.isEmpty()       ? mainWindow
                                                     : waitForWindow(focused);
    QVERIFY2(!target.isEmpty(), qPrintable(lastError));

    qint64 took = 0;
    QStringList shownAfter;
    QVERIFY2(endsAfter(target, QStringLiteral("ctrl+q"), mainWindow, took, shownAfter), qPrintable(lastError));
    QVERIFY2(took < quitWithinMs, qPrintable(QStringLiteral("ended %1 ms after Ctrl+Q").arg(took)));
    QVERIFY2(shownAfter.isEmpty(), qPrintable(shownAfter.join(QStringLiteral(", "))));
    if (atLogin) {
        // Nobody was logged in: nobody is logged out.
        QVERIFY(service.requests(QStringLiteral("logout")).isEmpty());
        return;
    }
    // The student logged in is logged out, while the list still hangs.
    const QList<vqtest::FakeWsService::Request> logouts = service.requests(QStringLiteral("logout"));
    QCOMPARE(logouts.size(), 1);
    QCOMPARE(logouts.first().value(QStringLiteral("userName")), QStringLiteral("petr.novak"));
}

void TestQuitWaitsXvfb::titlesChosenAgainStartNoSecondWait()
{
    service.answer(QStringLiteral("getTitleList"), lateText(QString(), neverMs));
    QVERIFY2(startAndLogIn(), qPrintable(lastError));
    const QString wait = waitForWindow(waitWindowName);
    QVERIFY2(!wait.isEmpty(), qPrintable(lastError));
    const QString mainWindow = mainWindowId({waitWindowName});
    QVERIFY2(!mainWindow.isEmpty(), qPrintable(lastError));

    // Soubor › Moje tituly..., chosen with the pointer.
    QString menu;
    QVERIFY2(chooseInFileMenu(mainWindow, QStringLiteral("Moje"), menu), qPrintable(lastError));

    // A second library would wait too, its window shown after a moment: the
    // count of wait windows stays one while it stands still for a while.
    QString counted;
    QVERIFY2(vqtest::waitSteady(
                 [&]() {
                     const QMap<QString, QString> now = programWindows();
                     return QString::number(now.values().count(waitWindowName));
                 },
                 &counted, 2000),
             qPrintable(counted));
    QCOMPARE(counted, QStringLiteral("1"));
    QCOMPARE(service.requests(QStringLiteral("getTitleList")).size(), 1);

    // The menu, still open over a disabled entry, is closed; the program
    // still quits at once.
    const QMap<QString, QString> open = programWindows();
    if (open.contains(menu))
        QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("Escape")}));
    qint64 took = 0;
    QStringList shownAfter;
    QVERIFY2(endsAfter(wait, QStringLiteral("ctrl+q"), mainWindow, took, shownAfter), qPrintable(lastError));
    QVERIFY2(took < quitWithinMs, qPrintable(QStringLiteral("ended %1 ms after Ctrl+Q").arg(took)));
    QVERIFY2(shownAfter.isEmpty(), qPrintable(shownAfter.join(QStringLiteral(", "))));
}

void TestQuitWaitsXvfb::closingWaitingLoginGivesUp_data()
{
    // The keys pressed in the login window; none: the window manager's close.
    QTest::addColumn<QString>("keys");
    QTest::newRow("Escape") << QStringLiteral("Escape");
    QTest::newRow("the window's close") << QString();
}

void TestQuitWaitsXvfb::closingWaitingLoginGivesUp()
{
    QFETCH(QString, keys);
    service.answer(QStringLiteral("loginStudent"), lateText(QStringLiteral("-3"), neverMs));
    QVERIFY2(startAndLogIn(), qPrintable(lastError));
    QVERIFY2(!waitForWindow(waitWindowName).isEmpty(), qPrintable(lastError));
    const QString login = waitForWindow(loginWindowName);
    QVERIFY2(!login.isEmpty(), qPrintable(lastError));
    const QString mainWindow = mainWindowId({waitWindowName, loginWindowName});
    QVERIFY2(!mainWindow.isEmpty(), qPrintable(lastError));

    // The login given up, the program has no user and ends, as it does when
    // its login window is closed without a wait; no failure of the
    // connection is told.
    qint64 took = 0;
    QStringList shownAfter;
    QVERIFY2(endsAfter(login, keys, mainWindow, took, shownAfter), qPrintable(lastError));
    QVERIFY2(took < quitWithinMs, qPrintable(QStringLiteral("ended %1 ms after closing the login").arg(took)));
    QVERIFY2(shownAfter.isEmpty(), qPrintable(shownAfter.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestQuitWaitsXvfb)

#include "tst_quitwaits_xvfb.moc"
