// The script host against hostile title scripts: the API object outlives a
// script that asks to delete it, and the hidden page reaches no server.

#include "LoopbackHttpServer.h"
#include "OpenTitleFixture.h"

#include "items/RectItem.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "script/ScriptHost.h"
#include "titledb/VarnelFile.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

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
};

namespace {

void deleteLaterRows()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("by name") << "q.deleteLater();";
    QTest::newRow("by signature") << "q['deleteLater()']();";
    QTest::newRow("after a false destroyed signal") << "q.destroyed(); q.deleteLater();";
    QTest::newRow("twice") << "q.deleteLater(); q.deleteLater();";
}

} // namespace

void TstScriptHost::init()
{
    QVERIFY(openNewTitle(QStringLiteral("Skripty"), 400, 300));
    showPage();
}

void TstScriptHost::cleanup()
{
    closeTitle();
}

void TstScriptHost::apiOutlivesDeleteLater_data()
{
    deleteLaterRows();
}

void TstScriptHost::apiOutlivesDeleteLater()
{
    QFETCH(QString, script);
    auto *host = new vq::ScriptHost(42);
    QPointer<vq::ScriptFunc> api = host->api();
    QVERIFY(api);
    host->run(script);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(api, "the script deleted the API object");
    QCOMPARE(host->api(), api.data());
    QCOMPARE(host->page()->mainFrame()->evaluateJavaScript(QStringLiteral("q.getId()")).toInt(), 42);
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
    item->runScript(QStringLiteral("document.title = 'ran ' + q.getId();"));
    QVERIFY(!first);
    QCOMPARE(item->lastScriptHost()->page()->mainFrame()->title(), QStringLiteral("ran 5"));
    QPointer<vq::ScriptFunc> second = item->lastScriptHost()->api();
    item->runScript(script);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!second);
    QPointer<vq::ScriptFunc> third = item->lastScriptHost()->api();
    QVERIFY(third);
    delete item;
    QVERIFY(!third);
}

void TstScriptHost::pageReachesNoServer_data()
{
    // Each script ends by setting the page title, whatever became of its
    // request; {http} stands for the server's address, {ws} for the same
    // address of its WebSockets.
    QTest::addColumn<QString>("script");
    const QString done = QStringLiteral("function done() { document.title = 'done'; }");
    QTest::newRow("XMLHttpRequest")
        << done + "var r = new XMLHttpRequest(); r.onloadend = done; r.open('GET', '{http}/xhr'); r.send();";
    QTest::newRow("picture")
        << done + "var i = new Image(); i.onload = i.onerror = done; i.src = '{http}/picture.png';";
    QTest::newRow("style sheet")
        << done + "var l = document.createElement('link'); l.rel = 'stylesheet'; l.onload = l.onerror = done;"
                  " l.href = '{http}/style.css'; document.head.appendChild(l);";
    QTest::newRow("event source")
        << done + "var e = new EventSource('{http}/events'); e.onerror = function () { e.close(); done(); };";
    QTest::newRow("WebSocket")
        << done + "try { var s = new WebSocket('{ws}/socket'); s.onerror = s.onclose = done; }"
                  " catch (e) { done(); }";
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
    QSignalSpy reported(host.page()->mainFrame(), &QWebFrame::titleChanged);
    script.replace(QStringLiteral("{http}"), address).replace(QStringLiteral("{ws}"), socketAddress);
    host.run(script);
    QDeadlineTimer deadline(90000);
    while (reported.isEmpty() && !deadline.hasExpired())
        reported.wait(int(qMax<qint64>(1, deadline.remainingTime())));
    QStringList seen;
    for (const vqtest::LoopbackHttpServer::Request &request : server.requests())
        seen << QString::fromLatin1(request.method + ' ' + request.path);
    QVERIFY2(!reported.isEmpty(),
             qPrintable(QStringLiteral("the script did not finish; the server saw: ") + seen.join(", ")));
    QVERIFY2(seen.isEmpty(), qPrintable(QStringLiteral("the server saw: ") + seen.join(", ")));
}

QTEST_MAIN(TstScriptHost)
#include "tst_scripthost.moc"
