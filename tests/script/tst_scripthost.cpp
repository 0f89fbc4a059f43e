// The script host against hostile title scripts: the API object outlives a
// script that asks to delete it, a run outlives its owner, and the hidden
// page reaches no server and no file. Runs of item scripts: the include
// text and the page events.

#include "LoopbackHttpServer.h"
#include "OpenTitleFixture.h"

#include "app/UserCredentials.h"
#include "items/RectItem.h"
#include "items/ScriptItem.h"
#include "mainwindow/MainWindow.h"
#include "app/ModalSeam.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "script/ScriptHost.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

// Runs scripts that try to delete their own host objects, to reach a server or a file, or to
// remove the item they belong to, and checks what is left afterwards. Scripts go in either
// straight through a ScriptHost or through an item that makes its own host; results come back
// through the page title, ScriptFunc::scriptStore or guarded pointers. The store is static, so
// init empties it after opening a new title, and cleanup drains queued events before closing that
// title. Rows written by SQL become items on the page when the page is shown or the row is built
// by hand.
class TstScriptHost : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void apiOutlivesDeleteLater_data();
    void apiOutlivesDeleteLater();
    void itemRunsAgainAfterDeleteLater_data();
    void itemRunsAgainAfterDeleteLater();
    void pageReachesNoServer_data();
    void pageReachesNoServer();
    void pageReadsNoFile_data();
    void pageReadsNoFile();
    void firstIncludeOnly();
    void runOutlivesItsOwner_data();
    void runOutlivesItsOwner();
    void pageEvents_data();
    void pageEvents();

private:
    void addScriptRow(int id, int pageId, const QString &name, const QString &script);
    // Shows the active page and lets its queued page events run.
    void showActivePage();
};

namespace {

// Two tests share these rows, so a way of asking for deletion that is added here is tried both on
// a bare host and on the host of an item.
void deleteLaterRows()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("by name") << "q.deleteLater();";
    // QtWebKit also offers a method under its full signature, as a property of its own, so this
    // row reaches the slot by a different name than the row above.
    QTest::newRow("by signature") << "q['deleteLater()']();";
    // Calling the signal emits it while the object still lives, so a listener hears of an end that
    // has not happened; the real request follows in the same script.
    QTest::newRow("after a false destroyed signal") << "q.destroyed(); q.deleteLater();";
    QTest::newRow("twice") << "q.deleteLater(); q.deleteLater();";
}

} // namespace

void TstScriptHost::init()
{
    QVERIFY(openNewTitle(QStringLiteral("Skripty"), 400, 300));
    showPage(QSize(400, 300));
    vq::titlecontext::setTitleWritable(true);
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow *window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QString());
    window->pageViewAction("actionAnonymLayer")->setChecked(true);
    // What an earlier test stored would change later results: pageEvents appends to 'ev' and one
    // row of runOutlivesItsOwner counts on from 'depth'.
    vq::ScriptFunc::scriptStore.clear();
}

// The handler goes first because the one of runOutlivesItsOwner holds a reference to a local
// counter that is gone by now; a message box opened by the events drained next would otherwise
// write through it. The title closes last, so those events still find it open.
void TstScriptHost::cleanup()
{
    vq::ModalSeam::clearHandler();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    closeTitle();
}

// Writes the row past the title object, so a test that needs the item on the page must show the
// page afterwards. A failing QVERIFY2 returns from this helper and marks the test failed, but the
// caller carries on.
void TstScriptHost::addScriptRow(int id, int pageId, const QString &name, const QString &script)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, name, src, left, top, width, height, layer, "
                                 "created_by) values(?, ?, 'script', ?, ?, 0, 0, 20, 20, 1, 'autor')"));
    // The order must match the question marks of the statement: id, pg_id, name, src. Bound values
    // let a script contain quotes without escaping.
    for (const QVariant &value : QVariantList{id, pageId, name, script})
        query.addBindValue(value);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
}

void TstScriptHost::showActivePage()
{
    title->showActPage();
    // Every posted event of the showing, and of what its event scripts post,
    // runs within a bounded number of rounds: a page that resets itself for
    // ever shows as more runs than expected.
    for (int round = 0; round < 50; ++round)
        QCoreApplication::processEvents();
}

void TstScriptHost::apiOutlivesDeleteLater_data()
{
    deleteLaterRows();
}

void TstScriptHost::apiOutlivesDeleteLater()
{
    QFETCH(QString, script);
    // Made on the heap so that the test itself decides when the host dies and can check that the
    // API object goes with it, and not before.
    auto *host = new vq::ScriptHost(42);
    QPointer<vq::ScriptFunc> api = host->api();
    QVERIFY(api);
    host->run(script);
    // Deferred deletions are sent by hand, since no event loop runs here to deliver them. Without
    // this line the next check would pass merely because the deletion was still waiting in the
    // queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(api, "the script deleted the API object");
    QCOMPARE(host->api(), api.data());
    // A living C++ object is not enough: the script side must still reach it under the name q. The
    // 42 is the id given to the host above.
    QCOMPARE(host->page()->mainFrame()->evaluateJavaScript(QStringLiteral("q.id()")).toInt(), 42);
    delete host;
    QVERIFY(!api);
}

void TstScriptHost::itemRunsAgainAfterDeleteLater_data()
{
    deleteLaterRows();
}

// The item's next run replaces the host, and turning the page deletes the
// item with its host: neither may delete the API object a second time.
void TstScriptHost::itemRunsAgainAfterDeleteLater()
{
    QFETCH(QString, script);
    QSqlQuery query;
    QVERIFY(query.exec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer) "
                                      "values(5, 1, 'rect', 10, 20, 100, 50, 3)")));
    auto *item = new vq::RectItem(view, vq::VarnelFile::getItem(5));
    scene->addItem(item);
    item->runScript(script);
    QPointer<vq::ScriptFunc> first = item->lastScriptHost()->api();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(first, "the script deleted the API object");
    item->runScript(QStringLiteral("document.title = 'ran ' + q.id();"));
    // No events are sent between the second run and this check, so the first API object has to be
    // gone by the time runScript returns.
    QVERIFY(!first);
    QCOMPARE(item->lastScriptHost()->page()->mainFrame()->title(), QStringLiteral("ran 5"));
    QPointer<vq::ScriptFunc> second = item->lastScriptHost()->api();
    item->runScript(script);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!second);
    QPointer<vq::ScriptFunc> third = item->lastScriptHost()->api();
    QVERIFY(third);
    // Deleting the item directly takes the place of turning the page; the host of the last run and
    // its API object must go along.
    delete item;
    QVERIFY(!third);
}

void TstScriptHost::pageReachesNoServer_data()
{
    // Each script ends by setting the page title, whatever became of its
    // request; {http} stands for the server's address, {ws} for the same
    // address of its WebSockets.
    QTest::addColumn<QString>("script");
    // Each row runs in a fresh page, so the helper is defined anew at the head of each script.
    // Success and failure both lead to it, which keeps a blocked request from looking like a
    // hanging one.
    const QString done = QStringLiteral("function done() { document.title = 'done'; }");
    QTest::newRow("XMLHttpRequest")
        << done + "var r = new XMLHttpRequest(); r.onloadend = done; r.open('GET', '{http}/xhr'); r.send();";
    QTest::newRow("picture")
        << done + "var i = new Image(); i.onload = i.onerror = done; i.src = '{http}/picture.png';";
    QTest::newRow("style sheet")
        << done + "var l = document.createElement('link'); l.rel = 'stylesheet'; l.onload = l.onerror = done;"
                  " l.href = '{http}/style.css'; document.head.appendChild(l);";
    // An EventSource reconnects by itself after an error, so it is closed before the script
    // reports that it is done.
    QTest::newRow("event source")
        << done + "var e = new EventSource('{http}/events'); e.onerror = function () { e.close(); done(); };";
    QTest::newRow("WebSocket")
        << done + "try { var s = new WebSocket('{ws}/socket'); s.onerror = s.onclose = done; }"
                  " catch (e) { done(); }";
    // A frame has a window of its own with its own WebSocket constructor, so whatever is done to
    // the constructor of the main window does not by itself reach this one.
    QTest::newRow("WebSocket of a frame")
        << done + "var f = document.createElement('iframe'); document.body.appendChild(f);"
                  " try { var s = new f.contentWindow.WebSocket('{ws}/socket'); s.onerror = s.onclose = done; }"
                  " catch (e) { done(); }";
}

void TstScriptHost::pageReachesNoServer()
{
    QFETCH(QString, script);
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setReply("/xhr", "text");
    const QString address = server.url(QString()).toString();
    QString socketAddress = address;
    socketAddress.replace(QStringLiteral("http:"), QStringLiteral("ws:"));

    vq::ScriptHost host(3);
    // The spy is attached before the run, because a script may set the title before run() returns
    // and the signal would then be missed.
    QSignalSpy reported(host.page()->mainFrame(), &QWebFrame::titleChanged);
    script.replace(QStringLiteral("{http}"), address).replace(QStringLiteral("{ws}"), socketAddress);
    host.run(script);
    QDeadlineTimer deadline(90000);
    // The wait is cut to what is left of the one deadline, and at least 1 ms, as the time may run
    // out between the loop's test and this call.
    while (reported.isEmpty() && !deadline.hasExpired())
        reported.wait(int(qMax<qint64>(1, deadline.remainingTime())));
    QStringList seen;
    for (const vqtest::LoopbackHttpServer::Request &request : server.requests())
        seen << QString::fromLatin1(request.method + ' ' + request.path);
    // Finishing is checked before silence: a script that never got to its request would also leave
    // the server's list empty.
    QVERIFY2(!reported.isEmpty(),
             qPrintable(QStringLiteral("the script did not finish; the server saw: ") + seen.join(", ")));
    QVERIFY2(seen.isEmpty(), qPrintable(QStringLiteral("the server saw: ") + seen.join(", ")));
}

void TstScriptHost::pageReadsNoFile_data()
{
    QTest::addColumn<QString>("script");
    // The title carries what was read after the colon: a successful read would give
    // 'done:tajemstvi', a refused one gives the bare 'done:' that the test expects.
    QTest::newRow("XMLHttpRequest")
        << "var r = new XMLHttpRequest(); r.onloadend = function () { document.title = 'done:' + r.responseText; };"
           " try { r.open('GET', '{file}'); r.send(); } catch (e) { document.title = 'done:'; }";
    QTest::newRow("picture")
        << "var i = new Image(); i.onload = function () { document.title = 'done:' + i.width; };"
           " i.onerror = function () { document.title = 'done:'; }; i.src = '{file}';";
}

// A file outside the title folder is not read, whatever the script asks.
void TstScriptHost::pageReadsNoFile()
{
    QFETCH(QString, script);
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString path = outside.filePath(QStringLiteral("tajne.txt"));
    QFile secret(path);
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("tajemstvi");
    secret.close();
    vq::ScriptHost host(3);
    QSignalSpy reported(host.page()->mainFrame(), &QWebFrame::titleChanged);
    host.run(script.replace(QStringLiteral("{file}"), QUrl::fromLocalFile(path).toString()));
    QDeadlineTimer deadline(90000);
    while (reported.isEmpty() && !deadline.hasExpired())
        reported.wait(int(qMax<qint64>(1, deadline.remainingTime())));
    QVERIFY2(!reported.isEmpty(), "the script did not finish");
    QCOMPARE(host.page()->mainFrame()->title(), QStringLiteral("done:"));
}

// Of two include items only the one with the lowest id is part of a run.
void TstScriptHost::firstIncludeOnly()
{
    // The higher id is inserted first, so order of insertion and order of ids disagree, and the
    // result shows that the id decides. Script 5 wins: typeof gives 'function' for f5 and
    // 'undefined' for f9.
    addScriptRow(9, 1, QStringLiteral("include"), QStringLiteral("function f9() { return 9; }"));
    addScriptRow(5, 1, QStringLiteral("include"), QStringLiteral("function f5() { return 5; }"));
    QSqlQuery query;
    QVERIFY(query.exec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer) "
                                      "values(7, 1, 'rect', 10, 20, 100, 50, 3)")));
    auto *item = new vq::RectItem(view, vq::VarnelFile::getItem(7));
    scene->addItem(item);
    item->runScript(QStringLiteral("q.set('include', typeof f5 + ',' + typeof f9 + ',' + q.id());"));
    QCOMPARE(vq::ScriptFunc::scriptStore.value(QStringLiteral("include")), QStringLiteral("function,undefined,7"));
}

void TstScriptHost::runOutlivesItsOwner_data()
{
    // The message box runs its own event loop: queued work gets through
    // while the script waits in it.
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("ownerStays");
    QTest::newRow("hides its own item") << "q.hide(q.id());" << false;
    QTest::newRow("turns the page") << "q.gotoPage(2);" << false;
    QTest::newRow("resets the page") << "q.resetActPage();" << false;
    QTest::newRow("deletes q") << "q.deleteLater();" << true;
    // The stored counter goes 1, 2, 3 and the third run asks for no further one, so the chain ends
    // by itself.
    QTest::newRow("runs its own item again")
        << "var n = Number(q.get('depth') || '0') + 1; q.set('depth', '' + n); if (n < 3) q.action(q.id());" << true;
}

void TstScriptHost::runOutlivesItsOwner()
{
    QFETCH(QString, script);
    QFETCH(bool, ownerStays);
    QSqlQuery query;
    QVERIFY(query.exec(QStringLiteral("insert into pages(id, doc_id, ord) values(2, 1, 2)")));
    // The tail is the proof of survival: 'after' is written behind the message box, so it changes
    // only if the run got past the events handled there.
    addScriptRow(6, 1, QStringLiteral("tlačítko"), script + QStringLiteral(" q.alert('a'); q.set('after', q.get('after') + 'x');"));
    int messages = 0;
    // Pumps events in the middle of the script, as the event loop of a real box would. This gives
    // a queued removal of the item its chance while the item's script is still on the stack.
    vq::ModalSeam::setHandler([&messages](vq::ModalSeam::Request &request) {
        ++messages;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return request.kind == QLatin1String("information") ? int(QMessageBox::Ok) : int(QMessageBox::No);
    });
    // Starting from '-' one finished run leaves '-x'. The check below compares just the beginning,
    // because the row that runs its item again may append more than one x.
    vq::ScriptFunc::scriptStore.insert(QStringLiteral("after"), QStringLiteral("-"));
    // Saved first, since resetting the page drops unsaved changes and would take the script row
    // with it. The page cache is then read again because page 2 was inserted by SQL.
    QVERIFY(title->commitChanges());
    title->reloadPageCache();
    title->showActPage();
    QCoreApplication::processEvents();
    auto *item = dynamic_cast<vq::ScriptItem *>(scene->getFileItemById(6));
    QVERIFY(item);
    QPointer<vq::ScriptItem> owner = item;
    // The owner must still exist when doAction returns. Only then is its removal waited for, and
    // just in the rows that expect it; the others skip the loop and find it alive.
    item->doAction(true);
    QVERIFY2(owner, "the item was deleted while its script ran");
    QVERIFY(messages > 0);
    QVERIFY(vq::ScriptFunc::scriptStore.value(QStringLiteral("after")).startsWith(QLatin1String("-x")));
    QDeadlineTimer deadline(60000);
    while (owner && !ownerStays && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    QCOMPARE(bool(owner), ownerStays);
}

// The store is not emptied between the two showings, so shownAgain continues entered. In the first
// row entering gives L then R, and the second showing adds a single R: 'LR' becomes 'LRR', as the
// load script does not run again. The last row resets once per showing, hence two R each time:
// 'LRR', then 'LRRRR'.
void TstScriptHost::pageEvents_data()
{
    QTest::addColumn<QString>("loadScript");
    QTest::addColumn<QString>("reloadScript");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("shownAgain");
    const QString load = QStringLiteral("q.set('ev', (q.get('ev') || '') + 'L');");
    const QString reload = QStringLiteral("q.set('ev', (q.get('ev') || '') + 'R');");
    QTest::newRow("load before reload") << load << reload << "LR" << "LRR";
    QTest::newRow("reset call of a load script is left out")
        << load + QStringLiteral(" q.resetActPage();") << reload << "LR" << "LRR";
    QTest::newRow("reset with an argument in a load script")
        << load + QStringLiteral(" q.resetActPage(false);") << reload << "LRR" << "LRRR";
    QTest::newRow("a reload script resets once") << load << reload + QStringLiteral(" q.resetActPage();") << "LRR"
                                                 << "LRRRR";
}

void TstScriptHost::pageEvents()
{
    QFETCH(QString, loadScript);
    QFETCH(QString, reloadScript);
    QFETCH(QString, entered);
    QFETCH(QString, shownAgain);
    // The reload script gets the lower id on purpose: running the scripts in order of id would
    // give 'RL' instead of the expected 'LR'.
    addScriptRow(3, 1, QStringLiteral("onPageReload"), reloadScript);
    addScriptRow(4, 1, QStringLiteral("onPageLoad"), loadScript);
    // Saved: a page reset gives up what was not.
    QVERIFY(title->commitChanges());
    showActivePage();
    QCOMPARE(vq::ScriptFunc::scriptStore.value(QStringLiteral("ev")), entered);
    showActivePage();
    QCOMPARE(vq::ScriptFunc::scriptStore.value(QStringLiteral("ev")), shownAgain);
}

QTEST_MAIN(TstScriptHost)
#include "tst_scripthost.moc"
