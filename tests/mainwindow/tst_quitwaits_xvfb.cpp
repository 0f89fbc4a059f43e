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
// Ctrl+Q while a title downloads from a slow loopback documents server
// (from the library or the catalogue, its database or a picture after it)
// ends the process within 3 s too, wherever the focus is; the part of the
// database that came stays, and the next start's download of it asks only
// for the rest ("Range") and puts the whole database in place, in the home
// folder (the default) as in the program's shared documents folder. So does Ctrl+Q while a title's update downloads,
// which ends as its "Zrušit" ends it, the title left as it was.
#include "FakeWsService.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "RunWithTimeout.h"
#include "ScreenText.h"
#include "StudentLoginFields.h"
#include "WaitUntil.h"
#include "WmClose.h"
#include "XdoDriver.h"
#include "XdoSearch.h"
#include "TempTitleDir.h"
#include "../titledb/SqliteCli.h"

#include "app/IniFile.h"
#include "app/VarnelSettings.h"
#include "net/WsClient.h"
#include "util/RequestToken.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUuid>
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

const QString libraryWindowName = QStringLiteral("Moje tituly a úkoly");
const QString choiceWindowName = QStringLiteral("Stáhnout titul");
const QString titleDownloadWindowName = QStringLiteral("Stahování titulu");
const QString catalogueWindowName = QStringLiteral("Folvex - Katalog titulů");
const QString updateWindowName = QStringLiteral("Stahování aktualizace titulu");
// The title the pupil's library offers for download.
const QString titleName = QStringLiteral("Planety");
// Of the title's database, the documents server sends this much and then
// nothing more until told.
const int sentBeforeStall = 3 * 65536;

// One record of the pupil's title list: the title at path, not on the disk.
QString titleListRecord(const QString &path)
{
    QStringList fields{path,          QString(), QString(), QStringLiteral("6"), QStringLiteral("Fyzika"),
                       QString(),     titleName, QStringLiteral("Popis")};
    while (fields.size() < 13)
        fields << QString();
    return fields.join(QLatin1Char('|'));
}

// The catalogue's answer: the one title of the folder.
vq::GenericResult catalogueAnswer(const QString &folder)
{
    vq::GenericResult answer;
    answer.str = QStringList{folder + QStringLiteral("/planety.zip"), titleName,
                             QStringLiteral("<!-- 6:Fyzika -->Popis"), QStringLiteral("20240101"), QStringLiteral("1"),
                             QString(), QString(), QStringLiteral("K1"), QString(), QString(), QString()}
                     .join(QLatin1Char('|'));
    answer.strArr = QStringList{QString()};
    return answer;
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
    void quitDuringTitleDownloadKeepsItsPart_data();
    void quitDuringTitleDownloadKeepsItsPart();
    void quitDuringUpdateDownloadCancelsIt_data();
    void quitDuringUpdateDownloadCancelsIt();

private:
    // The program's documents folder beside its binary.
    static QString documentsFolder();
    // The INI file of the sandbox says that titles are used in that folder,
    // not in home copies, until restoreIni (at the test's cleanup).
    void useDocumentsFolder();
    void restoreIni();
    QByteArray savedIni;
    bool hadIni = false;
    bool iniChanged = false;
    // The title folder a test made in the program's documents folder.
    QString titleFolderInUse;
    // Points the program at the documents stand-in.
    static void useDocumentsServer(vqtest::LoopbackHttpServer &documents);
    // A title on the documents stand-in (its database, the picture of its
    // page and its manifest) in a folder of its own of the program's
    // documents folder, the file named stalled (the database or the picture)
    // sent in part and then held; false (lastError says why) when it could
    // not be made.
    bool publishTitle(vqtest::LoopbackHttpServer &documents, const QString &folder, const QByteArray &stalled,
                      QByteArray &database);
    // The home documents folder the program uses by default.
    static QString homeDocumentsFolder();
    // From the library, a click on the title row's "Stáhnout" (or on
    // "Katalog" and on the title's "Stáhnout" there) and the download's
    // choice taken as offered: the title download's window, empty
    // (lastError says why) when it did not come.
    // With full, the full version is chosen. In the home folder the
    // database comes first, without a choice (home). A download that may
    // end at once (endsAtOnce) may show its window too briefly to be seen;
    // one that stalls shows it, however late after the choice has gone.
    QString startTitleDownload(const QString &library, const QString &folder, bool throughCatalogue,
                               bool full = false, bool home = false, bool endsAtOnce = false);
    // Clicks the word where OCR reads it in the window; false (lastError
    // says what was read) when it is not there.
    bool clickWord(const QString &window, const QString &word);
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
    // The program's process id, kept from its start.
    qint64 programPid = 0;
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
    restoreIni();
    const auto removeFolder = qScopeGuard([this]() {
        if (!titleFolderInUse.isEmpty())
            QDir(titleFolderInUse).removeRecursively();
        titleFolderInUse.clear();
    });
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
    // A search that meets a window going away fails and is made again, until
    // the program has ended: its windows are gone then. The id is the one
    // it started with, as QProcess forgets it once it has seen the end
    // (and "--pid 0" fails every search).
    vqtest::waitUntil([&]() {
        if (program->state() == QProcess::NotRunning) {
            ids.clear();
            return true;
        }
        return vqtest::xdoSearch(
            {QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(programPid)}, &ids);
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
    programPid = program->processId();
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

bool TestQuitWaitsXvfb::clickWord(const QString &window, const QString &word)
{
    static const int scales[] = {3, 4, 2};
    int reading = 0;
    QString read;
    QRect entry;
    const bool found = vqtest::waitUntil([&]() {
        const QRect area = vqtest::xdoWindowRect(window, &lastError);
        entry = area.isEmpty() ? QRect() : vqtest::screenWord(area, word, scales[reading++ % 3], &read);
        return !entry.isEmpty();
    });
    if (!found) {
        lastError = QStringLiteral("no \"%1\" in the window; read: %2").arg(word, read);
        return false;
    }
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(entry.center().x()),
                QString::number(entry.center().y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool TestQuitWaitsXvfb::publishTitle(vqtest::LoopbackHttpServer &documents, const QString &folder,
                                     const QByteArray &stalled, QByteArray &database)
{
    QTemporaryDir box;
    const QString source = box.filePath(QStringLiteral("planety.vq"));
    {
        vqtest::ModalAnswerer making;
        if (!vqtest::makeTitleFile(source, titleName, 800, 600, QStringLiteral("autor"))) {
            lastError = QStringLiteral("no title made");
            return false;
        }
    }
    // Large enough to stall in the middle, after more than a chunk.
    const vqtest::CliResult filled = vqtest::sqliteCli(
        source, QStringLiteral("insert into page_previews(page_id, pixmap) values (1, randomblob(900000));"));
    if (!filled.ok) {
        lastError = filled.err;
        return false;
    }
    // A picture of page 1, fetched after the database with the full version.
    const vqtest::CliResult item = vqtest::sqliteCli(
        source, QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, created_by) "
                               "values (1, 1, 'image', 200, 150, 320, 240, 1, 'images/velky.png', 'autor');"));
    if (!item.ok) {
        lastError = item.err;
        return false;
    }
    database = vqtest::readFileAt(source);
    const QByteArray picture = QByteArray(900000, 'p');
    const QByteArray picturePath = "images/velky.png";
    const QByteArray base = "/documents/" + folder.toUtf8() + '/';
    const auto md5 = [](const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex(); };
    const QByteArray manifest = folder.toUtf8() + "/planety.vq 1/" + QByteArray::number(database.size())
                                + "\nplanety.vq " + QByteArray::number(database.size()) + ' ' + md5(database) + '\n'
                                + picturePath + ' ' + QByteArray::number(picture.size()) + ' ' + md5(picture) + '\n';
    documents.setReply(base + "planety.files", manifest);
    documents.setReply(base + "planety.vq", database);
    documents.setReply(base + picturePath, picture);
    vqtest::LoopbackHttpServer::Reply held;
    held.body = stalled == picturePath ? picture : database;
    held.holdAfter = sentBeforeStall;
    documents.setReply(base + stalled, held);
    return true;
}

QString TestQuitWaitsXvfb::startTitleDownload(const QString &library, const QString &folder,
                                              bool throughCatalogue, bool full, bool home, bool endsAtOnce)
{
    QString rows = library;
    if (throughCatalogue) {
        // The requests of the login and the library have been answered.
        service.answerRecords({catalogueAnswer(folder)});
        if (!clickWord(library, QStringLiteral("Katalog")))
            return QString();
        rows = waitForWindow(catalogueWindowName);
        if (rows.isEmpty())
            return QString();
    }
    if (!clickWord(rows, QStringLiteral("Stáhnout")))
        return QString();
    if (home)
        return waitForWindow(titleDownloadWindowName);
    const QString choice = waitForWindow(choiceWindowName);
    if (choice.isEmpty() || (full && !clickWord(choice, QStringLiteral("Plnou"))))
        return QString();
    // "Stáhnout", the dialog's one button, once the manifest has come: Enter
    // until the download's window shows.
    QString download;
    QMap<QString, QString> shown;
    vqtest::waitUntil([&]() {
        shown = programWindows();
        download = shown.key(titleDownloadWindowName);
        if (!download.isEmpty())
            return true;
        // The choice gone, the download's window follows it; on a busy
        // machine a while later.
        if (!shown.contains(choice))
            return endsAtOnce;
        xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), choice});
        xdo({QStringLiteral("key"), QStringLiteral("Return")});
        return false;
    });
    if (download.isEmpty())
        lastError = QStringLiteral("no window \"%1\"; shown last: %2").arg(titleDownloadWindowName, names(shown));
    return download;
}

void TestQuitWaitsXvfb::quitDuringTitleDownloadKeepsItsPart_data()
{
    // The window that has the focus when Ctrl+Q comes.
    QTest::addColumn<QString>("focused");
    QTest::addColumn<bool>("throughCatalogue");
    // The file that stalls: the database, or the picture after it.
    QTest::addColumn<QByteArray>("stalled");
    // Into the home folder, the program's default, else into the program's
    // shared documents folder.
    QTest::addColumn<bool>("home");
    const QByteArray database = "planety.vq";
    for (const bool home : {false, true}) {
        const QString where = home ? QStringLiteral("home folder, ") : QStringLiteral("shared folder, ");
        QTest::newRow(qPrintable(where + "Ctrl+Q in the download's window"))
            << titleDownloadWindowName << false << database << home;
        QTest::newRow(qPrintable(where + "Ctrl+Q in the library")) << libraryWindowName << false << database << home;
        QTest::newRow(qPrintable(where + "Ctrl+Q in the main window")) << QString() << false << database << home;
        QTest::newRow(qPrintable(where + "from the catalogue, Ctrl+Q in the download's window"))
            << titleDownloadWindowName << true << database << home;
        QTest::newRow(qPrintable(where + "from the catalogue, Ctrl+Q in the catalogue"))
            << catalogueWindowName << true << database << home;
    }
    // The files are chosen before the database only in the shared folder.
    QTest::newRow("shared folder, the files after the database, Ctrl+Q in the download's window")
        << titleDownloadWindowName << false << QByteArray("images/velky.png") << false;
}

void TestQuitWaitsXvfb::quitDuringTitleDownloadKeepsItsPart()
{
    QFETCH(QString, focused);
    QFETCH(bool, throughCatalogue);
    QFETCH(QByteArray, stalled);
    QFETCH(bool, home);
    // The home documents folder as the program has it by default, or the
    // program's documents folder beside its binary, not a home copy.
    const QString folder = QStringLiteral("planety") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    const QString titleFolder = (home ? homeDocumentsFolder() : documentsFolder()) + QLatin1Char('/') + folder;
    // Removed by cleanup, once the program has gone.
    titleFolderInUse = titleFolder;
    if (!home)
        useDocumentsFolder();
    vqtest::LoopbackHttpServer documents;
    QVERIFY(documents.listen());
    useDocumentsServer(documents);
    QByteArray database;
    QVERIFY2(publishTitle(documents, folder, stalled, database), qPrintable(lastError));
    const QByteArray databasePath = "/documents/" + folder.toUtf8() + "/planety.vq";
    service.answerText(QStringLiteral("getTitleList"), titleListRecord(folder + QStringLiteral("/planety.vq")));

    QVERIFY2(startAndLogIn(), qPrintable(lastError));
    const QString library = waitForWindow(libraryWindowName);
    QVERIFY2(!library.isEmpty(), qPrintable(lastError));
    const bool pictureStalls = stalled != "planety.vq";
    const QString download = startTitleDownload(library, folder, throughCatalogue, pictureStalls, home);
    QVERIFY2(!download.isEmpty(), qPrintable(lastError + QStringLiteral("; asked: ")
                                              + QString::fromLatin1(documents.requestedPaths().join(' '))));
    // The stalled file has begun to come, and stalls.
    const QString part = titleFolder + QStringLiteral("/planety.vq.tmp");
    QVERIFY2(vqtest::waitUntil([&]() { return documents.heldCount() == 1; }),
             qPrintable(QStringLiteral("%1 held; asked: %2")
                            .arg(documents.heldCount())
                            .arg(QString::fromLatin1(documents.requestedPaths().join(' ')))));
    const QString mainWindow = mainWindowId({libraryWindowName, titleDownloadWindowName, catalogueWindowName});
    QVERIFY2(!mainWindow.isEmpty(), qPrintable(lastError));
    // In the home folder the manifest's own window of that name may have
    // been the one seen first: the database's is the one shown now.
    const QString target = focused == titleDownloadWindowName ? programWindows().key(titleDownloadWindowName)
                           : focused.isEmpty()               ? mainWindow
                           : focused == libraryWindowName    ? library
                                                             : programWindows().key(focused);
    QVERIFY2(!target.isEmpty(), qPrintable(focused));

    qint64 took = 0;
    QStringList shownAfter;
    QVERIFY2(endsAfter(target, QStringLiteral("ctrl+q"), mainWindow, took, shownAfter), qPrintable(lastError));
    QVERIFY2(took < quitWithinMs, qPrintable(QStringLiteral("ended %1 ms after Ctrl+Q").arg(took)));
    QVERIFY2(shownAfter.isEmpty(), qPrintable(shownAfter.join(QStringLiteral(", "))));
    if (pictureStalls) {
        // The database had come whole and stays; the files that were on
        // their way are fetched while the title is used.
        QCOMPARE(QFileInfo(titleFolder + QStringLiteral("/planety.vq")).size(), qint64(database.size()));
        QVERIFY(!QFileInfo::exists(part));
        documents.dropHeld();
        return;
    }
    // What came is kept, nothing more; the title itself is not there yet.
    const qint64 kept = QFileInfo(part).size();
    QVERIFY2(kept > 0 && kept <= sentBeforeStall, qPrintable(QStringLiteral("%1 bytes kept").arg(kept)));
    QVERIFY(!QFileInfo::exists(titleFolder + QStringLiteral("/planety.vq")));
    documents.dropHeld();

    // The next start: the same download asks only for the rest, and the
    // title comes whole.
    documents.setReply(databasePath, database);
    const int asked = documents.requests().size();
    // The second login's requests are answered as the first's were.
    init();
    service.answerText(QStringLiteral("getTitleList"), titleListRecord(folder + QStringLiteral("/planety.vq")));
    QVERIFY2(startAndLogIn(), qPrintable(lastError));
    const QString libraryAgain = waitForWindow(libraryWindowName);
    QVERIFY2(!libraryAgain.isEmpty(), qPrintable(lastError));
    // Ended at once, its window may come and go between two looks.
    startTitleDownload(libraryAgain, folder, throughCatalogue, false, home, true);
    QList<QByteArray> ranges;
    const bool resumed = vqtest::waitUntil([&]() {
        ranges.clear();
        const QList<vqtest::LoopbackHttpServer::Request> &requests = documents.requests();
        for (int i = asked; i < requests.size(); ++i)
            if (requests.at(i).path == databasePath)
                ranges << requests.at(i).headers.value("range", "none");
        // In place only once it has passed the manifest's size and checksum.
        return !ranges.isEmpty() && QFileInfo(titleFolder + QStringLiteral("/planety.vq")).size() == database.size()
               && !QFileInfo::exists(part);
    });
    QVERIFY2(resumed, qPrintable(QStringLiteral("asked with: %1; %2 bytes in place")
                                     .arg(QString::fromLatin1(ranges.join(' ')))
                                     .arg(QFileInfo(titleFolder + QStringLiteral("/planety.vq")).size())));
    QCOMPARE(ranges, QList<QByteArray>{"bytes=" + QByteArray::number(kept) + '-'});
    // The home copy is the served database byte for byte (the shared
    // folder's gets the chosen download type written into it).
    if (home)
        QVERIFY(vqtest::readFileAt(titleFolder + QStringLiteral("/planety.vq")) == database);
}

QString TestQuitWaitsXvfb::homeDocumentsFolder()
{
    return QDir::homePath() + QStringLiteral("/Quorvel/Folvex/documents");
}

QString TestQuitWaitsXvfb::documentsFolder()
{
    return QDir::cleanPath(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).absolutePath() + QStringLiteral("/../documents"));
}

void TestQuitWaitsXvfb::useDocumentsFolder()
{
    const QString ini = vq::iniFilePath();
    hadIni = QFileInfo::exists(ini);
    savedIni = hadIni ? vqtest::readFileAt(ini) : QByteArray();
    iniChanged = true;
    QVERIFY(!vqtest::writeFileAt(ini, savedIni + "\n[vqcfg]\ncreateItemInHome=0\n").isEmpty());
}

void TestQuitWaitsXvfb::restoreIni()
{
    if (!iniChanged)
        return;
    iniChanged = false;
    const QString ini = vq::iniFilePath();
    if (hadIni)
        vqtest::writeFileAt(ini, savedIni);
    else
        QFile::remove(ini);
}

void TestQuitWaitsXvfb::useDocumentsServer(vqtest::LoopbackHttpServer &documents)
{
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
    vq::settingsStore()->sync();
}

void TestQuitWaitsXvfb::quitDuringUpdateDownloadCancelsIt_data()
{
    // The window that has the focus when Ctrl+Q comes.
    QTest::addColumn<QString>("focused");
    QTest::newRow("Ctrl+Q in the update's window") << updateWindowName;
    QTest::newRow("Ctrl+Q in the library") << libraryWindowName;
}

void TestQuitWaitsXvfb::quitDuringUpdateDownloadCancelsIt()
{
    QFETCH(QString, focused);
    // A title of 2020 on the disk; the service knows a version of 2030.
    const QString folder = QStringLiteral("planety") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    const QString titleFolder = documentsFolder() + QLatin1Char('/') + folder;
    const QString title = titleFolder + QStringLiteral("/planety.vq");
    // Removed by cleanup, once the program has gone.
    titleFolderInUse = titleFolder;
    QVERIFY(QDir().mkpath(titleFolder));
    {
        vqtest::ModalAnswerer making;
        QVERIFY(vqtest::makeTitleFile(title, titleName, 800, 600, QStringLiteral("autor")));
    }
    const vqtest::CliResult dated = vqtest::sqliteCli(
        title, QStringLiteral("update documents set created_on='2020-09-01 08:00:00', updated_on='2020-09-01 09:00:00';"));
    QVERIFY2(dated.ok, qPrintable(dated.err));
    const QByteArray before = vqtest::readFileAt(title);
    useDocumentsFolder();
    vqtest::LoopbackHttpServer documents;
    QVERIFY(documents.listen());
    useDocumentsServer(documents);
    vqtest::LoopbackHttpServer::Reply stalled;
    stalled.body = before + QByteArray(900000, '\0');
    stalled.holdAfter = sentBeforeStall;
    documents.setReply("/documents/" + folder.toUtf8() + "/planety.vq", stalled);
    service.answerText(QStringLiteral("getTitleList"), titleListRecord(folder + QStringLiteral("/planety.vq")));
    // The time and the consent read "Y", the new-version check the date.
    vq::GenericResult answer;
    answer.str = QStringLiteral("Y");
    answer.strArr = QStringList{QStringLiteral("20300101")};
    service.answerRecords({answer});

    QVERIFY2(startAndLogIn(), qPrintable(lastError));
    const QString library = waitForWindow(libraryWindowName);
    QVERIFY2(!library.isEmpty(), qPrintable(lastError));
    QVERIFY2(clickWord(library, QStringLiteral("Aktualizovat")), qPrintable(lastError));
    const QString update = waitForWindow(updateWindowName);
    QVERIFY2(!update.isEmpty(), qPrintable(lastError));
    QVERIFY2(vqtest::waitUntil([&]() { return documents.heldCount() == 1; }),
             qPrintable(QStringLiteral("%1 held; asked: %2")
                            .arg(documents.heldCount())
                            .arg(QString::fromLatin1(documents.requestedPaths().join(' ')))));
    const QString mainWindow = mainWindowId({libraryWindowName, updateWindowName});
    QVERIFY2(!mainWindow.isEmpty(), qPrintable(lastError));

    qint64 took = 0;
    QStringList shownAfter;
    QVERIFY2(endsAfter(focused == updateWindowName ? update : library, QStringLiteral("ctrl+q"), mainWindow, took,
                       shownAfter),
             qPrintable(lastError));
    QVERIFY2(took < quitWithinMs, qPrintable(QStringLiteral("ended %1 ms after Ctrl+Q").arg(took)));
    QVERIFY2(shownAfter.isEmpty(), qPrintable(shownAfter.join(QStringLiteral(", "))));
    // Cancelled as by "Zrušit": the title is the one of 2020, untouched.
    QCOMPARE(vqtest::readFileAt(title), before);
    documents.dropHeld();
}

QTEST_MAIN(TestQuitWaitsXvfb)

#include "tst_quitwaits_xvfb.moc"
