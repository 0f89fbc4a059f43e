// The web-service jobs that run in threads of their own, against the fake
// service on 127.0.0.1: the title-update check with its two-hour answer
// cache, and the fetch of the online users, owned or in the background.

#include "FakeWsService.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/ChkTitleUpdateThread.h"
#include "net/GenericRequest.h"
#include "net/GetOnlineUsersThread.h"
#include "net/OnlineUsers.h"
#include "net/TitleAnswerCache.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>

namespace {

// "key|date" entries as the titles of a job.
QHash<QString, QString> webWorkerTitles(const QStringList &entries)
{
    // The key ends at the first bar: "A.vq|2015-03-02" gives A.vq with its date, "B.vq|" gives
    // B.vq with an empty one. Of two entries with the same key the later one stays.
    QHash<QString, QString> titles;
    for (const QString &entry : entries)
        titles.insert(entry.section(QLatin1Char('|'), 0, 0), entry.section(QLatin1Char('|'), 1));
    return titles;
}

// The order of a hash is not fixed, so the pairs are sorted to be comparable with the sorted lists
// of the test table.
QStringList webWorkerPairs(const QHash<QString, QString> &map)
{
    QStringList pairs;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        pairs << it.key() + QLatin1Char('=') + it.value();
    pairs.sort();
    return pairs;
}

} // namespace

// The slots share one fake service, one main window and one answer cache, and init() resets the
// service and the cache before each row. The order of the slots matters at the end, where the
// window is replaced and the client is pointed at another service.
class TestWebWorkers : public QObject
{
    Q_OBJECT

private:
    // Its request handler does not run in the test's thread. onlyOneOnlineFetchAtATime() depends
    // on that when it blocks the handler and goes on itself.
    vqtest::FakeWsService service;
    // The time that the answer cache sees. Tests move it between two jobs, so two hours pass
    // without waiting.
    qint64 clockMs = 0;
    // How many path entries the next answers leave out.
    std::atomic<int> answersShort{0};

    // Answers every check with "ans:" and the path entry, one per entry
    // (fewer by answersShort), and for a second message a record with one
    // note.
    void answerEchoingPaths()
    {
        // The handler sets the answer for the very request it was given, which is how the answers
        // can repeat the paths.
        service.onRequest([this](const vqtest::FakeWsService::Request &request) {
            vq::GenericResult check;
            const QStringList paths = request.values(QStringLiteral("pathList"));
            // With three paths and answersShort 1 the loop ends after two, so the last path stays
            // without an answer.
            for (int i = 0; i < paths.size() - answersShort; ++i)
                check.strArr << QStringLiteral("ans:") + paths.at(i);
            vq::GenericResult notes;
            vq::NoteRec note;
            note.id = 5;
            note.userName = QStringLiteral("eva");
            notes.notes << note;
            // One record goes back for each message, in the order of the messages: first the
            // check, then the notes.
            if (request.values(QStringLiteral("messageNames")).size() == 2)
                service.answerRecords({check, notes});
            else
                service.answerRecords({check});
        });
    }

    // One job run to its end; true when it ended within the deadline.
    bool runCheck(vq::ChkTitleUpdateThread &job)
    {
        // Connected before the start, so the end of a very short job is not missed.
        QSignalSpy finished(&job, &QThread::finished);
        job.start(QThread::InheritPriority);
        // The spy's wait() looks for a new signal only. The count covers a job that ended before
        // the wait began.
        if (!finished.count() && !finished.wait(vqtest::waitMs))
            return false;
        // finished is emitted while the thread is still on its way out. Only after this wait may
        // the job be destroyed.
        return job.wait(vqtest::waitMs);
    }

private slots:
    void initTestCase()
    {
        vq::prefs.load();
        QVERIFY(vq::MainWindow::instance());
        QVERIFY(service.start());
        // The address has to be set before the client is made anew, and it is known only once the
        // service has started.
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        vq::MainWindow::instance()->recreateWsClient();
        // The cache measures the age of its answers with this clock instead of the real one.
        vq::TitleAnswerCache::setClock([this]() { return clockMs; });
    }

    void init()
    {
        // Drops the handler of the test before, which may hold references to that test's local
        // variables.
        service.onRequest(nullptr);
        service.clearScripts();
        service.clearLog();
        vq::forgetTitleAnswers();
        answersShort = 0;
        // A fixed start for each row; what counts is the distance that laterMs adds to it.
        clockMs = 1600000000000;
    }

    void titleChecks_data()
    {
        QTest::addColumn<QStringList>("earlier");      // titles of a first job, "key|date"
        QTest::addColumn<QString>("password");         // of the second job; the first uses "heslo"
        QTest::addColumn<qint64>("laterMs");           // clock of the second job after the first
        QTest::addColumn<QStringList>("titles");       // of the second job
        QTest::addColumn<QString>("noteResource");
        QTest::addColumn<int>("shortBy");              // answers left out by the service
        QTest::addColumn<bool>("asked");               // the second job made an exchange
        QTest::addColumn<QStringList>("sentFirst");    // its path entries for the titles, in any order
        QTest::addColumn<QStringList>("sentAfter");    // the cached titles that follow, in any order
        QTest::addColumn<QStringList>("updates");      // "key=answer", sorted
        QTest::addColumn<bool>("notesFetched");
        QTest::addColumn<QStringList>("cacheAfter");   // "key=answer" read back; "key=" for none

        // One title with a date and one without. The first job sends them as "A.vq#20150302" and
        // "B.vq", and those texts return in the cached answers.
        const QStringList ab{"A.vq|2015-03-02", "B.vq|"};
        // Without titles there is no exchange, and so no notes either, although a note resource is
        // given.
        QTest::newRow("no titles") << QStringList() << "heslo" << qint64(0) << QStringList() << "A.vq" << 0
                                   << false << QStringList() << QStringList() << QStringList() << false
                                   << QStringList{"A.vq="};
        // The cache goes by the title and not by its date: A.vq has a new date, yet the answer for
        // 20150302 is returned. As nothing is sent, the notes are not fetched.
        QTest::newRow("valid cache holds every title, changed date")
            << ab << "heslo" << qint64(1000) << QStringList{"A.vq|2016-01-01", "B.vq|"} << "A.vq" << 0 << false
            << QStringList() << QStringList() << QStringList{"A.vq=ans:A.vq#20150302", "B.vq=ans:B.vq"} << false
            << QStringList{"A.vq=ans:A.vq#20150302", "B.vq=ans:B.vq"};
        // One unknown title is enough to ask again for all titles of the job, A.vq included. The
        // cached B.vq is sent after them and renewed, but it is not among the updates because the
        // job did not name it.
        QTest::newRow("cache lacks one title")
            << ab << "heslo" << qint64(1000) << QStringList{"A.vq|2015-03-02", "C.vq|2020-01-31"} << "A.vq" << 0
            << true << QStringList{"A.vq#20150302", "C.vq#20200131"} << QStringList{"B.vq"}
            << QStringList{"A.vq=ans:A.vq#20150302", "C.vq=ans:C.vq#20200131"} << true
            << QStringList{"A.vq=ans:A.vq#20150302", "B.vq=ans:B.vq", "C.vq=ans:C.vq#20200131"};
        // Answers belong to one login and password. With another password the old ones are gone,
        // so B.vq is neither sent along nor found afterwards.
        QTest::newRow("another password")
            << ab << "jine" << qint64(1000) << QStringList{"A.vq|2015-03-02"} << "" << 0 << true
            << QStringList{"A.vq#20150302"} << QStringList() << QStringList{"A.vq=ans:A.vq#20150302"} << false
            << QStringList{"A.vq=ans:A.vq#20150302", "B.vq="};
        // Two hours are 2 * 60 * 60 * 1000 = 7200000 ms. One more makes the cache stale as a
        // whole, and B.vq is lost with it.
        QTest::newRow("two hours and a millisecond")
            << ab << "heslo" << qint64(7200001) << QStringList{"A.vq|2015-03-02"} << "" << 0 << true
            << QStringList{"A.vq#20150302"} << QStringList() << QStringList{"A.vq=ans:A.vq#20150302"} << false
            << QStringList{"A.vq=ans:A.vq#20150302", "B.vq="};
        // The limit itself still counts as valid, so B.vq is answered without an exchange.
        QTest::newRow("exactly two hours")
            << ab << "heslo" << qint64(7200000) << QStringList{"B.vq|"} << "B.vq" << 0 << false << QStringList()
            << QStringList() << QStringList{"B.vq=ans:B.vq"} << false
            << QStringList{"A.vq=ans:A.vq#20150302", "B.vq=ans:B.vq"};
        // The time of day is cut off and the dashes are removed: "2015-03-02 10:11:12" is sent as
        // "#20150302". A title without a date is sent without the "#".
        QTest::newRow("date and time, no date")
            << QStringList() << "heslo" << qint64(0) << QStringList{"D.vq|2015-03-02 10:11:12", "E.vq|"} << ""
            << 0 << true << QStringList{"D.vq#20150302", "E.vq"} << QStringList()
            << QStringList{"D.vq=ans:D.vq#20150302", "E.vq=ans:E.vq"} << false
            << QStringList{"D.vq=ans:D.vq#20150302", "E.vq=ans:E.vq"};
        // Three paths and two answers cannot be matched up, so the whole answer is dropped: no
        // updates, no notes, and the cache stays as the first job left it.
        QTest::newRow("one answer short")
            << ab << "heslo" << qint64(1000) << QStringList{"A.vq|2015-03-02", "C.vq|"} << "A.vq" << 1 << true
            << QStringList{"A.vq#20150302", "C.vq"} << QStringList{"B.vq"} << QStringList() << false
            << QStringList{"A.vq=ans:A.vq#20150302", "B.vq=ans:B.vq", "C.vq="};
    }

    void titleChecks()
    {
        QFETCH(QStringList, earlier);
        QFETCH(QString, password);
        QFETCH(qint64, laterMs);
        QFETCH(QStringList, titles);
        QFETCH(QString, noteResource);
        QFETCH(int, shortBy);
        QFETCH(bool, asked);
        QFETCH(QStringList, sentFirst);
        QFETCH(QStringList, sentAfter);
        QFETCH(QStringList, updates);
        QFETCH(bool, notesFetched);
        QFETCH(QStringList, cacheAfter);
        const QString user = QStringLiteral("jan");
        answerEchoingPaths();
        // The first job fills the cache with full answers at the start time. Its exchange has to
        // be complete before the log, the clock and answersShort change for the second.
        if (!earlier.isEmpty()) {
            vq::ChkTitleUpdateThread first(user, QStringLiteral("heslo"), webWorkerTitles(earlier), QString());
            QVERIFY(runCheck(first));
            QCOMPARE(first.updates.size(), earlier.size());
        }
        service.clearLog();
        clockMs += laterMs;
        answersShort = shortBy;

        vq::ChkTitleUpdateThread job(user, password, webWorkerTitles(titles), noteResource);
        QVERIFY(runCheck(job));
        const QList<vqtest::FakeWsService::Request> sent = service.requests(QStringLiteral("genericRequest"));
        // Titles and notes travel in a single exchange, so one request is the most that a job may
        // make.
        QCOMPARE(sent.size(), asked ? 1 : 0);
        if (asked) {
            QStringList paths = sent.first().values(QStringLiteral("pathList"));
            QCOMPARE(paths.size(), sentFirst.size() + sentAfter.size());
            // The job's own titles come first and the cached ones after them. Within each part the
            // order comes from a hash, so the parts are sorted separately.
            QStringList head = paths.mid(0, sentFirst.size());
            QStringList tail = paths.mid(sentFirst.size());
            head.sort();
            tail.sort();
            QCOMPARE(head, sentFirst);
            QCOMPARE(tail, sentAfter);
            QStringList names{QStringLiteral("chkTitleListUpdate")};
            if (!noteResource.isEmpty())
                names << QStringLiteral("getNoteList");
            QCOMPARE(sent.first().values(QStringLiteral("messageNames")), names);
            QCOMPARE(sent.first().value(QStringLiteral("titleResource")), noteResource);
            // The page number belongs to the fetch of the online users, which sends "0"; this job
            // must leave it out.
            QVERIFY(!sent.first().has(QStringLiteral("pageOrd")));
        }
        QCOMPARE(webWorkerPairs(job.updates), updates);
        QCOMPARE(job.notesFetched, notesFetched);
        QCOMPARE(job.notes.size(), notesFetched ? 1 : 0);
        if (notesFetched)
            QCOMPARE(job.notes.first().userName, QStringLiteral("eva"));
        // An entry such as "B.vq=" has nothing after the sign and means that the cache must not
        // know the title.
        for (const QString &entry : qAsConst(cacheAfter)) {
            const QString key = entry.section(QLatin1Char('='), 0, 0);
            const QString expected = entry.section(QLatin1Char('='), 1);
            // The text set beforehand shows that a lookup without a result leaves the variable as
            // it was.
            QString answer = QStringLiteral("untouched");
            // Asked with the password of the second job, which is the one the cache has to belong
            // to by now.
            const bool found = vq::cachedTitleAnswer(answer, user, password, key);
            QVERIFY2(found == !expected.isEmpty(), qPrintable(entry));
            QCOMPARE(answer, found ? expected : QStringLiteral("untouched"));
        }
    }

    void logoutForgetsAnswers()
    {
        answerEchoingPaths();
        vq::ChkTitleUpdateThread job(QStringLiteral("jan"), QStringLiteral("heslo"),
                                     webWorkerTitles({"A.vq|2015-03-02"}), QString());
        QVERIFY(runCheck(job));
        QString answer;
        // The answer has to be in the cache first, or the miss at the end would mean nothing.
        QVERIFY(vq::cachedTitleAnswer(answer, QStringLiteral("jan"), QStringLiteral("heslo"), QStringLiteral("A.vq")));
        vq::FileUser user;
        user.login = QStringLiteral("jan");
        user.passwd = QStringLiteral("heslo");
        user.id = 3;
        user.remote = true;
        vq::MainWindow::instance()->setCurrentUser(user, QString());
        // The reply has to be ready beforehand, since the logout makes an exchange of its own.
        service.answerInteger(QStringLiteral("logout"), 0);
        vq::MainWindow::instance()->remoteLogout();
        QCOMPARE(service.requests(QStringLiteral("logout")).size(), 1);
        QVERIFY(!vq::cachedTitleAnswer(answer, QStringLiteral("jan"), QStringLiteral("heslo"),
                                       QStringLiteral("A.vq")));
        // The main window lives on, so the user is taken back for the tests that follow.
        vq::MainWindow::instance()->setCurrentUser(vq::FileUser(), QString());
    }

    void onlineUsersFillTheCache()
    {
        vq::UserCredentials web;
        web.name = QStringLiteral("spravce");
        web.login = QStringLiteral("spravce");
        web.password = QStringLiteral("heslo");
        vq::setCurrentUser(web);
        vq::GenericResult online;
        // Users are separated by "#". The login stands before " - " and the role after the slash,
        // so "anna - Anna Malá/teacher" is found as anna with the role teacher.
        online.str = QStringLiteral("anna - Anna Malá/teacher#petr - Petr/student");
        service.answerRecords({online});
        vq::GetOnlineUsersThread job(web.login, web.password);
        QSignalSpy finished(&job, &QThread::finished);
        job.start(QThread::InheritPriority);
        QVERIFY(finished.wait(vqtest::waitMs));
        QVERIFY(job.wait(vqtest::waitMs));
        QVERIFY(job.succeeded());
        QCOMPARE(vq::onlineUserState(QStringLiteral("anna")), QStringLiteral("teacher"));
        QCOMPARE(vq::onlineUserState(QStringLiteral("petr")), QStringLiteral("student"));
        const auto sent = service.requests(QStringLiteral("genericRequest"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().values(QStringLiteral("messageNames")), QStringList{"getOnlineUsers"});
        QCOMPARE(sent.first().value(QStringLiteral("pageOrd")), QStringLiteral("0"));

        // A failed exchange leaves success false.
        service.clearScripts();
        // The earlier script is cleared first, so that this status 500 is the reply the second job
        // gets.
        vqtest::FakeWsService::Reply refused;
        refused.kind = vqtest::FakeWsService::Reply::HttpStatus;
        refused.httpStatus = 500;
        service.answer(QStringLiteral("genericRequest"), refused);
        vq::GetOnlineUsersThread failing(web.login, web.password);
        QSignalSpy failed(&failing, &QThread::finished);
        failing.start(QThread::InheritPriority);
        QVERIFY(failed.wait(vqtest::waitMs));
        QVERIFY(failing.wait(vqtest::waitMs));
        QVERIFY(!failing.succeeded());
        vq::setCurrentUser(vq::UserCredentials());
    }

    void onlyOneOnlineFetchAtATime_data()
    {
        QTest::addColumn<bool>("owned");
        QTest::newRow("while an owned fetch runs") << true;
        QTest::newRow("while a background fetch runs") << false;
    }

    void onlyOneOnlineFetchAtATime()
    {
        QFETCH(bool, owned);
        // An empty record is enough as the answer; this test counts requests and does not look at
        // roles.
        service.answerRecords({vq::GenericResult()});
        // The first exchange is held until the second start was tried.
        QMutex gate;
        // Locked before the handler is installed, so the first request cannot slip through.
        gate.lock();
        std::atomic<int> arrived{0};
        service.onRequest([&gate, &arrived](const vqtest::FakeWsService::Request &) {
            ++arrived;
            // Waits here until the test opens the gate. The unlock right after lets a further
            // request pass as well.
            gate.lock();
            gate.unlock();
        });
        std::unique_ptr<vq::GetOnlineUsersThread> first;
        if (owned) {
            first.reset(new vq::GetOnlineUsersThread(QStringLiteral("jan"), QStringLiteral("heslo")));
            first->start(QThread::InheritPriority);
        } else {
            vq::GetOnlineUsersThread::startBackground(QStringLiteral("jan"), QStringLiteral("heslo"));
        }
        // The second start makes sense only while the first fetch is known to be in the middle of
        // its exchange.
        VQ_WAIT_VERIFY(arrived == 1, QStringLiteral("%1 requests arrived").arg(int(arrived)));
        vq::GetOnlineUsersThread::startBackground(QStringLiteral("jan"), QStringLiteral("heslo"));
        gate.unlock();
        // Null in the background row, where waitForBackground() below does the waiting.
        if (first)
            QVERIFY(first->wait(vqtest::waitMs));
        vq::GetOnlineUsersThread::waitForBackground();
        // A later start runs again: the count went back to 0.
        service.onRequest(nullptr);
        // The handler refers to gate and arrived, which end with this function, so it is taken out
        // before the next exchange. The count is still 1: the second start sent nothing.
        QCOMPARE(service.requests(QStringLiteral("genericRequest")).size(), 1);
        vq::GetOnlineUsersThread::startBackground(QStringLiteral("jan"), QStringLiteral("heslo"));
        VQ_WAIT_COMPARE(service.requests(QStringLiteral("genericRequest")).size(), 2);
        vq::GetOnlineUsersThread::waitForBackground();
    }

    void roleLookupAsksInTheBackgroundOnlyWhenChosen_data()
    {
        QTest::addColumn<bool>("background");
        QTest::addColumn<QString>("message");
        QTest::newRow("default: the accounts list, waited for") << false << "getSubAccList";
        QTest::newRow("chosen: online users in the background") << true << "getOnlineUsers";
    }

    void roleLookupAsksInTheBackgroundOnlyWhenChosen()
    {
        QFETCH(bool, background);
        QFETCH(QString, message);
        vq::MainWindow *window = vq::MainWindow::instance();
        // The first row tests the default, so an earlier change of this flag would spoil it.
        QVERIFY(!window->backgroundOnlineUsers);
        vq::UserCredentials web;
        web.name = QStringLiteral("skola");
        web.login = QStringLiteral("skola");
        web.password = QStringLiteral("heslo");
        vq::setCurrentUser(web);
        vq::FileUser user;
        user.login = QStringLiteral("marta");
        user.id = 4;
        window->setCurrentUser(user, QString());
        service.answerRecords({vq::GenericResult()});
        window->backgroundOnlineUsers = background;
        // A failed check returns from the function at once. The guard puts the flag and both
        // current users back in that case too.
        auto restore = qScopeGuard([window]() {
            window->backgroundOnlineUsers = false;
            window->setCurrentUser(vq::FileUser(), QString());
            vq::setCurrentUser(vq::UserCredentials());
        });
        // The role itself is not examined, only which message the lookup sends.
        window->userRole();
        VQ_WAIT_COMPARE(service.requests(QStringLiteral("genericRequest")).size(), 1);
        // In the default row no background fetch runs and there is nothing to wait for; in the
        // other one the fetch ends before the users are put back.
        vq::GetOnlineUsersThread::waitForBackground();
        QCOMPARE(service.requests(QStringLiteral("genericRequest")).first().values(QStringLiteral("messageNames")),
                 QStringList{message});
    }

    // The main window goes without waiting for the background fetch, which
    // holds the client it uses: the roles of its late answer still reach
    // the cache.
    void windowTeardownLeavesTheFetch()
    {
        vq::UserCredentials web;
        web.name = QStringLiteral("reditel");
        web.login = QStringLiteral("reditel");
        web.password = QStringLiteral("heslo");
        vq::setCurrentUser(web);
        vqtest::FakeWsService::Reply slow;
        vq::GenericResult online;
        online.str = QStringLiteral("vera - Věra/teacher");
        slow.records = {online};
        slow.delayMs = 2500;
        service.answer(QStringLiteral("genericRequest"), slow);
        vq::GetOnlineUsersThread::startBackground(web.login, web.password);
        // The request has to be out before the window goes, so that the fetch is really waiting
        // for its answer then.
        VQ_WAIT_COMPARE(service.requests(QStringLiteral("genericRequest")).size(), 1);
        QVERIFY(vq::onlineUserState(QStringLiteral("vera")).isEmpty());
        QElapsedTimer teardown;
        teardown.start();
        delete vq::MainWindow::instance();
        // The answer takes 2500 ms and the limit is 1250 ms, so a destructor that waited for the
        // fetch would be noticed.
        QVERIFY2(teardown.elapsed() < slow.delayMs / 2, qPrintable(QString::number(teardown.elapsed())));
        // exists() is asked because instance() would make a new window.
        QVERIFY(!vq::MainWindow::exists());
        // The role was unknown before the delete and appears after it, so it comes from the late
        // answer.
        VQ_WAIT_COMPARE(vq::onlineUserState(QStringLiteral("vera")), QStringLiteral("teacher"));
        QVERIFY(vq::GetOnlineUsersThread::waitForBackground());
        vq::setCurrentUser(vq::UserCredentials());
        // A window again for what follows.
        QVERIFY(vq::MainWindow::instance());
    }

    // Last: the application ends while a background fetch still waits for
    // its answer. CTest fails the run when Qt reports a destroyed running
    // thread, and the program must not crash on the way out.
    void backgroundFetchAtQuit()
    {
        // A service that outlives the test object and answers late, so that
        // the fetch still runs when the application object goes.
        auto *late = new vqtest::FakeWsService;
        // Started first, because its address is needed for the client below.
        QVERIFY(late->start());
        vqtest::FakeWsService::Reply slow;
        slow.records = {vq::GenericResult()};
        slow.delayMs = 3000;
        late->answer(QStringLiteral("genericRequest"), slow);
        vqtest::FakeWsService::pointClientAt(late->hostUrl());
        // Makes the client anew for the late service. The fetch that starts next uses it.
        vq::MainWindow::instance()->recreateWsClient();
        vq::GetOnlineUsersThread::startBackground(QStringLiteral("jan"), QStringLiteral("heslo"));
        // The test ends as soon as the request has arrived, which leaves most of the 3000 ms for
        // the way out. Nothing waits for the fetch here on purpose.
        VQ_WAIT_COMPARE(late->requests(QStringLiteral("genericRequest")).size(), 1);
    }
};

// The test object and its service member are destroyed before the application object, which is why
// the last test needs a service on the heap.
QTEST_MAIN(TestWebWorkers)
#include "tst_webworkers.moc"
