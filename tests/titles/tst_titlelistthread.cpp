// The title library's workers and window base against a stand-in web
// service and loopback documents servers: the title-list threads (queued
// announcement, preset replies, closing windows, failures reported or not,
// order of taking), the sort of the record list and the close guard's
// questions with what the quit pause paused.

#include "FakeWsService.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "titles/CommonDocIndex.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/GetTitleListThread.h"
#include "titles/ShowDocIndex.h"
#include "titles/ShowDocIndexData.h"
#include "titles/ShowDocIndexModel.h"
#include "titles/ShowDocIndexSID2.h"
#include "titles/ShowDocIndexTV.h"
#include "titles/StudentDocIndexData.h"
#include "titles/StudentDocIndexModel.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "titles/TitleFileList.h"
#include "titles/TitleUpdateDownload.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using vq::CommonDocIndexData;
using vq::CommonDocIndexThreadData;
using vq::GetTitleListThread;
using vq::TitleCatalogTitleDownload;
using Reply = vqtest::FakeWsService::Reply;

namespace {

// A click on a table: the kinetic scroller takes the press and hands a
// press and release that did not drag back to the view as posted events.
void clickThroughScroller(QWidget *viewport, const QPoint &at)
{
    // QTest delivers the press and release synchronously, but the scroller only posts them back.
    // Without sending the posted events the view would get the click after the caller's checks.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::sendPostedEvents();
}


// Stands in for a library window: counts the queued announcements and
// where they ran.
class ListWindow : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    // Starts true and can only turn false, so it proves nothing while calls is still 0. Check
    // calls first.
    bool allInGuiThread = true;
public slots:
    // The library does not know this class and can reach the slot only through the meta-object, so
    // its name and empty parameter list are part of the contract with GetTitleListThread.
    void slot_addTitles()
    {
        // Plain members without a lock: a call from a worker thread would be caught by the next
        // line, which compares the running thread with the application's.
        ++calls;
        allInGuiThread = allInGuiThread && QThread::currentThread() == qApp->thread();
    }
};

// Two records; the end of the first piece and the start of the second join to "DB##geo". The tests
// compare the whole text and do not parse it, so only its unchanged arrival matters.
const QString titleList = QStringLiteral(
    "alg/alg.vq|1|2|7|Matematika||Algebra|Rovnice||||x|DB#"
    "#geo/geo.vq|1|2|-1|Zeměpis||Geografie|Mapy|||||FS");

// A delay keeps the request open on the server side for that long, which gives a test time to act
// while the worker is still asking. The fields not set here keep the defaults of Reply.
Reply textReply(const QString &text, int delayMs = 0)
{
    Reply reply;
    reply.text = text;
    reply.delayMs = delayMs;
    return reply;
}

// Delivers what worker threads have queued for this thread. A check that a window was not called
// means something only after this, since an undelivered call would look the same as none.
void flushQueuedCalls()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

// Lets Reply be a column type in failures_data() and be fetched in failures(). The macro has to
// stand at global scope and before the first use of the type.
Q_DECLARE_METATYPE(vqtest::FakeWsService::Reply)

class TestTitleListThread : public QObject
{
    Q_OBJECT

    vqtest::FakeWsService service;
    // One server for the whole run, created in initTestCase(), because its address goes into the
    // settings there. The replies are set by each test, and cleanup() drops the connections it
    // holds.
    std::unique_ptr<vqtest::LoopbackHttpServer> documents;
    // Not reset between tests, so each held download gets a folder of its own (t1, t2 and so on)
    // and neither its reply nor its temporary file can meet those of an earlier row.
    int serial = 0;

    std::unique_ptr<CommonDocIndexThreadData> threadData()
    {
        // Never started, so it does not delete itself: the test does, which
        // waits for its threads.
        std::unique_ptr<CommonDocIndexThreadData> data(new CommonDocIndexThreadData);
        // listArrivesQueued() looks for both values in the request: the login must be there as
        // userName, the password must not appear in the raw text.
        data->serverLogin = QStringLiteral("jana");
        data->serverPassword = QStringLiteral("heslo");
        return data;
    }

    // A title download whose database the documents server holds back.
    TitleCatalogTitleDownload *heldDownload()
    {
        // With serial at 0 the folder is "t1", the document is asked for as /documents/t1/t1.vq
        // and the temporary file is t1/t1.vq.tmp.
        const QString folder = QStringLiteral("t%1").arg(++serial);
        vqtest::LoopbackHttpServer::Reply held;
        // As long as the size given to TitleFileList below, so the reply agrees with what the
        // download was told to expect. With holdAfter 0 no byte of it is sent and the download
        // stays in its Database state.
        held.body = QByteArray(5000, 'x');
        held.holdAfter = 0;
        // Set before the download exists, so that its request cannot find the server without a
        // reply for the path.
        documents->setReply(("/documents/" + folder + '/' + folder + ".vq").toUtf8(), held);
        QString message;
        QFile *temp = vq::openTitleTempFile(
            message, vq::titlecontext::homeDocumentsDir() + folder + QLatin1Char('/') + folder + QStringLiteral(".vq.tmp"),
            false, nullptr);
        // The tests keep the pointer only to read the state and do not delete it; cleanup() ends
        // such downloads with destroyAll().
        return new TitleCatalogTitleDownload(folder, temp,
                                             vq::TitleFileList((folder + QLatin1Char('/') + folder + QStringLiteral(".vq")).toUtf8(), 5000),
                                             false, false, false, true);
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listArrivesQueued();
    void presetReplyAsksNothing();
    void closingWindowIsNotCalled();
    void failures_data();
    void failures();
    void resultsInRegistrationOrder();
    void sortOrdersTheRecords();
    void closeGuard_data();
    void closeGuard();
    void statusCellPauseButton();
};

void TestTitleListThread::initTestCase()
{
    vq::loadPreferences();
    QVERIFY(vq::MainWindow::instance());
    QVERIFY(service.start());
    // The address is taken after start(), and the client is turned to it before the first test, so
    // no test talks to a real service.
    vqtest::FakeWsService::pointClientAt(service.hostUrl());
    documents.reset(new vqtest::LoopbackHttpServer);
    QVERIFY(documents->listen());
    // Server and mirror are the same loopback server here: a download that falls back to the
    // mirror still stays on this machine.
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents->url(QString()).toString());
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents->url(QString()).toString());
}

void TestTitleListThread::init()
{
    // Runs before each data row too. A script left over would answer the next test's request, and
    // an old log would break the tests that count requests or expect none.
    service.clearScripts();
    service.clearLog();
}

void TestTitleListThread::cleanup()
{
    // QtTest runs this after a failed test as well. The downloads go first, so that dropping the
    // held connections does not reach them as a broken transfer. The empty folder then puts the
    // program back to having no title open, as closeGuard() checks through isInWorkFolder().
    TitleCatalogTitleDownload::destroyAll();
    documents->dropHeld();
    vq::titlecontext::setDocFolder(QString(), 0);
}

void TestTitleListThread::listArrivesQueued()
{
    service.answerText(QStringLiteral("getTitleList"), titleList);
    auto data = threadData();
    ListWindow window;
    // After the data and the window come three settings: whether a failure is reported, the flag
    // handed back as extra, and a preset reply. The empty reply here makes the thread ask the
    // service.
    data->addTitleListThread(new GetTitleListThread(data.get(), &window, true, true, QString()));
    // The announcement is queued, so it can run only while this thread handles events, which the
    // wait has to let it do.
    VQ_WAIT_VERIFY(window.calls == 1, QString::number(window.calls));
    QVERIFY(window.allInGuiThread);
    bool ok = false;
    bool extra = false;
    QString text;
    // The last argument chooses what may be taken: with false a finished thread only, with true a
    // running one too, after waiting for it.
    QVERIFY(data->takeTitleListResult(ok, text, extra, false));
    QVERIFY(ok);
    QVERIFY(extra);
    QCOMPARE(text, titleList);
    // Taking a result also removes its thread from the holder. A second take finds nothing and
    // returns false, even when told to wait for running threads.
    QVERIFY(data->titleListThreads.isEmpty());
    QVERIFY(!data->takeTitleListResult(ok, text, extra, true));
    // One signed request for the library's login.
    const QList<vqtest::FakeWsService::Request> sent = service.requests(QStringLiteral("getTitleList"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value(QStringLiteral("userName")), QStringLiteral("jana"));
    // The signature must be present, while the raw request, searched as a whole, must not carry
    // the password in plain form under any name.
    QVERIFY(!sent.first().value(QStringLiteral("hash")).isEmpty());
    QVERIFY(!sent.first().raw.contains("heslo"));
}

void TestTitleListThread::presetReplyAsksNothing()
{
    auto data = threadData();
    ListWindow window;
    data->addTitleListThread(new GetTitleListThread(data.get(), &window, false, false, titleList));
    VQ_WAIT_VERIFY(window.calls == 1, QString::number(window.calls));
    bool ok = false;
    // Starts opposite to the expected value, so the check below fails if the call leaves it alone.
    bool extra = true;
    QString text;
    QVERIFY(data->takeTitleListResult(ok, text, extra, false));
    QVERIFY(ok);
    QVERIFY(!extra);
    QCOMPARE(text, titleList);
    // Asked without a method name, so a request of any kind would show, not just one for the list.
    // The log is empty at the start thanks to init().
    QVERIFY(service.requests().isEmpty());
}

void TestTitleListThread::closingWindowIsNotCalled()
{
    // The reply comes 1.5 seconds after the request, long enough to close the window in between.
    service.answer(QStringLiteral("getTitleList"), textReply(titleList, 1500));
    auto data = threadData();
    ListWindow window;
    auto *thread = new GetTitleListThread(data.get(), &window, true, false, QString());
    data->addTitleListThread(thread);
    // The closing has to fall into the running request. Set earlier, the flag could be seen before
    // the thread asked at all, which would be another case.
    VQ_WAIT_VERIFY(!service.requests(QStringLiteral("getTitleList")).isEmpty(), QStringLiteral("no request"));
    // The window's closing handshake while the request is under way.
    data->closing = true;
    // Locking and at once unlocking waits for a thread that is inside the guarded part with the
    // old value of closing. A thread that takes the mutex afterwards sees the flag set. Both
    // mutexes are passed this way, one after the other, so neither is held while waiting for the
    // other.
    data->groupsMutex.lock();
    data->groupsMutex.unlock();
    data->listMutex.lock();
    data->listMutex.unlock();
    // Blocks without handling events, so an announcement queued by mistake would still be in the
    // queue when the thread has ended. The flush that follows would deliver it and raise calls.
    QVERIFY(thread->wait(vqtest::waitMs));
    flushQueuedCalls();
    QCOMPARE(window.calls, 0);
    bool ok = false;
    bool extra = false;
    QString text;
    // The thread has finished, yet its result is not offered even with the flag that accepts
    // running threads, as it noticed the closing.
    QVERIFY(!data->takeTitleListResult(ok, text, extra, true));
    // The holder still owns the thread and deletes it.
    QCOMPARE(data->titleListThreads.size(), 1);
}

void TestTitleListThread::failures_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<bool>("report");
    QTest::addColumn<QString>("text");
    // A fault is a failed call; the "-1" of the later rows is a successful call whose text is an
    // error code. Both must end as a failure, and each is run with and without reporting.
    Reply fault;
    fault.kind = Reply::Fault;
    QTest::newRow("fault, reported") << fault << true
                                     << "Načtení titulů ze serveru neproběhlo kvůli chybě spojení soap_code=2.";
    // Without reporting the result is still a failure, but its text is empty, so the window has
    // nothing to show.
    QTest::newRow("fault, not reported") << fault << false << "";
    QTest::newRow("error code, reported") << textReply(QStringLiteral("-1")) << true
                                          << "Načtení titulů ze serveru neproběhlo kvůli chybě spojení -1.";
    QTest::newRow("error code, not reported") << textReply(QStringLiteral("-1")) << false << "";
}

void TestTitleListThread::failures()
{
    QFETCH(Reply, reply);
    QFETCH(bool, report);
    QFETCH(QString, text);
    service.answer(QStringLiteral("getTitleList"), reply);
    auto data = threadData();
    ListWindow window;
    data->addTitleListThread(new GetTitleListThread(data.get(), &window, report, false, QString()));
    // A failure is announced just as a list is, so the window learns that the request is over in
    // either case.
    VQ_WAIT_VERIFY(window.calls == 1, QString::number(window.calls));
    // Both start with values that no row expects, so the call has to write them. In the unreported
    // rows this is what tells an emptied text from an untouched one.
    bool ok = true;
    bool extra = false;
    QString result = QStringLiteral("before");
    QVERIFY(data->takeTitleListResult(ok, result, extra, false));
    QVERIFY(!ok);
    QCOMPARE(result, text);
}

void TestTitleListThread::resultsInRegistrationOrder()
{
    // Only the first of the three threads asks the service and meets this delay. The other two
    // have preset replies and finish at once, although they are registered later.
    service.answer(QStringLiteral("getTitleList"), textReply(titleList, 1500));
    auto data = threadData();
    ListWindow window;
    data->addTitleListThread(new GetTitleListThread(data.get(), &window, false, false, QString()));
    data->addTitleListThread(new GetTitleListThread(data.get(), &window, false, true, QStringLiteral("a|b")));
    data->addTitleListThread(new GetTitleListThread(data.get(), &window, false, false, QStringLiteral("c|d")));
    // The two calls are those of the preset threads; the third cannot come before the 1.5 seconds
    // are over. So the first registered thread is still running when the taking begins.
    VQ_WAIT_VERIFY(window.calls == 2, QString::number(window.calls));
    bool ok = false;
    bool extra = false;
    QString text;
    // The finished ones first, in their order; the one still asking is left.
    QVERIFY(data->takeTitleListResult(ok, text, extra, false));
    QCOMPARE(text, QStringLiteral("a|b"));
    QVERIFY(extra);
    QVERIFY(data->takeTitleListResult(ok, text, extra, false));
    QCOMPARE(text, QStringLiteral("c|d"));
    QVERIFY(!extra);
    // Any: the running one is waited for.
    QVERIFY(data->takeTitleListResult(ok, text, extra, true));
    QVERIFY(ok);
    QCOMPARE(text, titleList);
    QVERIFY(!data->takeTitleListResult(ok, text, extra, true));
}

void TestTitleListThread::sortOrdersTheRecords()
{
    vq::CommonDocIndex window(false, nullptr);
    vq::StudentDocIndexModel model(&window.records);
    // Sorting an empty list must leave it empty and the model without rows.
    window.sortRecords();
    QVERIFY(window.records.isEmpty());
    QCOMPARE(model.rowCount(), 0);

    // Owns the records, while window.records holds bare pointers to them.
    std::vector<std::unique_ptr<vq::StudentDocIndexData>> owned;
    const auto add = [&](int infoState, int grade, const QString &subject, const QString &name) {
        // Growing the vector moves the unique_ptrs, not the records, so the pointers already
        // handed to the window stay valid.
        owned.emplace_back(new vq::StudentDocIndexData(QDir(), name, name + QStringLiteral(".vq"), infoState, grade,
                                                       subject, name + QStringLiteral("/x.zip"), QString()));
        owned.back()->name = name;
        window.records << owned.back().get();
    };
    // Added in nearly the reverse of the expected order. The information state decides first:
    // "offered" goes last with its -1 in spite of grade 1. Then comes the grade, with -1 in front
    // and 0, no grade, behind the 3s. Within grade 3 an empty subject follows "M", and equal
    // subjects go by name, a3 before b3.
    add(-1, 1, QStringLiteral("M"), QStringLiteral("offered"));
    add(0, 0, QStringLiteral("M"), QStringLiteral("nograde"));
    add(0, 3, QString(), QStringLiteral("nosubject"));
    add(0, 3, QStringLiteral("M"), QStringLiteral("b3"));
    add(0, 3, QStringLiteral("M"), QStringLiteral("a3"));
    add(0, -1, QStringLiteral("M"), QStringLiteral("kinder"));
    window.sortRecords();
    QStringList names;
    for (const CommonDocIndexData *record : window.records) {
        names << record->name;
        // The sort also renumbers: each record's rows must hold just its new position. The name is
        // appended first, so the position is the size less one, 0 for "kinder".
        QCOMPARE(record->rows, QList<int>({names.size() - 1}));
    }
    QCOMPARE(names, QStringList({"kinder", "a3", "b3", "nosubject", "nograde", "offered"}));
    // Each record takes two table rows, so six records give 12.
    QCOMPARE(model.rowCount(), 12);
    // The default of -1 tells a folder that is not in the map from "offered", whose value is 0.
    QCOMPARE(window.titleFolderMap().value(QStringLiteral("offered"), -1), 0);
    QCOMPARE(window.titleFolderMap().value(QStringLiteral("kinder"), -1), 1);
    QCOMPARE(window.titleFolderMap().size(), 6);
    // The records are destroyed before the window, as they were declared after it, so the window
    // must let go of its pointers first.
    window.records.clear();
}

void TestTitleListThread::closeGuard_data()
{
    QTest::addColumn<bool>("titleOpen");
    QTest::addColumn<int>("databases");
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title");   // empty: no question
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closes");
    const QString ask = QStringLiteral("Nebyl vybrán žádný dokument.\nChcete aplikaci ukončit?");
    // Kept as int because the data column is an int, and QtTest demands the exact column type.
    const int no = QMessageBox::No;
    QTest::newRow("nothing runs") << false << 0 << false << false << no << "Ukončit?" << ask << false;
    // What would be lost is appended to the common question as a paragraph of its own. The wording
    // depends on the number of title downloads, singular here and plural in the next row.
    QTest::newRow("one title") << false << 1 << false << false << no << "Ukončit?"
                               << ask + "\n\nPokud zavřete aplikaci, stahování titulu bude zrušeno." << false;
    QTest::newRow("two titles") << false << 2 << false << false << no << "Ukončit?"
                                << ask + "\n\nPokud zavřete aplikaci, stahování titulů bude zrušeno." << false;
    // A title download and an update together give one combined sentence, not the two single ones
    // in a row.
    QTest::newRow("title and update") << false << 1 << true << false << no << "Ukončit?"
                                      << ask + "\n\nPokud zavřete aplikaci, bude zrušeno stahování titulu i stahování aktualizace titulu."
                                      << false;
    QTest::newRow("titles and update") << false << 2 << true << false << no << "Ukončit?"
                                       << ask + "\n\nPokud zavřete aplikaci, bude zrušeno stahování titulů i stahování aktualizace titulu."
                                       << false;
    QTest::newRow("update only") << false << 0 << true << false << no << "Ukončit?"
                                 << ask + "\n\nPokud zavřete aplikaci, stahování aktualizace titulu bude zrušeno." << false;
    QTest::newRow("deleting") << false << 0 << false << true << no << "Ukončit?"
                              << ask + "\n\nPokud zavřete aplikaci dřív, než doběhne mazání souborů, zůstanou na disku nesmazané soubory."
                              << false;
    // With a title open, a running title download and a pending deletion bring no question and the
    // window closes. Only an update download is asked about then, as the next two rows show, with
    // another title, text and pair of buttons.
    QTest::newRow("open title, nothing runs") << true << 1 << false << true << no << "" << "" << true;
    const QString updateText = QStringLiteral("Pokud zavřete seznam dokumentů, stahování aktualizace titulu bude zrušeno.");
    QTest::newRow("open title, update, OK") << true << 0 << true << false << int(QMessageBox::Ok) << "Uzavřít?" << updateText << true;
    QTest::newRow("open title, update, Cancel") << true << 0 << true << false << int(QMessageBox::Cancel) << "Uzavřít?"
                                                << updateText << false;
}

void TestTitleListThread::closeGuard()
{
    QFETCH(bool, titleOpen);
    QFETCH(int, databases);
    QFETCH(bool, update);
    QFETCH(bool, deleting);
    QFETCH(int, answer);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, closes);
    vq::titlecontext::setDocFolder(titleOpen ? QDir::currentPath() : QString(), 0);
    QCOMPARE(vq::MainWindow::isInWorkFolder(), !titleOpen);
    QList<TitleCatalogTitleDownload *> downloads;
    for (int i = 0; i < databases; ++i)
        downloads << heldDownload();
    // Confirms the starting state, so that Paused seen later can only come from the guard.
    for (TitleCatalogTitleDownload *download : downloads)
        QCOMPARE(download->downloadState(), int(TitleCatalogTitleDownload::Database));
    vq::CommonDocIndex window(false, nullptr);
    vq::StudentDocIndexData record(QDir(), QStringLiteral("upd"), QStringLiteral("upd.vq"), 0, 1, QString(),
                                   QStringLiteral("upd/upd.zip"), QString());
    // The window holds the address of a local that is destroyed before it; the list is cleared at
    // the end for that reason.
    window.records << &record;
    if (update) {
        vqtest::LoopbackHttpServer::Reply held;
        held.body = QByteArray(5000, 'u');
        held.holdAfter = 0;
        // The download starts when it is constructed, so the reply is set first. Holding it from
        // byte 0 keeps the update running for the whole row.
        documents->setReply("/documents/upd/upd.vq", held);
        record.updateDownload = new vq::TitleUpdateDownload(QStringLiteral("upd/upd.vq"));
    }
    // The count alone makes the guard see a deletion under way; no file is touched.
    if (deleting)
        record.deleteSteps = 3;
    // Must be in place before closeGuard() is called, because the message box blocks there until
    // it is answered. An answer is pushed even for the row without a question, where shown() has
    // to stay empty.
    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::StandardButton(answer));
    QStringList statesWhileAsked;
    // Runs while the box is open, the one moment at which the pause can be seen; after the answer
    // the downloads are already running again.
    answers.setOnShown([&](const vqtest::ModalAnswerer::Shown &) {
        for (TitleCatalogTitleDownload *download : downloads)
            statesWhileAsked << QString::number(download->downloadState(), 16);
    });
    QCOMPARE(window.closeGuard(nullptr), closes);
    if (title.isEmpty()) {
        QVERIFY(answers.shown().isEmpty());
    } else {
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("warning"));
        QCOMPARE(answers.last().title, title);
        QCOMPARE(answers.last().text, text);
    }
    if (!titleOpen && databases > 0) {
        // Paused while the question was open, running again after "Ne".
        const QString pausedState =
            QString::number(TitleCatalogTitleDownload::Database | TitleCatalogTitleDownload::Paused, 16);
        // One question gives one entry for each download, so two titles give the same state twice.
        // A second question would lengthen the list.
        QCOMPARE(statesWhileAsked, QStringList(QVector<QString>(databases, pausedState).toList()));
        for (TitleCatalogTitleDownload *download : downloads)
            QCOMPARE(download->downloadState(), int(TitleCatalogTitleDownload::Database));
    }
    window.records.clear();
}

void TestTitleListThread::statusCellPauseButton()
{
    vqtest::LoopbackHttpServer::Reply held;
    held.body = QByteArray(5000, 'u');
    held.holdAfter = 0;
    documents->setReply("/documents/upd/upd.vq", held);
    vq::ShowDocIndex window(false, nullptr, QString(), QString());
    // The window's own table is set aside for one shown alone; it is put
    // back before the window goes.
    vq::ShowDocIndexTV *ownView = window.view;
    vq::ShowDocIndexModel *ownModel = window.model;
    // A failing check returns from the function at once, so the restoring is tied to the scope.
    // The guard is declared after the window and before the local model and view, hence it runs
    // once those are gone but while the window still exists.
    const auto restoreTable = qScopeGuard([&] {
        window.records.clear();
        window.view = ownView;
        window.model = ownModel;
        window.statusDelegate->setView(ownView, &window);
    });
    vq::ShowDocIndexData record(QDir(), QStringLiteral("upd"), QStringLiteral("upd.vq"), 1, QStringList(), QString());
    vq::ShowDocIndexData other(QDir(), QStringLiteral("oth"), QStringLiteral("oth.vq"), 1, QStringList(), QString());
    record.infoState = 0;
    other.infoState = 0;
    window.records << &record << &other;
    record.updateDownload = new vq::TitleUpdateDownload(QStringLiteral("upd/upd.vq"));
    QCOMPARE(record.updateDownload->state(), int(vq::TitleUpdateDownload::Database));
    // Sets the record's update state and prepares its progress bar. The format shows 0 B because
    // the server holds the database back from the first byte.
    record.showUpdateDownloadStart();
    QCOMPARE(record.updateState, 0x400);
    QCOMPARE(record.progressBar->format(), QStringLiteral("Stahování  0 B"));
    // The second title gets the same display but no download, so that its row looks alike while
    // the button belongs to the first title.
    other.showUpdateDownloadStart();
    window.updateDownloadTitle = &record;
    vq::ShowDocIndexModel model(&window.records);
    vq::ShowDocIndexTV view(&window.records, &window.threadData->closing, &window);
    window.view = &view;
    window.model = &model;
    // The delegate must know the substitute table before it paints there, since the button's place
    // is worked out for that view.
    window.statusDelegate->setView(&view, &window);
    view.setModel(&model);
    view.setItemDelegateForColumn(4, window.statusDelegate);
    // The status column is 4. Seven columns of 40 and one of 200 make 480 pixels, and the rows 65
    // + 5 + 65 + 5 = 140, so everything fits into 700 by 300 and nothing has to be scrolled.
    for (int c = 0; c < 8; ++c)
        view.setColumnWidth(c, c == 4 ? 200 : 40);
    for (int r = 0; r < model.rowCount(); ++r)
        view.setRowHeight(r, r % 2 ? 5 : 65);
    view.resize(700, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Grabbing paints at once, and painting the status cell is what fills statusCellButton. Read
    // earlier, the offsets would not describe this table.
    view.viewport()->grab();
    // The button sits at the right end of the status cell, vertically
    // centred; the bar fills what is left of it.
    QCOMPARE(window.statusCellButton.right, 0);
    // Offsets count from the cell's top left corner: 200 - 32 = 168 across and (65 - 32) / 2 = 16
    // down, by integer division.
    QCOMPARE(window.statusCellButton.left, 200 - 32);
    QCOMPARE(window.statusCellButton.top, (65 - 32) / 2);
    QSignalSpy clicked(&view, &QAbstractItemView::clicked);
    const QRect cell = view.visualRect(model.index(0, 4));
    // Eight pixels inside the button, at 176, 24 of the cell. visualRect() gives viewport
    // coordinates, which is why the clicks go to the viewport and not to the view.
    const QPoint onButton = cell.topLeft() + QPoint(window.statusCellButton.left + 8, window.statusCellButton.top + 8);
    clickThroughScroller(view.viewport(), onButton);
    QVERIFY(record.updateDownload->state() & vq::TitleUpdateDownload::Paused);
    // The button swallows the press, so the view must not report a click on the title as well.
    QCOMPARE(clicked.count(), 0);
    view.viewport()->grab();
    clickThroughScroller(view.viewport(), onButton);
    QVERIFY(!(record.updateDownload->state() & vq::TitleUpdateDownload::Paused));
    // The same place in the other title's row is no button of its own.
    QVERIFY(!window.pressInStatusCell(&other, view.visualRect(model.index(2, 4)).topLeft()
                                                  + QPoint(window.statusCellButton.left + 8, window.statusCellButton.top + 8)));
    // Near the cell's left end lies the bar, not the button, so this press goes through as an
    // ordinary click.
    clickThroughScroller(view.viewport(), cell.topLeft() + QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
    // The two records are destroyed before the guard above runs, so the list has to be emptied
    // here already.
    window.records.clear();
}

// The tests use widgets and need the QApplication this macro creates. The moc file is included
// below because the classes with Q_OBJECT are declared in this source file.
QTEST_MAIN(TestTitleListThread)
#include "tst_titlelistthread.moc"
