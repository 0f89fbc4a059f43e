// The web-service client against the stand-in service on 127.0.0.1: a log-in
// as it travels, the generic request's checks, the operations' clock
// correction and repeats, HTTPS with a certificate made here, a client
// replaced while a thread's call runs on it, a client given up while a
// thread's call waits on it, and one that connects no more after its last
// moment; a client whose first call comes long after it was made, from the
// window or from a thread.

#include "FakeWsService.h"
#include "ModalAnswerer.h"

#include "app/DebugLog.h"
#include "app/IniFile.h"
#include "app/ProxySettings.h"
#include "app/VarnelSettings.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/OnlineUsers.h"
#include "net/WsClient.h"
#include "util/RequestToken.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <climits>
#include <functional>
#include <memory>

namespace {

using Reply = vqtest::FakeWsService::Reply;

// The password digest the tests pass with their calls. It must not show up as it is in a request
// or in the debug log; changePasswd is the exception, since that operation sends the old digest as
// a value.
const QString digest = QStringLiteral("955db0b81ef1989b4a4dfeae8061a9a6");

// Writes the host before making the client, because a client takes its host when it is made and a
// later change of the setting does not reach it. The setting stays behind for clients made after
// this one.
std::unique_ptr<vq::WsClient> clientFor(const QString &host)
{
    // The store is shared by the whole process, so a test that wants another host has to write its
    // own before making a client.
    vq::settingsStore()->setValue(QString::fromLatin1(vq::WsClient::hostSettingKey), host);
    return std::make_unique<vq::WsClient>();
}

// UTC in the text form the tests hand to setServerTime, getTime and a record's actualTime. With 3
// the result falls on another date than ours, with 0 on the same one, and the date is what decides
// whether a call is repeated.
QString serverTimeIn(int days)
{
    return QDateTime::currentDateTimeUtc().addDays(days).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The service's clock equals ours again.
void resetServerClock()
{
    // The learnt clock difference outlives the client that learnt it. After a row that moved the
    // clock three days, the next test's tokens would carry the wrong date without this.
    QString now = serverTimeIn(0);
    vq::setServerTime(now);
}

// A result with just a code and, where the row is about the clock, the service's time. The time
// matters for -101, which the client answers by comparing dates.
vq::GenericResult record(int code, const QString &actualTime = QString())
{
    vq::GenericResult r;
    r.code = code;
    r.actualTime = actualTime;
    return r;
}

// Only the list is set and the kind keeps its default, so this is a normal SOAP answer; an empty
// list gives an answer without records.
Reply records(const QList<vq::GenericResult> &list)
{
    Reply reply;
    reply.records = list;
    return reply;
}

// The answer of operations that return a number, such as logout.
Reply integer(int value)
{
    Reply reply;
    reply.integer = value;
    return reply;
}

// The answer of operations that return a string, such as login2, echo and getTime.
Reply text(const QString &value)
{
    Reply reply;
    reply.text = value;
    return reply;
}

// Here the kind has to be set too, or the status would be ignored in favour of a normal answer.
// The client hands the status on as its error code: 503 comes back as 503.
Reply httpStatus(int status)
{
    Reply reply;
    reply.kind = Reply::HttpStatus;
    reply.httpStatus = status;
    return reply;
}

// Runs a program to its end; false when it could not or failed.
bool runTool(const QString &program, const QStringList &args, const QString &dir)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(program, args);
    // The order matters: waitForFinished is also false when the program could not start or ran
    // longer than a minute, and the exit code means something only after a normal exit.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace

// Test columns travel as QVariant, so both types must be known to the meta-type system;
// QList<Reply> follows from Reply by itself. The comma in the function type stands inside
// parentheses, so the macro still sees one argument.
Q_DECLARE_METATYPE(vqtest::FakeWsService::Reply)
Q_DECLARE_METATYPE(std::function<bool(vq::WsClient &, QString &)>)

class TstWsClient : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests and started once. Its scripts and log are emptied before each test, so
    // request counts start at zero. Tests that need TLS or an answer held back for minutes start a
    // service of their own.
    vqtest::FakeWsService service;

private slots:
    void initTestCase();
    void init();
    void login2OnTheWire();
    void genericChecks_data();
    void genericChecks();
    void genericRequestElements();
    void onlineUsersInSecondPlace();
    void absentAndEmptyRecords();
    void recordsOfAnAnswer();
    void subAccounts();
    void operationRequests_data();
    void operationRequests();
    void operationRepeats_data();
    void operationRepeats();
    void secretsStayOutOfTheDebugLog();
    void https();
    void recreatedWhileAThreadCalls();
    void abandonedWhileAThreadWaits();
    void noAttemptAfterItsLastMoment();
    void answerSizeBounded_data();
    void answerSizeBounded();
    void firstCallTakesTheSettingsOfItsMaking_data();
    void firstCallTakesTheSettingsOfItsMaking();
    void givenUpBeforeItsFirstCall();
    void windowClientLogsInAndReportsErrors();
};

void TstWsClient::initTestCase()
{
    // The debug log is on for this process, into a file of the test's.
    QFile ini(vq::iniFilePath());
    // Truncate drops whatever an earlier run left, so the settings of this run are the ones
    // written below.
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The path is made absolute so that the log's place does not depend on how a relative name
    // would be resolved.
    ini.write("[vqcfg]\ndebug=1\ndebugFile=" + QDir::current().absoluteFilePath(QStringLiteral("ws-debug.log")).toUtf8()
              + "\n");
    // Closing flushes the text; the settings must be on disk before code under test reads them.
    ini.close();
    QVERIFY(service.start());
}

// Qt Test runs this before each test function and again before each data row, so rows cannot see
// one another's replies, requests or clock correction.
void TstWsClient::init()
{
    service.clearScripts();
    service.clearLog();
    resetServerClock();
}

// Pins the request down to its header lines and namespaces, so that a change in how it is written
// is noticed here and not by the real service.
void TstWsClient::login2OnTheWire()
{
    // The answer holds a non-ASCII letter, so the comparison below also covers the decoding of the
    // text.
    service.answerText(QStringLiteral("login2"), QStringLiteral("12#teacher#x#y#Jana Nová"));
    auto client = clientFor(service.hostUrl());
    QString answer;
    QVERIFY(client->login2(answer, digest, QStringLiteral("jana"), QString()));
    QCOMPARE(answer, QStringLiteral("12#teacher#x#y#Jana Nová"));
    const QList<vqtest::FakeWsService::Request> log = service.requests();
    // Checked before first() is used, which needs a list that is not empty; it also shows that a
    // served login is sent once.
    QCOMPARE(log.size(), 1);
    const vqtest::FakeWsService::Request &sent = log.first();
    QCOMPARE(sent.requestLine, QByteArray("POST /vqws-0.1/services/FolvexWS.FolvexWSHttpSoap11Endpoint/ HTTP/1.1"));
    // Compared as a list, so the order of the headers counts as well as their text. The length is
    // that of the body received, in bytes, not in characters.
    QCOMPARE(sent.headerLines,
             (QList<QByteArray>{"Host: 127.0.0.1:" + QByteArray::number(service.port()), "User-Agent: gSOAP/2.8",
                                "Content-Type: application/soap+xml; charset=utf-8; action=\"urn:login2\"",
                                "Content-Length: " + QByteArray::number(sent.body.size()), "Connection: close",
                                "SOAPAction: \"urn:login2\""}));
    // The SOAP 1.2 envelope namespace, although the endpoint's name speaks of Soap11 and a
    // SOAPAction header is sent as well.
    QVERIFY(sent.body.contains("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\" "
                               "xmlns:SOAP-ENC=\"http://www.w3.org/2003/05/soap-encoding\" xmlns:xsi="));
    // The operation element must follow the Body tag directly and carry the ns3 prefix.
    QVERIFY(sent.body.contains("xmlns:ns2=\"http://records.ws.folvex.cz/xsd\" xmlns:ns3=\"http://ws.folvex.cz/xsd\" "
                               "xmlns:ns1=\"http://ws.folvex.cz\"><SOAP-ENV:Body><ns3:login2>"));
    QVERIFY(!sent.body.contains("SOAP-ENV:Header"));
    // The token is computed anew from user name, digest and the corrected date. The clock was
    // reset in init, so both sides use today's date.
    QCOMPARE(sent.value(QStringLiteral("hash")), vq::datedRequestToken(QStringLiteral("jana"), digest));
    QCOMPARE(sent.value(QStringLiteral("userName")), QStringLiteral("jana"));
    // The last login time was passed as a null string, and its element goes out all the same.
    QVERIFY(sent.has(QStringLiteral("lastLoginTime")));
    QCOMPARE(sent.value(QStringLiteral("hgbuildno")), QStringLiteral("6700 GA 2023-02-01#linux"));
    // The whole request is searched, headers included: only the token made from the digest may
    // travel.
    QVERIFY(!sent.raw.contains(digest.toLatin1()));
}

// The value column is the checked call's verdict: 0 for an accepted answer, 1 for a failed
// exchange, 2 for an answer or a list of names that cannot be used, -1 for an unknown user. A
// script with one reply serves that reply again when the client repeats its request.
void TstWsClient::genericChecks_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<Reply>>("replies");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("results");
    QTest::addColumn<int>("firstCode");
    const QStringList one{QStringLiteral("getUserPref")};
    const QStringList two{QStringLiteral("getNoteList"), QStringLiteral("getObriBlocks")};
    // An empty list of names is refused before anything is sent: no request is counted and the
    // scripted reply stays unused.
    QTest::newRow("empty list") << QStringList() << QList<Reply>{records({record(0)})} << 2
                                << "Server je volán s prázdným seznamem zpráv." << 0 << 0 << 0;
    // The regular case: as many records as names, in the same order, so the first code is 3.
    QTest::newRow("two and two") << two << QList<Reply>{records({record(3), record(4)})} << 0 << QString() << 1 << 2
                                 << 3;
    // Two names but one record. The call reports unintelligible data, yet the record that did come
    // stays in the list, hence one result.
    QTest::newRow("count mismatch") << two << QList<Reply>{records({record(0)})} << 2
                                    << "Server vrátil nesrozumitelná data." << 1 << 1 << 0;
    // An answer without records is a mismatch too, and leaves the list empty.
    QTest::newRow("none for one") << one << QList<Reply>{records({})} << 2 << "Server vrátil nesrozumitelná data."
                                  << 1 << 0 << 0;
    // A negative code is not an error in itself: -5 is returned in the record with verdict 0 and
    // no text, and the caller has to look at it.
    QTest::newRow("-5 is the caller's") << one << QList<Reply>{records({record(-5)})} << 0 << QString() << 1 << 1
                                        << -5;
    // -100 is taken as an error of the whole exchange, and its number is put into the message.
    QTest::newRow("-100") << one << QList<Reply>{records({record(-100)})} << 2
                          << "Komunikace se serverem skončila chybou -100." << 1 << 1 << -100;
    // The service's date equals ours, so a wrong clock cannot be the reason for the refusal. No
    // repeat is made and the user is reported as unknown after one request.
    QTest::newRow("-101 same day") << one << QList<Reply>{records({record(-101, serverTimeIn(0))})} << -1
                                   << "Uživatel je neznámý nebo má jiné heslo." << 1 << 1 << -101;
    // The service is three days ahead: the client takes over its date, builds a new token and asks
    // again. The second answer, code 1, replaces the first, so one result is left.
    QTest::newRow("-101 another day, then served")
        << one << QList<Reply>{records({record(-101, serverTimeIn(3))}), records({record(1)})} << 0 << QString() << 2
        << 1 << 1;
    // The clock is corrected once. A second -101 is final even though it again names another day,
    // which keeps the client from asking without end.
    QTest::newRow("-101 another day, twice")
        << one << QList<Reply>{records({record(-101, serverTimeIn(3))}), records({record(-101, serverTimeIn(3))})}
        << -1 << "Uživatel je neznámý nebo má jiné heslo." << 2 << 1 << -101;
    // After two failed attempts the list holds one record made by the client, with the HTTP status
    // as its code, and the error text is the bare number.
    QTest::newRow("exchange failed twice") << one << QList<Reply>{httpStatus(503)} << 1 << "503" << 2 << 1 << 503;
    // A failed exchange is repeated once without any question about the clock; nothing of the
    // first failure is left in the result.
    QTest::newRow("first attempt failed, second served")
        << one << QList<Reply>{httpStatus(503), records({record(7)})} << 0 << QString() << 2 << 1 << 7;
}

void TstWsClient::genericChecks()
{
    QFETCH(QStringList, names);
    QFETCH(QList<Reply>, replies);
    QFETCH(int, value);
    QFETCH(QString, error);
    QFETCH(int, requests);
    QFETCH(int, results);
    QFETCH(int, firstCode);
    // The replies are scripted for genericRequest, the one operation that carries the named
    // messages.
    service.script(QStringLiteral("genericRequest"), replies);
    auto client = clientFor(service.hostUrl());
    QList<vq::GenericResult> list;
    QString text;
    QCOMPARE(client->genericRequestChecked(&text, nullptr, list, digest, QStringLiteral("jana"), names,
                                           vq::GenericRequestFields()),
             value);
    QCOMPARE(text, error);
    QCOMPARE(service.requests(QStringLiteral("genericRequest")).size(), requests);
    QCOMPARE(list.size(), results);
    // The empty-list and no-record rows leave nothing to look at, and first() must not be called
    // on an empty list.
    if (results > 0)
        QCOMPARE(list.first().code, firstCode);
    // Picks the rows whose repeat came from a clock correction. Rows that start with an HTTP
    // failure also send two requests, but they learn no new date, so their tokens need not differ.
    if (requests == 2 && replies.first().kind == Reply::Answer) {
        // The repeat carries the token of the corrected date.
        const QList<vqtest::FakeWsService::Request> sent = service.requests();
        QVERIFY(sent.at(0).value(QStringLiteral("hash")) != sent.at(1).value(QStringLiteral("hash")));
        // The expected token is computed after the call, when the correction is in force, and so
        // carries the service's date and not ours.
        QCOMPARE(sent.at(1).value(QStringLiteral("hash")), vq::datedRequestToken(QStringLiteral("jana"), digest));
    }
}

// Uses the unchecked genericRequest to look at the elements alone. One record answers two names
// here and the call still succeeds: comparing the counts is the work of genericRequestChecked.
void TstWsClient::genericRequestElements()
{
    service.answerRecords({record(0)});
    auto client = clientFor(service.hostUrl());
    QList<vq::GenericResult> list;
    vq::GenericRequestFields fields;
    // INT_MIN means that no page is given and keeps the element out of the request. Zero cannot
    // serve for that, since it is sent as a page of its own.
    fields.pageOrd = INT_MIN;
    fields.keyword = QStringLiteral("gdpr_lic");
    QVERIFY(client->genericRequest(list, QStringLiteral("H"), QStringLiteral("u"),
                                   {QStringLiteral("a"), QStringLiteral("b")}, fields,
                                   {QStringLiteral("p1"), QStringLiteral("p2")}));
    // The same fields are used again with only this value changed, and without the path list, so
    // the two requests differ in what is checked below.
    fields.pageOrd = 0;
    QVERIFY(client->genericRequest(list, QStringLiteral("H"), QStringLiteral("u"), {QStringLiteral("a")}, fields));
    const QList<vqtest::FakeWsService::Request> sent = service.requests();
    QCOMPARE(sent.size(), 2);
    QVERIFY(!sent.at(0).has(QStringLiteral("pageOrd")));
    // values() returns each occurrence, so this also shows that the element is sent exactly once.
    QCOMPARE(sent.at(1).values(QStringLiteral("pageOrd")), QStringList{QStringLiteral("0")});
    // A list travels as one repeated element per entry, in the order given.
    QCOMPARE(sent.at(0).values(QStringLiteral("messageNames")), (QStringList{"a", "b"}));
    QCOMPARE(sent.at(0).values(QStringLiteral("pathList")), (QStringList{"p1", "p2"}));
    // Leaving out the last argument sends no pathList element at all, not an empty one.
    QVERIFY(!sent.at(1).has(QStringLiteral("pathList")));
    // Every text element goes out, empty ones too; every other integer too.
    QCOMPARE(sent.at(0).values(QStringLiteral("surname")), QStringList{QString()});
    // An integer that was not set goes out as 0; pageOrd with INT_MIN is the exception.
    QCOMPARE(sent.at(0).values(QStringLiteral("qnId")), QStringList{QStringLiteral("0")});
    QCOMPARE(sent.at(0).value(QStringLiteral("keyword")), QStringLiteral("gdpr_lic"));
}

// The answer to getOnlineUsers is found by the position of its name among those asked, then split
// into entries and remembered for the current user.
void TstWsClient::onlineUsersInSecondPlace()
{
    vq::UserCredentials me;
    me.login = QStringLiteral("ucitel");
    // The remembered list belongs to the user who is logged in, so one must be set before the
    // call.
    vq::setCurrentUser(me);
    vq::GenericResult first;
    // Looks like a list of online users on purpose, but stands in the place of getUserPref and
    // must come back untouched.
    first.str = QStringLiteral("anna - Anna/teacher#petr");
    first.strArr = QStringList{QStringLiteral("x"), QStringLiteral("y")};
    vq::GenericResult second;
    // The doubled and the trailing # make empty entries, which are dropped: five pieces give three
    // users.
    second.str = QStringLiteral("anna - Anna Malá/teacher##petr - Petr/student#bad/role - x#");
    // The service's own array in this record is replaced by the split entries and not added to.
    second.strArr = QStringList{QStringLiteral("ignored")};
    service.answerRecords({first, second});
    auto client = clientFor(service.hostUrl());
    QList<vq::GenericResult> list;
    QString text;
    QCOMPARE(client->genericRequestChecked(&text, nullptr, list, digest, QStringLiteral("ucitel"),
                                           {QStringLiteral("getUserPref"), QStringLiteral("getOnlineUsers")},
                                           vq::GenericRequestFields()),
             0);
    QCOMPARE(list.at(0).str, first.str);
    QCOMPARE(list.at(0).strArr, first.strArr);
    // The text is emptied once it has been split, so callers find the users in strArr alone.
    QCOMPARE(list.at(1).str, QString());
    QCOMPARE(list.at(1).strArr, (QStringList{"anna - Anna Malá/teacher", "petr - Petr/student", "bad/role - x"}));
    // The state is the part after the slash, looked up by the login before the dash.
    QCOMPARE(vq::onlineUserState(QStringLiteral("anna")), QStringLiteral("teacher"));
    QCOMPARE(vq::onlineUserState(QStringLiteral("petr")), QStringLiteral("student"));
    // An entry with the slash before the dash stays in the list, but gives no state for this name.
    QCOMPARE(vq::onlineUserState(QStringLiteral("bad")), QString());
    QVERIFY(!vq::onlineUsersUnknown());
    // Another login makes the remembered list count as unknown, so one user does not see states
    // fetched for another.
    me.login = QStringLiteral("jiny");
    vq::setCurrentUser(me);
    QCOMPARE(vq::onlineUserState(QStringLiteral("anna")), QString());
    QVERIFY(vq::onlineUsersUnknown());
    // The current user is kept for the whole process; an empty one is put back for the tests that
    // follow.
    vq::setCurrentUser(vq::UserCredentials());
}

void TstWsClient::absentAndEmptyRecords()
{
    // A nil record, one without its integer, one of another prefix binding.
    Reply reply;
    // The body is written by hand because nil records and unknown elements cannot be expressed
    // through a list of results.
    reply.kind = Reply::RawBody;
    // The prefixes e, m and r differ from those the client uses itself, so elements have to be
    // matched by namespace. The integer 9 lies inside an unknown element, which must be skipped
    // whole; taken by mistake, it would overwrite the 5.
    reply.rawBody = "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\" "
                    "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:m=\"http://ws.folvex.cz/xsd\" "
                    "xmlns:r=\"http://records.ws.folvex.cz/xsd\"><e:Body><m:genericRequestResponse>"
                    "<m:return><r:integer>5</r:integer><r:unknown><r:integer>9</r:integer></r:unknown></m:return>"
                    "<m:return i:nil=\"true\"/>"
                    "<m:return><r:str>s</r:str></m:return>"
                    "</m:genericRequestResponse></e:Body></e:Envelope>";
    service.answer(QStringLiteral("genericRequest"), reply);
    auto client = clientFor(service.hostUrl());
    QList<vq::GenericResult> list;
    QVERIFY(client->genericRequest(list, QStringLiteral("H"), QStringLiteral("u"),
                                   {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                   vq::GenericRequestFields()));
    // The nil record keeps its place. If it were dropped, the third answer would slide to the
    // second name.
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).code, 5);
    // A nil record can be told from a record that lacks its integer: the first gets -999, the
    // second 0.
    QCOMPARE(list.at(1).code, -999);
    QCOMPARE(list.at(2).code, 0);
    QCOMPARE(list.at(2).str, QStringLiteral("s"));
    QVERIFY(list.at(0).users.isEmpty());
}

// Sends one record of each kind through the service's XML and back, with values chosen to break
// careless escaping or number parsing.
void TstWsClient::recordsOfAnAnswer()
{
    vq::GenericResult answer;
    answer.code = 2;
    // Holds accented letters and the characters XML reserves, so it returns unchanged only if they
    // are escaped and decoded properly.
    answer.str = QStringLiteral("Žluťoučký <kůň> & \"spol\"");
    vq::UserRec user;
    user.userName = QStringLiteral("anna");
    user.addrCity = QStringLiteral("Brno");
    user.admId = 4;
    user.online = true;
    user.surName = QStringLiteral("Malá");
    user.userRole = QStringLiteral("teacher");
    answer.users = {user};
    vq::GroupRec group;
    group.id = 11;
    group.groupName = QStringLiteral("7.A");
    group.bossLogin2 = QStringLiteral("ucitel@skola.cz");
    group.membCt = 25;
    // The same group twice: duplicates must stay two entries, and the checks below read the second
    // to show that it is filled as fully as the first.
    answer.groups = {group, group};
    vq::NoteRec note;
    note.id = 5;
    note.pageId = 77;
    // A negative value, to see that the sign survives.
    note.posX = -3;
    note.styles = QStringLiteral("a:b");
    note.modified = QStringLiteral("2026-01-02 03:04:05");
    answer.notes = {note};
    vq::ObriBlockRec block;
    block.id = 9;
    // A byte array with a non-ASCII letter: its UTF-8 bytes have to come back as they were.
    block.syncId = QByteArray("sync-ž");
    block.region = QStringLiteral("1,2,3,4");
    answer.blocks = {block};
    service.answerRecords({answer});
    auto client = clientFor(service.hostUrl());
    QList<vq::GenericResult> list;
    // A single name is asked, yet the answer's users, groups and blocks are read as well as its
    // notes: what is parsed depends on the record, not on the message name.
    QVERIFY(client->genericRequest(list, QStringLiteral("H"), QStringLiteral("u"), {QStringLiteral("getNoteList")},
                                   vq::GenericRequestFields()));
    QCOMPARE(list.size(), 1);
    const vq::GenericResult &got = list.first();
    QCOMPARE(got.code, 2);
    QCOMPARE(got.str, answer.str);
    QCOMPARE(got.users.size(), 1);
    QCOMPARE(got.users.first().addrCity, QStringLiteral("Brno"));
    QCOMPARE(got.users.first().admId, 4);
    QVERIFY(got.users.first().online);
    QCOMPARE(got.users.first().surName, QStringLiteral("Malá"));
    QCOMPARE(got.groups.size(), 2);
    QCOMPARE(got.groups.at(1).id, 11);
    QCOMPARE(got.groups.at(1).groupName, QStringLiteral("7.A"));
    QCOMPARE(got.groups.at(1).bossLogin2, QStringLiteral("ucitel@skola.cz"));
    QCOMPARE(got.groups.at(1).membCt, 25);
    QCOMPARE(got.notes.size(), 1);
    QCOMPARE(got.notes.first().pageId, 77);
    QCOMPARE(got.notes.first().posX, -3);
    QCOMPARE(got.notes.first().styles, QStringLiteral("a:b"));
    QCOMPARE(got.notes.first().modified, QStringLiteral("2026-01-02 03:04:05"));
    QCOMPARE(got.blocks.size(), 1);
    QCOMPARE(got.blocks.first().syncId, QByteArray("sync-ž"));
    QCOMPARE(got.blocks.first().region, QStringLiteral("1,2,3,4"));
}

// The caller's list is replaced on success and left alone on failure, so a lost connection does
// not empty what is already shown.
void TstWsClient::subAccounts()
{
    vq::UserRec kept;
    kept.userName = QStringLiteral("kept");
    QList<vq::UserRec> users{kept};
    service.answer(QStringLiteral("genericRequest"), httpStatus(503));
    auto client = clientFor(service.hostUrl());
    QString error;
    // 1 is the verdict for a failed exchange, the same as in the checked generic request.
    QCOMPARE(client->getSubAccList(&error, nullptr, users, digest, QStringLiteral("spravce")), 1);
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.first().userName, QStringLiteral("kept"));
    vq::GenericResult answer;
    vq::UserRec sub;
    sub.userName = QStringLiteral("zak1");
    answer.users = {sub, sub};
    // Replaces the 503 set above, so the next call on the same client is served; a failure does
    // not make the client unusable.
    service.answerRecords({answer});
    QCOMPARE(client->getSubAccList(&error, nullptr, users, digest, QStringLiteral("spravce")), 0);
    // Two and not three: the old entry is gone, and two equal accounts are not merged.
    QCOMPARE(users.size(), 2);
    QCOMPARE(users.first().userName, QStringLiteral("zak1"));
    // The requests of the failed call are in the log too, so the last one is the one to look at.
    const vqtest::FakeWsService::Request sent = service.requests().last();
    QCOMPARE(sent.values(QStringLiteral("messageNames")), QStringList{QStringLiteral("getSubAccList")});
    // The page is sent as 0 here and not left out, as a plain generic request could do.
    QCOMPARE(sent.values(QStringLiteral("pageOrd")), QStringList{QStringLiteral("0")});
    QCOMPARE(sent.value(QStringLiteral("hash")), vq::datedRequestToken(QStringLiteral("spravce"), digest));
}

void TstWsClient::operationRequests_data()
{
    // What each operation puts on the wire, driven through one lambda per row.
    using Call = std::function<bool(vq::WsClient &, QString &)>;
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Call>("call");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QString>("tokenUser");
    const QString pw = digest;
    // The code is taken by reference for a reason: the call that fills it is another argument of
    // the same call, and C++ does not fix the order in which arguments are evaluated. By value it
    // could be copied as 0 before the operation writes 42; by reference it is read in the body,
    // when the operation is done.
    auto integer = [](bool ok, const int &code, QString &out) {
        out = QString::number(code);
        return ok;
    };
    // Echo takes no user and sends no token, so the token's user is left empty and that check is
    // skipped.
    QTest::newRow("echo") << "echo" << Call([](vq::WsClient &c, QString &out) { return c.echo(out, "a"); })
                          << QStringList{"say"} << QString();
    QTest::newRow("logout") << "logout" << Call([=](vq::WsClient &c, QString &out) {
        int code = 0;
        return integer(c.logout(code, pw, "jana"), code, out);
    }) << QStringList{"hash", "userName"} << "jana";
    // The token is made for the administrator, not for the account being created: spravce signs
    // while novy travels as the user name. The empty address fields still have their elements.
    QTest::newRow("createAccount") << "createAccount" << Call([=](vq::WsClient &c, QString &out) {
        int code = 0;
        return integer(c.createAccount(code, pw, "novy", "spravce", "p", "N", "S", "student", "", "", "", "", "",
                                       "", ""),
                       code, out);
    }) << QStringList{"hash", "userName", "adminUserName", "passwd", "name", "surname", "role", "ico", "dic",
                      "phone", "addrStreetName", "addrStreetNum", "addrCity", "addrPostCode"}
                                   << "spravce";
    QTest::newRow("updateAccount") << "updateAccount" << Call([=](vq::WsClient &c, QString &out) {
        int code = 0;
        return integer(c.updateAccount(code, pw, "jana", "J", "N", "1", "U", "2", "Brno", "60200"), code, out);
    }) << QStringList{"hash", "userName", "name", "surname", "phone", "addrStreetName", "addrStreetNum", "addrCity",
                      "addrPostCode"}
                                   << "jana";
    // The digest goes out here as the old password, which is why the check for it in the raw
    // request spares this operation.
    QTest::newRow("changePasswd") << "changePasswd" << Call([=](vq::WsClient &c, QString &out) {
        int code = 0;
        return integer(c.changePasswd(code, pw, "jana", pw, "n"), code, out);
    }) << QStringList{"hash", "userName", "oldPasswd", "newPasswd"} << "jana";
    QTest::newRow("setUserPref") << "setUserPref" << Call([=](vq::WsClient &c, QString &out) {
        int code = 0;
        return integer(c.setUserPref(code, pw, "jana", "gdpr_lic", "Y"), code, out);
    }) << QStringList{"hash", "userName", "keyword", "value"} << "jana";
    QTest::newRow("logVQVer") << "logVQVer" << Call([=](vq::WsClient &c, QString &out) {
        int code = 0;
        return integer(c.logVQVer(code, pw, "jana", "6700"), code, out);
    }) << QStringList{"hash", "userName", "hgbuildno"} << "jana";
    // With page id 0 and an empty sync id, neither pageId nor pageSyncId is sent.
    QTest::newRow("pubTest without page") << "pubTest" << Call([=](vq::WsClient &c, QString &out) {
        int code = 0;
        return integer(c.pubTest(code, pw, "jana", 3, "res", 0, "abc", "Test", "od", "do", 0, QByteArray()), code,
                       out);
    }) << QStringList{"hash", "userName", "groupId", "titleResource", "pageOrd", "rightResults", "testName",
                      "validFrom", "validTo"}
                                          << "jana";
    // The same call with page 9 and a sync id adds both elements, at the end of the request.
    QTest::newRow("pubTest with page") << "pubTest" << Call([=](vq::WsClient &c, QString &out) {
        int code = 0;
        return integer(c.pubTest(code, pw, "jana", 3, "res", 2, "abc", "Test", "od", "do", 9, "sync"), code, out);
    }) << QStringList{"hash", "userName", "groupId", "titleResource", "pageOrd", "rightResults", "testName",
                      "validFrom", "validTo", "pageId", "pageSyncId"}
                                       << "jana";
    // The empty styles text still gets its element; only the page elements of pubTest are left out
    // when empty.
    QTest::newRow("createNote") << "createNote" << Call([=](vq::WsClient &c, QString &out) {
        int code = 0;
        return integer(c.createNote(code, pw, "jana", "res", 1, "link", "http://x", "", "N", 5, 6, 7, "s", "img"),
                       code, out);
    }) << QStringList{"hash", "userName", "titleResource", "pageOrd", "type", "src", "styles", "name", "posX",
                      "posY", "pageId", "pageSyncId", "prevImg"}
                                << "jana";
    // The page id and sync id come before pageOrd here and after it in createNote. The order
    // belongs to the operation and cannot be unified.
    QTest::newRow("createRecogData") << "createRecogData" << Call([=](vq::WsClient &c, QString &out) {
        int code = 0;
        return integer(c.createRecogData(code, pw, "jana", "res", 7, "s", 1, "u", "data", "12"), code, out);
    }) << QStringList{"hash", "userName", "titleResource", "pageId", "pageSyncId", "pageOrd", "url", "encData",
                      "displayPageOrd"}
                                     << "jana";
    QTest::newRow("isQNCreated") << "isQNCreated" << Call([=](vq::WsClient &c, QString &out) {
        int code = 0;
        return integer(c.isQNCreated(code, pw, "jana", 1), code, out);
    }) << QStringList{"hash", "userName", "qnId"} << "jana";
    QTest::newRow("createQN") << "createQN" << Call([=](vq::WsClient &c, QString &out) {
        int code = 0;
        return integer(c.createQN(code, pw, "jana", 1, "answers"), code, out);
    }) << QStringList{"hash", "userName", "qnId", "encData"} << "jana";
    // The answer is text, so it goes straight to out; hgbuildno is added by the client and is not
    // among the arguments.
    QTest::newRow("loginStudent") << "loginStudent" << Call([=](vq::WsClient &c, QString &out) {
        return c.loginStudent(out, pw, "eva", "2026-01-01 10:00:00");
    }) << QStringList{"hash", "userName", "lastLoginTime", "hgbuildno"} << "eva";
    QTest::newRow("getTitleList") << "getTitleList" << Call([=](vq::WsClient &c, QString &out) {
        return c.getTitleList(out, pw, "jana");
    }) << QStringList{"hash", "userName"} << "jana";
}

void TstWsClient::operationRequests()
{
    using Call = std::function<bool(vq::WsClient &, QString &)>;
    QFETCH(QString, operation);
    QFETCH(Call, call);
    QFETCH(QStringList, children);
    QFETCH(QString, tokenUser);
    // Decides both how the service is scripted and what is expected. A new text operation among
    // the rows must be added here, or it would be answered with a number.
    const bool textOperation = operation == QLatin1String("echo") || operation == QLatin1String("loginStudent")
                               || operation == QLatin1String("getTitleList");
    if (textOperation)
        service.answerText(operation, QStringLiteral("A"));
    else
        service.answerInteger(operation, 42);
    auto client = clientFor(service.hostUrl());
    QString out;
    QVERIFY(call(*client, out));
    QCOMPARE(out, textOperation ? QStringLiteral("A") : QStringLiteral("42"));
    const QList<vqtest::FakeWsService::Request> sent = service.requests();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().operation, operation);
    // Compared as a list: a missing, extra or moved element fails the row.
    QCOMPARE(sent.first().children(), children);
    QCOMPARE(sent.first().header("SOAPAction"), QByteArray("\"urn:" + operation.toLatin1() + "\""));
    if (!tokenUser.isEmpty())
        QCOMPARE(sent.first().value(QStringLiteral("hash")), vq::datedRequestToken(tokenUser, digest));
    // The digest itself may not travel, wherever it would stand in the request.
    QVERIFY(!sent.first().raw.contains(digest.toLatin1()) || operation == QLatin1String("changePasswd"));
}

// sent counts the requests of the operation itself, timeAsked those of getTime. An empty
// serverTime makes getTime fail with 503.
void TstWsClient::operationRepeats_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QList<Reply>>("replies");
    QTest::addColumn<QString>("serverTime");   // getTime's answer
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("timeAsked");
    // The first -3 makes the client ask for the time; the date is three days off, so it corrects
    // the clock and repeats. The second -3 is final and counts as an answer: the call returns true
    // with -3.
    QTest::newRow("-3 twice") << "logout" << QList<Reply>{integer(-3)} << serverTimeIn(3) << true << "-3" << 2 << 1;
    // The service's date is ours, so a repeat would carry the same token. The client asks for the
    // time once and keeps the -3.
    QTest::newRow("-3, clock unchanged") << "logout" << QList<Reply>{integer(-3)} << serverTimeIn(0) << true << "-3"
                                         << 1 << 1;
    QTest::newRow("-3, then served") << "logout" << QList<Reply>{integer(-3), integer(0)} << serverTimeIn(3) << true
                                     << "0" << 2 << 1;
    // getTime is itself tried twice. When it fails, the whole call fails and reports 503 from the
    // clock question instead of the -3 it had.
    QTest::newRow("-3, clock fails") << "logout" << QList<Reply>{integer(-3)} << QString() << false << "503" << 1
                                     << 2;
    // A failed exchange is repeated at once; the time is asked only after an answer of -3.
    QTest::newRow("failed, then served") << "logout" << QList<Reply>{httpStatus(503), integer(0)} << QString()
                                         << true << "0" << 2 << 0;
    QTest::newRow("failed twice") << "logout" << QList<Reply>{httpStatus(500)} << QString() << false << "500" << 2
                                  << 0;
    // Login answers are text, so the refusal is recognised by its beginning: -3# is followed by a
    // clock correction and a second login.
    QTest::newRow("login -3#") << "login2" << QList<Reply>{text(QStringLiteral("-3#x")), text(QStringLiteral("5#t"))}
                               << serverTimeIn(3) << true << "5#t" << 2 << 1;
    // -30 begins with the same characters but is another answer, and must be handed on without a
    // question or a repeat.
    QTest::newRow("login -30") << "login2" << QList<Reply>{text(QStringLiteral("-30"))} << serverTimeIn(3) << true
                               << "-30" << 1 << 0;
    // Operations that answer with text report a failed exchange in that text, with the code after
    // soap_code=.
    QTest::newRow("login failed") << "login2" << QList<Reply>{httpStatus(404)} << QString() << false
                                  << "soap_code=404" << 2 << 0;
}

void TstWsClient::operationRepeats()
{
    QFETCH(QString, operation);
    QFETCH(QList<Reply>, replies);
    QFETCH(QString, serverTime);
    QFETCH(bool, answered);
    QFETCH(QString, result);
    QFETCH(int, sent);
    QFETCH(int, timeAsked);
    service.script(operation, replies);
    // Set for each row, also where the time should not be asked, so that an unexpected question
    // would be counted and not left hanging.
    service.answer(QStringLiteral("getTime"), serverTime.isEmpty() ? httpStatus(503) : text(serverTime));
    auto client = clientFor(service.hostUrl());
    QString got;
    bool ok = false;
    // Logout gives a number and login2 a text; the number is turned into text so that one result
    // column serves both.
    if (operation == QLatin1String("logout")) {
        int code = 0;
        ok = client->logout(code, digest, QStringLiteral("jana"));
        got = QString::number(code);
    } else {
        ok = client->login2(got, digest, QStringLiteral("jana"), QString());
    }
    QCOMPARE(ok, answered);
    QCOMPARE(got, result);
    QCOMPARE(service.requests(operation).size(), sent);
    QCOMPARE(service.requests(QStringLiteral("getTime")).size(), timeAsked);
}

void TstWsClient::secretsStayOutOfTheDebugLog()
{
    // A proxy is enabled without a host: the system is asked and the
    // answer logged; its user goes to the log, its password never.
    vq::settingsStore()->setValue(QStringLiteral("proxyEnabled"), 1);
    vq::settingsStore()->setValue(QStringLiteral("proxyHost"), QString());
    vq::settingsStore()->setValue(QStringLiteral("proxyUserID"), QStringLiteral("proxyman"));
    // The password is distinctive, so a hit in the log can come from nowhere but this setting.
    vq::saveProxySettings(true, QString(), 3128, QStringLiteral("proxyman"), QStringLiteral("Proxy-Tajne-1"));
    service.answerText(QStringLiteral("login2"), QStringLiteral("1#t"));
    auto client = clientFor(service.hostUrl());
    QString answer;
    QVERIFY(client->login2(answer, digest, QStringLiteral("jana"), QString()));
    // Switched off before the log is read, so a failure in the checks below does not leave the
    // proxy on for later tests.
    vq::saveProxySettings(false, QString(), 8080, QString(), QString());
    // The token is taken from the request that was really sent, and must not be empty, or the
    // search for it in the log would mean nothing.
    const QString token = service.requests().first().value(QStringLiteral("hash"));
    QVERIFY(!token.isEmpty());
    QFile log(vq::debugLogFileName());
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(vq::debugLogFileName()));
    const QByteArray written = log.readAll();
    // Shows first that the log was written and the proxy question reached it. On an empty log the
    // searches below would succeed without proving anything.
    QVERIFY2(written.contains("WPAD::getProxy()"), written.constData());
    QVERIFY(!written.contains("Proxy-Tajne-1"));
    // The token stands in for the digest in requests, so it is kept out of the log like the digest
    // itself.
    QVERIFY(!written.contains(token.toLatin1()));
    QVERIFY(!written.contains(digest.toLatin1()));
}

void TstWsClient::https()
{
    QTemporaryDir dir;
    const QString d = dir.path();
    const QString openssl = QStringLiteral("openssl");
    // The authority the client will be told to accept. The files are named relative to the
    // temporary directory, which runTool makes the working directory.
    QVERIFY(runTool(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
                              "-days", "2", "-subj", "/CN=Folvex Test CA"},
                    d));
    QFile ext(dir.filePath(QStringLiteral("ext.cnf")));
    QVERIFY(ext.open(QIODevice::WriteOnly));
    ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
    ext.close();
    QVERIFY(runTool(openssl, {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr",
                              "-subj", "/CN=localhost"},
                    d));
    // The extensions are handed over with -extfile at the moment of signing, since that is where
    // the certificate's alternative names are set.
    QVERIFY(runTool(openssl, {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                              "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "ext.cnf"},
                    d));
    // A second authority that has signed nothing the service uses, for the case where the
    // certificate must be refused.
    QVERIFY(runTool(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "other.key", "-out",
                              "other.pem", "-days", "2", "-subj", "/CN=Other CA"},
                    d));

    vqtest::FakeWsService tls;
    QVERIFY(tls.start(0, dir.filePath(QStringLiteral("server.pem")), dir.filePath(QStringLiteral("server.key"))));
    tls.answerText(QStringLiteral("echo"), QStringLiteral("a"));
    QVERIFY(tls.hostUrl().startsWith(QLatin1String("https://127.0.0.1:")));

    // Kept so that the variable can be put back; a null array means it was not set, which is
    // different from set but empty.
    const QByteArray before = qgetenv("SSL_CERT_FILE");
    // OpenSSL reads its default authorities from the file this variable names. It is set before
    // the client is made, and each of the two blocks makes a client of its own.
    qputenv("SSL_CERT_FILE", dir.filePath(QStringLiteral("ca.pem")).toLocal8Bit());
    {
        auto client = clientFor(tls.hostUrl());
        QString answer;
        QVERIFY2(client->echo(answer, QStringLiteral("a")), qPrintable(answer));
        QCOMPARE(answer, QStringLiteral("a"));
        QCOMPARE(tls.requests().size(), 1);
        QVERIFY(tls.requests().first().raw.startsWith("POST /vqws-0.1/"));
    }
    // The service and its certificate stay the same; only the accepted authority changes, so the
    // refusal can come from nothing else.
    qputenv("SSL_CERT_FILE", dir.filePath(QStringLiteral("other.pem")).toLocal8Bit());
    {
        auto client = clientFor(tls.hostUrl());
        QString answer;
        QVERIFY(!client->echo(answer, QStringLiteral("a")));
        QCOMPARE(answer, QStringLiteral("soap_code=30"));   // the engine's SSL error
        QCOMPARE(tls.requests().size(), 1);                  // nothing was sent
    }
    // Unset and empty are kept apart, so later TLS use in this process finds the variable as it
    // was.
    if (before.isNull())
        qunsetenv("SSL_CERT_FILE");
    else
        qputenv("SSL_CERT_FILE", before);
}

void TstWsClient::recreatedWhileAThreadCalls()
{
    vq::MainWindow *window = vq::MainWindow::instance();
    vqtest::FakeWsService::pointClientAt(service.hostUrl());
    Reply slow = text(QStringLiteral("pomalu"));
    // Long enough for the window to replace its client while the thread is still waiting for this
    // answer.
    slow.delayMs = 1500;
    service.answer(QStringLiteral("echo"), slow);
    // A weak pointer, so the test does not itself keep the old client alive and can see when it
    // goes.
    QWeakPointer<vq::WsClient> old = window->wsClientHandle();
    bool answered = false;
    QString answer;
    // The thread holds a strong handle, which keeps its client alive after the window lets go. It
    // is cleared inside the function, so the last holder is gone when the thread ends, not when
    // the QThread object is deleted.
    QThread *worker = QThread::create([handle = window->wsClientHandle(), &answered, &answer]() mutable {
        answered = handle->echo(answer, QStringLiteral("x"));
        handle.clear();
    });
    worker->start();
    // Waits until the request has reached the service; replacing the client before that would not
    // test a call under way.
    QTRY_VERIFY_WITH_TIMEOUT(!service.requests(QStringLiteral("echo")).isEmpty(), 60000);
    window->recreateWsClient();
    // The old client is still held by the thread at this point, so its address cannot have been
    // reused and the comparison means something.
    QVERIFY(window->wsClient != old.toStrongRef().data());
    // The thread writes answered and answer, so they may be read only after it has ended.
    QVERIFY(worker->wait(60000));
    delete worker;
    QVERIFY(answered);
    QCOMPARE(answer, QStringLiteral("pomalu"));
    QVERIFY(old.isNull());   // gone with its last holder
    // The new client serves the next call.
    service.answerText(QStringLiteral("echo"), QStringLiteral("a"));
    QVERIFY(window->wsClient->echo(answer, QStringLiteral("a")));
}

// Given up (as the quit does), the client ends the call a thread waits in
// at once, long before its time-out, and connects no more: neither that
// call's second attempt nor a later call reaches the service.
void TstWsClient::abandonedWhileAThreadWaits()
{
    // A stand-in of its own, which holds the answer back past the test.
    vqtest::FakeWsService silent;
    silent.serveSideBySide(true);
    QVERIFY(silent.start());
    Reply never = text(QStringLiteral("pozde"));
    // Ten minutes, far beyond both the client's time-out and the test's own waits: the answer
    // cannot be what ends the call.
    never.delayMs = 600000;
    silent.answer(QStringLiteral("echo"), never);
    // Shared with the thread's function, so the client lives as long as either of them needs it.
    const std::shared_ptr<vq::WsClient> client = clientFor(silent.hostUrl());
    // Each of its two attempts would wait ten seconds.
    QCOMPARE(vq::WsClient::timeoutSeconds(), 10);
    // Starts as true, so the false expected below must have been written by the call.
    bool answered = true;
    QString answer;
    QThread *worker = QThread::create([client, &answered, &answer] {
        answered = client->echo(answer, QStringLiteral("x"));
    });
    worker->start();
    // The call must be waiting for its answer when the client is given up; giving it up before the
    // first call is another test.
    QTRY_VERIFY_WITH_TIMEOUT(!silent.requests(QStringLiteral("echo")).isEmpty(), 60000);
    QElapsedTimer clock;
    clock.start();
    client->abandon();
    QVERIFY(worker->wait(60000));
    delete worker;
    // Three seconds leave room for a slow machine and are still well below one time-out of ten
    // seconds, let alone the twenty of two attempts.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!answered);
    QVERIFY2(answer.startsWith(QStringLiteral("soap_code=")), qPrintable(answer));
    QVERIFY(!client->echo(answer, QStringLiteral("y")));
    // Still one request: neither a second attempt nor the later echo got through.
    QCOMPARE(silent.requests(QStringLiteral("echo")).size(), 1);
}

// Bounded as the quit bounds its logout, the client starts no attempt past
// its last moment: a first attempt that runs out after it is not repeated,
// though nobody gave the client up in time, and no later call connects.
void TstWsClient::noAttemptAfterItsLastMoment()
{
    // A stand-in of its own, which holds the answer back past the test.
    vqtest::FakeWsService silent;
    silent.serveSideBySide(true);
    QVERIFY(silent.start());
    Reply never = integer(0);
    // If it came, the answer would be a success; held back for ten minutes, it leaves the time-out
    // as the only end of the attempt.
    never.delayMs = 600000;
    silent.answer(QStringLiteral("logout"), never);
    // The host is written by hand because this client needs a time-out of its own, which clientFor
    // does not pass.
    vq::settingsStore()->setValue(QString::fromLatin1(vq::WsClient::hostSettingKey), silent.hostUrl());
    // Its attempt runs out after a second, long after the last moment.
    vq::WsClient client(1);
    // The first attempt starts within the 200 milliseconds and may run on past them. It times out
    // after about 1000, and by then a second attempt is refused.
    client.refuseConnectionsAfter(200);
    int code = 0;
    QVERIFY(!client.logout(code, digest, QStringLiteral("jana")));
    QCOMPARE(silent.requests(QStringLiteral("logout")).size(), 1);
    // The second attempt was refused before it connected.
    QCOMPARE(code, vq::WsClient::noConnectionCode);
    QString answer;
    // The last moment holds for the client and not for one call: another operation is refused as
    // well.
    QVERIFY(!client.echo(answer, QStringLiteral("a")));
    QCOMPARE(silent.requests().size(), 1);
}

void TstWsClient::answerSizeBounded_data()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<bool>("answered");
    QTest::newRow("a long answer within the bound") << qint64(2 * 1024 * 1024) << true;
    // Derived from the client's own bound, one mebibyte above it, so the row stays right when the
    // bound is changed.
    QTest::newRow("an answer past the bound") << qint64(vq::WsClient::maxAnswerBytes + 1024 * 1024) << false;
}

// An answer larger than the bound fails the call while it arrives: the
// client does not take it into memory whole.
void TstWsClient::answerSizeBounded()
{
    QFETCH(qint64, length);
    QFETCH(bool, answered);
    service.answer(QStringLiteral("echo"), text(QString(int(length), QLatin1Char('a'))));
    auto client = clientFor(service.hostUrl());
    QString answer;
    QCOMPARE(client->echo(answer, QStringLiteral("a")), answered);
    // An accepted answer must be complete to the last character. A refused one leaves a short
    // error text and not the part that had arrived, hence the limit of 100 characters.
    if (answered)
        QCOMPARE(answer.size(), int(length));
    else
        QVERIFY2(answer.size() < 100, qPrintable(answer.left(100)));
}

// The same check is made from both sides because a first call from another thread must not read
// the settings again either.
void TstWsClient::firstCallTakesTheSettingsOfItsMaking_data()
{
    QTest::addColumn<bool>("fromThread");
    QTest::newRow("first call from the thread that made it") << false;
    QTest::newRow("first call from a thread of its own") << true;
}

// The host and the HTTP proxy are those set when the client was made: a
// change of the settings before its first call reaches only the client
// made after it (the window makes a new one then).
void TstWsClient::firstCallTakesTheSettingsOfItsMaking()
{
    QFETCH(bool, fromThread);
    service.answerText(QStringLiteral("login2"), QStringLiteral("7#student#a#b#Eva"));
    const std::shared_ptr<vq::WsClient> client = clientFor(service.hostUrl());
    // From here on the settings lead nowhere: a closed host and a proxy on port 1. A client that
    // read them at its first call would fail.
    vq::settingsStore()->setValue(QString::fromLatin1(vq::WsClient::hostSettingKey),
                                  vqtest::FakeWsService::closedHostUrl());
    vq::saveProxySettings(true, QStringLiteral("127.0.0.1"), 1, QString(), QString());
    bool answered = false;
    QString answer;
    // The results are written through references, so they are read only after the call or the
    // thread has ended.
    const auto call = [client, &answered, &answer] {
        answered = client->login2(answer, digest, QStringLiteral("eva"), QString());
    };
    if (fromThread) {
        QThread *worker = QThread::create(call);
        worker->start();
        QVERIFY(worker->wait(60000));
        delete worker;
    } else {
        call();
    }
    // Switched off before the checks, so the client made below fails because of its host and not
    // because of the proxy, and later tests connect directly.
    vq::saveProxySettings(false, QString(), 8080, QString(), QString());
    QVERIFY2(answered, qPrintable(answer));
    QCOMPARE(answer, QStringLiteral("7#student#a#b#Eva"));
    QCOMPARE(service.requests(QStringLiteral("login2")).size(), 1);
    // Made now, a client takes the new host.
    vq::WsClient later;
    // This client was made after the change, so it goes to the closed host and reports that it has
    // no connection.
    QVERIFY(!later.echo(answer, QStringLiteral("a")));
    QCOMPARE(answer, QStringLiteral("soap_code=%1").arg(vq::WsClient::noConnectionCode));
    // Counts requests of any operation: the login of the first client is the only one that
    // arrived.
    QCOMPARE(service.requests().size(), 1);
}

// Given up (as the quit does) before it ever called, the client connects
// to nothing: every call fails at once.
void TstWsClient::givenUpBeforeItsFirstCall()
{
    // The service is ready to answer, so the failures below can only come from the client's own
    // refusal.
    service.answerText(QStringLiteral("echo"), QStringLiteral("a"));
    auto client = clientFor(service.hostUrl());
    client->abandon();
    QString answer;
    QVERIFY(!client->echo(answer, QStringLiteral("a")));
    // The same code in two forms: operations that answer with text wrap it in soap_code=, those
    // that answer with a number hand it over as it is.
    QCOMPARE(answer, QStringLiteral("soap_code=%1").arg(vq::WsClient::noConnectionCode));
    int code = 0;
    QVERIFY(!client->logout(code, digest, QStringLiteral("jana")));
    QCOMPARE(code, vq::WsClient::noConnectionCode);
    QVERIFY(service.requests().isEmpty());
}

// The window's client, made with the window long before anyone logs in,
// logs in with its first call, and reports a service it cannot reach with
// the engine's code, as a client made just before the call does.
void TstWsClient::windowClientLogsInAndReportsErrors()
{
    vq::MainWindow *window = vq::MainWindow::instance();
    vqtest::FakeWsService::pointClientAt(service.hostUrl());
    service.answerText(QStringLiteral("login2"), QStringLiteral("12#teacher#x#y#Jana Nová"));
    QString answer;
    QVERIFY2(window->wsClient->login2(answer, digest, QStringLiteral("jana"), QString()), qPrintable(answer));
    QCOMPARE(answer, QStringLiteral("12#teacher#x#y#Jana Nová"));
    QCOMPARE(service.requests(QStringLiteral("login2")).size(), 1);
    // Points the window's client at an address where nothing listens, to get a failure to connect
    // and not an HTTP error.
    vqtest::FakeWsService::pointClientAt(vqtest::FakeWsService::closedHostUrl());
    // The client is read from the window again and not kept in a variable, since the window can
    // put another one in its place.
    QVERIFY(!window->wsClient->login2(answer, digest, QStringLiteral("jana"), QString()));
    QCOMPARE(answer, QStringLiteral("soap_code=%1").arg(vq::WsClient::noConnectionCode));
    // Still the one login from before: the failed one did not reach the service.
    QCOMPARE(service.requests().size(), 1);
}

// The tests that use MainWindow need an application object with a GUI, which QTEST_MAIN creates.
// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TstWsClient)
#include "tst_wsclient.moc"
