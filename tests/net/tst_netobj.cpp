// The HTTP request objects against a loopback server: chunks acknowledged by
// the owner, the whole body collected, alternatives tried in order, every
// failure a state and its message; answers larger than a size cap refused
// while they arrive; the configured proxy; the deferred deletion of given-up
// replies.

#include "LoopbackHttpServer.h"
#include "WaitUntil.h"

#include "app/ProxySettings.h"
#include "app/VarnelSettings.h"
#include "net/NetUtils.h"
#include "net/http/NetObj.h"
#include "net/http/NetObjAll.h"
#include "net/http/NetObjAlter.h"

#include <QAtomicInt>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

namespace {

// This is a ceiling rather than a delay. qWaitFor and the blocking socket calls return as soon as
// their condition holds, so a passing run does not sit out this time.
const int deadlineMs = 90000;
// The top-level name "invalid" is reserved and never resolves, so the lookup fails on any machine.
// The text starts with "http", which makes requestFor take it as a full address and not as a path
// on the loopback server.
const QString unresolvable = QStringLiteral("http://nowhere.invalid/file.bin");

// The period of 251 does not divide the usual buffer sizes, so a chunk that is lost, doubled or
// swapped shifts the pattern and is noticed. Byte 65536, for example, is 65536 - 261 * 251 = 25
// and not 0. Zero bytes occur in every period, so code that treats the data as a C string would
// fail as well.
QByteArray patternBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i % 251);
    return bytes;
}

// What the owner of a request saw.
struct Seen {
    // Arguments of notif in the order they came: a positive number is the size of a chunk, 0 is
    // the good end, -1 is a failure.
    QList<int> notes;
    QByteArray body;
    // No table row expects -9, here or in status, so a field that was never filled in cannot pass
    // a comparison by accident.
    int state = -9;
    int status = -9;
    QString message;
    // The message asked for with a lead sentence of the caller's. The field message holds the one
    // asked for with an empty string, where the request puts its own address first.
    QString headMessage;
    QString url;
    bool ended = false;
};

// The text lines the loopback server streams, as many bytes of them.
QByteArray streamedText(qint64 size)
{
    // A line is 5 + 58 + 1 = 64 bytes long. The text must match what the server streams byte for
    // byte, because sizeCap compares received bodies with it.
    const QByteArray line = QByteArray("NOTE ").append(QByteArray(58, 'x')).append('\n');
    // The extra line covers the remainder of the division. For 1047576 bytes, 1047576 / 64 gives
    // 16368, so 16369 lines or 1047616 bytes are built and cut back to size. When the size divides
    // evenly, the cut removes the extra line whole.
    return line.repeated(int(size / line.size() + 1)).left(int(size));
}

// Used as the failure text of the checks. The body is left out, since it can be a megabyte long.
QString describe(const Seen &seen)
{
    QStringList notes;
    for (int n : seen.notes)
        notes.append(QString::number(n));
    return QStringLiteral("notifications [%1], state %2, status %3, message \"%4\"")
        .arg(notes.join(QLatin1Char(',')))
        .arg(seen.state)
        .arg(seen.status)
        .arg(seen.message);
}

// Serves one request from a thread of its own: the headers with the whole
// body's length, the first bytes of the body, then the connection is reset
// or closed. done is released once the connection is gone, so that the GUI
// thread can stay busy while the network thread takes the bytes and the
// break.
class CutServerThread : public QThread
{
public:
    // body is the whole answer that the headers promise, sent the number of its bytes that really
    // go out. reset chooses between aborting the connection and closing it in an orderly way.
    CutServerThread(const QByteArray &body, int sent, bool reset) : body(body), sent(sent), reset(reset) {}

    // Released once the port is stored, also when listening failed. The test can therefore block
    // on it without hanging and then tell a failure by port 0.
    QSemaphore listening;
    QSemaphore done;
    QAtomicInt port;

protected:
    // The server and its socket are created here so that they belong to this thread. The thread
    // runs no event loop, so every step uses the blocking waitFor calls.
    void run() override
    {
        QTcpServer server;
        const bool ok = server.listen(QHostAddress::LocalHost, 0);
        port.storeRelease(ok ? server.serverPort() : 0);
        listening.release();
        if (ok && server.waitForNewConnection(deadlineMs)) {
            QTcpSocket *socket = server.nextPendingConnection();
            QByteArray request;
            // The blank line ends the request headers. A request may arrive in pieces, so the
            // bytes are gathered until it is seen; a timeout or a disconnect ends the loop too.
            while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(deadlineMs))
                request += socket->readAll();
            // Content-Length gives the size of the whole body while only the first part follows,
            // for example 200000 announced and 1859 sent. That difference is what lets the client
            // recognise the end of the connection as a break and not as the end of the body.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                          + "\r\nConnection: close\r\n\r\n" + body.left(sent));
            // write only fills Qt's own buffer. It has to be drained into the system before abort,
            // which throws away whatever is still waiting there, and the client would then miss
            // bytes the test counts on.
            while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(deadlineMs)) {
            }
            if (reset) {
                socket->abort();
            } else {
                socket->disconnectFromHost();
                // disconnectFromHost may finish at once when nothing is left to write, and
                // waitForDisconnected must not be called on a socket that is already unconnected.
                if (socket->state() != QAbstractSocket::UnconnectedState)
                    socket->waitForDisconnected(deadlineMs);
            }
            // Deleted before done is released, so whoever acquires done knows that the connection
            // no longer exists. The server is the socket's parent and simply loses the child here.
            delete socket;
        }
        // Reached on every path, including a failed listen and a client that never came, so a
        // waiting test is let go in any case.
        done.release();
    }

private:
    QByteArray body;
    int sent;
    bool reset;
};

} // namespace

// One loopback server serves all tests, so the paths registered on it are shared. Several checks
// demand that /mirror is missing from the requested paths; a test whose mirror has to answer must
// use another path, such as /over, /exact or one of its own.
class TestNetObj : public QObject
{
    Q_OBJECT

private:
    vqtest::LoopbackHttpServer server;

    QNetworkRequest requestFor(const QString &path) const
    {
        return QNetworkRequest(path.startsWith(QLatin1String("http")) ? QUrl(path) : server.url(path));
    }
    // The expected address goes through the same QUrl conversion as the request, so both sides of
    // a comparison are spelled alike.
    QString urlText(const QString &path) const { return requestFor(path).url().toString(); }

    void addRows(bool alternatives);
    // runRow and checkRow fetch the columns of the current row themselves. They can be called only
    // from a test whose data function is built on addRows.
    void runRow(Seen &seen, int which);
    void checkRow(const Seen &seen);

private slots:
    void initTestCase();
    void cleanup();

    void netObj_data() { addRows(false); }
    void netObj();
    void netObjAll_data() { addRows(false); }
    void netObjAll();
    void netObjAlter_data() { addRows(true); }
    void netObjAlter();

    void heldChunkStopsTheTransfer();
    void sizeCap_data();
    void sizeCap();
    void startAfterFailure();
    void headRequest();
    void alterWithoutAlternatives();
    void alterNotFoundFinal_data();
    void alterNotFoundFinal();
    void proxyCarriesRequest_data();
    void proxyCarriesRequest();
    void proxyWithoutHost();
    void bytesBeforeABreakAreHandedOut_data();
    void bytesBeforeABreakAreHandedOut();
    void replyListedTwiceDeletedOnce();
    void replyDeletedNowLeavesList();
};

void TestNetObj::initTestCase()
{
    // Checked before anything else. If the variable is unset or empty, initTestCase fails and Qt
    // Test runs none of the test functions.
    QVERIFY(!qEnvironmentVariable("FOLVEX_TEST_BOX").isEmpty());
    QVERIFY(server.listen());
    server.setReply("/empty", QByteArray());
    server.setReply("/exact", patternBytes(65536));
    server.setReply("/over", patternBytes(65537));
    server.setReply("/broken", QByteArray(), 500);
    vqtest::LoopbackHttpServer::Reply moved;
    moved.status = 301;
    moved.headers.insert("Location", server.url(QStringLiteral("/moved-target")).toEncoded());
    // The target of the redirect really exists. If a request followed the 301, it would end well
    // with 10 bytes and leave this path among the requested ones, and both would fail the row.
    server.setReply("/moved-target", patternBytes(10));
    server.setReply("/mirror", patternBytes(10));
    server.setReply("/moved", moved);
    server.setReply("/nocontent", QByteArray(), 204);
    vqtest::LoopbackHttpServer::Reply dropped;
    dropped.body = patternBytes(200000);
    // The server stops after 1000 of the 200000 bytes and keeps the connection until dropHeld is
    // called. The test thus decides when the break comes.
    dropped.holdAfter = 1000;
    server.setReply("/drop", dropped);
}

// Qt Test calls this after every test and every data row. The proxy tests store settings that
// would send later requests to a proxy that is gone, so the store is emptied first and the caches
// are reset after it; a cache refilled in between would keep the old values.
void TestNetObj::cleanup()
{
    server.dropHeld();
    vq::settingsStore()->clear();
    vq::settingsStore()->sync();
    vq::resetProxyCaches();
}

// One table for the three request objects. The single objects use the first
// address; the alternatives' rows are the NetObjAlter's own.
void TestNetObj::addRows(bool alternatives)
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QByteArray>("body");
    // The closing notification, 0 or -1. The state next to it is 0 for success, 1 for not found, 2
    // for any other refused HTTP status and 3 for a network error.
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("status");
    // The end of the message, which is the same with and without a lead sentence. checkRow puts
    // both full messages together from it.
    QTest::addColumn<QString>("tail");
    // The address that the object must name at the end. With alternatives this is the one that
    // settled the request, not necessarily the first.
    QTest::addColumn<QString>("urlPath");
    QTest::addColumn<QStringList>("notAsked");

    // The expected texts are written out in full, so a change to the wording in the request
    // classes has to be repeated here.
    const QString ok = QStringLiteral(" bez chyby.");
    const QString notFound = QStringLiteral(" nenalezením požadovaných dat na serveru.");
    auto network = [](const char *name) {
        return QStringLiteral(" chybou síťového spojení \"%1\".").arg(QLatin1String(name));
    };
    auto httpCode = [](int code) {
        return QStringLiteral(" stavovým kódem %1 síťového komunikačního protokolu HTTP.").arg(code);
    };
    const QString exact = QStringLiteral("/exact");
    const QString over = QStringLiteral("/over");
    const QString drop = QStringLiteral("/drop");

    QTest::newRow("empty body") << QStringList{"/empty"} << QByteArray() << 0 << 0 << 200 << ok
                                << "/empty" << QStringList();
    QTest::newRow("65,536 bytes") << QStringList{exact} << patternBytes(65536) << 0 << 0 << 200 << ok
                                  << exact << QStringList();
    QTest::newRow("65,537 bytes") << QStringList{over} << patternBytes(65537) << 0 << 0 << 200 << ok
                                  << over << QStringList();
    // A 404 has a state of its own and leaves the HTTP status at 0, unlike the other refused
    // codes, which are reported with their number.
    QTest::newRow("404") << QStringList{"/missing"} << QByteArray() << -1 << 1 << 0 << notFound
                         << "/missing" << QStringList();
    QTest::newRow("500") << QStringList{"/broken"} << QByteArray() << -1 << 2 << 500 << httpCode(500)
                         << "/broken" << QStringList();
    QTest::newRow("301 not followed") << QStringList{"/moved"} << QByteArray() << -1 << 2 << 301
                                      << httpCode(301) << "/moved" << QStringList{"/moved-target"};
    // HTTP counts 204 as a success, but for these objects an answer without content is a failure
    // like any other unexpected code.
    QTest::newRow("204") << QStringList{"/nocontent"} << QByteArray() << -1 << 2 << 204 << httpCode(204)
                         << "/nocontent" << QStringList();
    QTest::newRow("unresolvable host") << QStringList{unresolvable} << QByteArray() << -1 << 3 << 0
                                       << network("Host Not Found") << unresolvable << QStringList();
    // The status stays 200 although the request fails, because the headers had arrived before the
    // connection broke. The 1000 bytes are still handed to the owner.
    QTest::newRow("chunk, then dropped") << QStringList{drop} << patternBytes(1000) << -1 << 3 << 200
                                         << network("Remote Host Closed") << drop << QStringList();
    // The rows below list more than one address, and runRow gives the single objects only the
    // first. They would test something else there.
    if (!alternatives)
        return;
    QTest::newRow("unresolvable first host, then the mirror")
        << QStringList{unresolvable, over} << patternBytes(65537) << 0 << 0 << 200 << ok << over
        << QStringList();
    QTest::newRow("404 first, then the mirror")
        << QStringList{"/missing", exact} << patternBytes(65536) << 0 << 0 << 200 << ok << exact
        << QStringList();
    // Once bytes are with the owner, starting again at a mirror would put the beginning of the
    // file after them. The failure is therefore final.
    QTest::newRow("chunk then dropped: the mirror is never asked")
        << QStringList{drop, "/mirror"} << patternBytes(1000) << -1 << 3 << 200
        << network("Remote Host Closed") << drop << QStringList{"/mirror"};
    // The last alternative settles the outcome: state 2 with status 500 is expected, not the state
    // 1 of the 404 before it.
    QTest::newRow("every alternative fails")
        << QStringList{"/missing", "/broken"} << QByteArray() << -1 << 2 << 500 << httpCode(500) << "/broken"
        << QStringList();
}

// which: 0 NetObj, 1 NetObjAll, 2 NetObjAlter.
void TestNetObj::runRow(Seen &seen, int which)
{
    // A failed QVERIFY only returns from this helper, not from the test that called it. The
    // callers therefore ask currentTestFailed before they look at seen.
    QFETCH(QStringList, paths);
    const QString head = QStringLiteral("Stahování souboru skončilo");
    // The owner of a chunk cuts a held connection before it acknowledges,
    // so that the failure comes after the chunk.
    auto take = [&seen, this](int n, const char *data) {
        seen.notes.append(n);
        if (n > 0) {
            seen.body.append(data, n);
            server.dropHeld();
        } else {
            seen.ended = true;
        }
    };
    // Creating a request successfully must leave the error text alone. Any write to it shows in
    // the comparison at the end.
    QString error = QStringLiteral("untouched");
    if (which == 0) {
        vq::NetObj *request = vq::NetObj::get(error, requestFor(paths.first()));
        QVERIFY(request);
        // The signal is connected after get has returned. The test relies on the first
        // notification coming from the event loop and not from within get, where it would be lost.
        connect(request, &vq::NetObj::notif, this, [&, request](int n) {
            take(n, request->data());
            if (n > 0)
                QVERIFY(request->start());
        });
        // The outcome is kept and the request deleted before the check, because a failing QVERIFY2
        // returns at once. The request would then live on with a connected handler that refers to
        // locals that are gone.
        const bool ended = QTest::qWaitFor([&] { return seen.ended; }, deadlineMs);
        seen.state = request->state();
        seen.status = request->httpStatus();
        seen.message = request->errorString(QString());
        seen.headMessage = request->errorString(head);
        seen.url = request->url();
        delete request;
        QVERIFY2(ended, qPrintable(describe(seen)));
    } else if (which == 1) {
        vq::NetObjAll *all = vq::NetObjAll::get(error, requestFor(paths.first()));
        QVERIFY(all);
        // This handler only records. The collector acknowledges the chunks and gathers the body
        // itself, so start is not called here.
        connect(all->request, &vq::NetObj::notif, this, [&](int n) {
            seen.notes.append(n);
            if (n > 0)
                server.dropHeld();
        });
        bool finished = false;
        connect(all, &vq::NetObjAll::finished, this, [&] { finished = true; });
        const bool ended = QTest::qWaitFor([&] { return finished; }, deadlineMs);
        seen.ended = finished;
        seen.body = all->body;
        // The inner request is read through the collector, so everything needed is copied out
        // before the collector is deleted.
        seen.state = all->request->state();
        seen.status = all->request->httpStatus();
        seen.message = all->request->errorString(QString());
        seen.headMessage = all->request->errorString(head);
        seen.url = all->request->url();
        delete all;
        QVERIFY2(ended, qPrintable(describe(seen)));
    } else {
        QList<QNetworkRequest> alternatives;
        for (const QString &path : paths)
            alternatives.append(requestFor(path));
        vq::NetObjAlter *alter = vq::NetObjAlter::create(error, alternatives);
        QVERIFY(alter);
        connect(alter, &vq::NetObjAlter::notif, this, [&, alter](int n) {
            take(n, alter->data());
            if (n > 0)
                QVERIFY(alter->start());
        });
        const bool ended = QTest::qWaitFor([&] { return seen.ended; }, deadlineMs);
        seen.state = alter->state();
        seen.status = alter->httpStatus();
        seen.message = alter->errorString(QString());
        seen.headMessage = alter->errorString(head);
        seen.url = alter->url();
        delete alter;
        QVERIFY2(ended, qPrintable(describe(seen)));
    }
    QCOMPARE(error, QStringLiteral("untouched"));
}

void TestNetObj::checkRow(const Seen &seen)
{
    QFETCH(QByteArray, body);
    QFETCH(int, last);
    QFETCH(int, state);
    QFETCH(int, status);
    QFETCH(QString, tail);
    QFETCH(QString, urlPath);
    QFETCH(QStringList, notAsked);

    const QString what = describe(seen);
    // Exactly one end, and it comes last; no chunk is larger than the buffer,
    // so a body above it needs more than one.
    QVERIFY2(!seen.notes.isEmpty() && seen.notes.last() == last, qPrintable(what));
    // last is 0 or -1 and so cannot be mistaken for the size of a chunk. A second closing
    // notification of the same kind would make the count 2.
    QCOMPARE(seen.notes.count(last), 1);
    int chunks = 0;
    for (int n : seen.notes) {
        QVERIFY2(n <= vq::NetObj::chunkSize, qPrintable(what));
        chunks += n > 0 ? 1 : 0;
    }
    // The division rounds up: an empty body asks for no chunk, a body of exactly chunkSize for one
    // and a body one byte longer for two. More chunks than that are allowed, since the network may
    // deliver smaller pieces.
    QVERIFY2(chunks >= (body.size() + vq::NetObj::chunkSize - 1) / vq::NetObj::chunkSize, qPrintable(what));
    // The sizes are compared first, so that a short or long body is reported with its numbers
    // before the contents are checked.
    QCOMPARE(seen.body.size(), body.size());
    QVERIFY(seen.body == body);
    QCOMPARE(seen.state, state);
    QCOMPARE(seen.status, status);
    QCOMPARE(seen.url, urlText(urlPath));
    QCOMPARE(seen.message, QStringLiteral("Požadavek ") + urlText(urlPath) + QStringLiteral(" skončil") + tail);
    // The lead sentence replaces the part with the address and the tail stays. For the 500 row the
    // text is "Stahování souboru skončilo stavovým kódem 500 síťového komunikačního protokolu
    // HTTP."
    QCOMPARE(seen.headMessage, QStringLiteral("Stahování souboru skončilo") + tail);
    for (const QString &path : notAsked)
        QVERIFY2(!server.requestedPaths().contains(path.toUtf8()), qPrintable(path));
}

void TestNetObj::netObj()
{
    Seen seen;
    runRow(seen, 0);
    if (QTest::currentTestFailed())
        return;
    checkRow(seen);
}

void TestNetObj::netObjAll()
{
    Seen seen;
    runRow(seen, 1);
    if (QTest::currentTestFailed())
        return;
    // The collector reports its end by finished only: the request's own end
    // (0 or -1) has been seen by then.
    checkRow(seen);
}

void TestNetObj::netObjAlter()
{
    Seen seen;
    runRow(seen, 2);
    if (QTest::currentTestFailed())
        return;
    checkRow(seen);
}

// An owner that holds a chunk holds up the transfer: the reply takes in no
// more than one chunk beyond it, the rest waits with the server.
void TestNetObj::heldChunkStopsTheTransfer()
{
    const qint64 size = qint64(128) * 1024 * 1024;
    vqtest::LoopbackHttpServer::Reply streamed;
    streamed.streamBytes = size;
    server.setReply("/held-chunk", streamed);
    QString error;
    vq::NetObj *request = vq::NetObj::get(error, requestFor(QStringLiteral("/held-chunk")));
    QVERIFY(request);
    QList<int> notes;
    // The handler never calls start, so the first chunk stays unacknowledged for the whole test.
    connect(request, &vq::NetObj::notif, this, [&](int n) { notes.append(n); });
    VQ_WAIT_VERIFY(!notes.isEmpty(), QStringLiteral("no chunk"));
    QString sent;
    // An absence of further traffic cannot be waited for directly. The test waits until the
    // server's count of sent bytes has stopped changing and judges the numbers only then.
    QVERIFY2(vqtest::waitSteady([this] { return QString::number(server.streams().last().sent); }, &sent, 1000),
             qPrintable(sent));
    const vqtest::LoopbackHttpServer::Stream stream = server.streams().last();
    const QString what = QStringLiteral("%1 bytes received, %2 sent, notifications %3")
                             .arg(request->bytesReceived())
                             .arg(stream.sent)
                             .arg(notes.size());
    QCOMPARE(notes.size(), 1);
    // One chunk is with the owner and at most one more is waiting in the reply.
    QVERIFY2(request->bytesReceived() <= 2 * vq::NetObj::chunkSize, qPrintable(what));
    // The server may have sent more than the request received, because the system's socket buffers
    // on both sides take bytes too. Half the size, 64 MiB, leaves ample room for them and still
    // shows that the transfer stopped.
    QVERIFY2(!stream.complete && stream.sent < size / 2, qPrintable(what));
    // Deleting a request in the middle of a transfer has to close its connection. The server must
    // see the end as caused by the client.
    delete request;
    VQ_WAIT_VERIFY(server.streams().last().ended, QString::number(server.streams().last().sent));
    QVERIFY(server.streams().last().cutByPeer);
}

void TestNetObj::sizeCap_data()
{
    QTest::addColumn<int>("which");   // 0 NetObj, 1 NetObjAll, 2 NetObjAlter
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<bool>("chunked");
    QTest::addColumn<bool>("refused");
    const qint64 cap = 1024 * 1024;
    // Far more than a loopback connection holds in its buffers on the way.
    const qint64 huge = qint64(128) * 1024 * 1024;
    const char *names[] = {"NetObj", "NetObjAll", "NetObjAlter"};
    for (int which = 0; which < 3; ++which) {
        // Fills in the row's name and its first column. Each call below streams the other four:
        // size, announced, chunked and refused.
        auto row = [&](const char *what) -> QTestData & { return QTest::addRow("%s: %s", names[which], what) << which; };
        row("announced over the cap") << huge << true << false << true;
        // Together with the rows of exactly the cap this fixes the limit: 1048576 bytes are
        // accepted, 1048577 are refused.
        row("announced one byte over the cap") << cap + 1 << true << false << true;
        row("close-delimited past the cap") << huge << false << false << true;
        row("chunked past the cap") << huge << false << true << true;
        row("announced under the cap") << cap - 1000 << true << false << false;
        row("close-delimited, exactly the cap") << cap << false << false << false;
        row("chunked, exactly the cap") << cap << false << true << false;
    }
}

// With a cap the answer is refused by its Content-Length before its body is
// read, and an answer of untold length is aborted as soon as what came in
// passes the cap: the server sees the connection closed long before the
// end. Within the cap the body comes whole. An alternative refused for its
// size is final: the mirror holds the same file.
void TestNetObj::sizeCap()
{
    QFETCH(int, which);
    QFETCH(qint64, size);
    QFETCH(bool, announced);
    QFETCH(bool, chunked);
    QFETCH(bool, refused);
    const qint64 cap = 1024 * 1024;
    // The counter gives each row an address of its own, so neither the reply nor the expected
    // message can be confused with those of an earlier row.
    static int served = 0;
    const QByteArray path = "/capped/" + QByteArray::number(++served);
    vqtest::LoopbackHttpServer::Reply streamed;
    streamed.streamBytes = size;
    streamed.announceLength = announced;
    streamed.chunked = chunked;
    server.setReply(path, streamed);
    const int streamsBefore = server.streams().size();

    Seen seen;
    qint64 received = -1;
    QString error;
    if (which == 0) {
        vq::NetObj *request = vq::NetObj::get(error, requestFor(QString::fromLatin1(path)));
        QVERIFY(request);
        // Set before the event loop runs again, so the cap is in place when the headers are
        // handled.
        request->setSizeCap(cap);
        connect(request, &vq::NetObj::notif, this, [&, request](int n) {
            seen.notes.append(n);
            if (n > 0) {
                seen.body.append(request->data(), n);
                QVERIFY(request->start());
            } else {
                seen.ended = true;
            }
        });
        VQ_WAIT_VERIFY(seen.ended, describe(seen));
        seen.state = request->state();
        seen.message = request->errorString(QString());
        received = request->bytesReceived();
        delete request;
    } else if (which == 1) {
        vq::NetObjAll *all = vq::NetObjAll::get(error, requestFor(QString::fromLatin1(path)));
        QVERIFY(all);
        all->setSizeCap(cap);
        connect(all->request, &vq::NetObj::notif, this, [&](int n) { seen.notes.append(n); });
        connect(all, &vq::NetObjAll::finished, this, [&] { seen.ended = true; });
        VQ_WAIT_VERIFY(seen.ended, describe(seen));
        seen.body = all->body;
        seen.state = all->request->state();
        seen.message = all->request->errorString(QString());
        received = all->request->bytesReceived();
        delete all;
    } else {
        vq::NetObjAlter *alter = vq::NetObjAlter::create(
            error, {requestFor(QString::fromLatin1(path)), requestFor(QStringLiteral("/mirror"))});
        QVERIFY(alter);
        alter->setSizeCap(cap);
        connect(alter, &vq::NetObjAlter::notif, this, [&, alter](int n) {
            seen.notes.append(n);
            if (n > 0) {
                seen.body.append(alter->data(), n);
                QVERIFY(alter->start());
            } else {
                seen.ended = true;
            }
        });
        VQ_WAIT_VERIFY(seen.ended, describe(seen));
        seen.state = alter->state();
        seen.message = alter->errorString(QString());
        received = alter->bytesReceived();
        delete alter;
        // The alternative failed before any byte reached the owner in the announced rows, which
        // normally passes the request on. The cap has to prevent that.
        QVERIFY2(!server.requestedPaths().contains("/mirror"), server.requestedPaths().join(' ').constData());
    }
    const QString what = QStringLiteral("%1 notifications, %2 bytes taken, last %3, state %4, message \"%5\", "
                                        "%6 bytes received")
                             .arg(seen.notes.size())
                             .arg(seen.body.size())
                             .arg(seen.notes.value(seen.notes.size() - 1, -9))
                             .arg(seen.state)
                             .arg(seen.message)
                             .arg(received);
    // Exactly one more stream than before: the request was not repeated after the refusal.
    QCOMPARE(server.streams().size(), streamsBefore + 1);
    // The server's side: the connection ends, by the client's hand when refused.
    VQ_WAIT_VERIFY(server.streams().last().ended, QStringLiteral("%1 bytes sent").arg(server.streams().last().sent));
    const vqtest::LoopbackHttpServer::Stream stream = server.streams().last();
    const QString sent = QStringLiteral("%1 of %2 bytes sent").arg(stream.sent).arg(size);
    if (!refused) {
        QVERIFY2(seen.state == 0 && seen.notes.last() == 0, qPrintable(what));
        QCOMPARE(seen.body.size(), int(size));
        QVERIFY(seen.body == streamedText(size));
        QVERIFY2(stream.complete, qPrintable(sent));
        return;
    }
    QVERIFY2(seen.notes.last() == -1 && seen.notes.count(-1) == 1, qPrintable(what));
    QCOMPARE(seen.state, vq::NetObj::tooLargeState);
    // The cap is written into the expected text as 1048576, so the number must follow if cap is
    // changed.
    QCOMPARE(seen.message, QStringLiteral("Požadavek ") + urlText(QString::fromLatin1(path))
                               + QStringLiteral(" skončil překročením povolené velikosti dat (1048576 bajtů)."));
    // Of an answer of untold length the owner gets the cap's bytes, and never
    // more than one read buffer beyond them is taken in.
    QVERIFY(seen.body == streamedText(seen.body.size()));
    // A length known from the headers settles the matter at once: the owner gets nothing, and no
    // more than one read buffer may have come in.
    if (announced) {
        QVERIFY2(seen.body.isEmpty(), qPrintable(what));
        QVERIFY2(received <= vq::NetObj::chunkSize, qPrintable(what));
    } else {
        // Without a length the excess shows only when it arrives. The owner has exactly the cap's
        // 1048576 bytes by then, and received lies above that by at least one byte and at most one
        // chunk.
        QVERIFY2(seen.body.size() == cap, qPrintable(what));
        QVERIFY2(received > cap && received <= cap + vq::NetObj::chunkSize, qPrintable(what));
    }
    // Left out for the row one byte over the cap. Such a small answer can be sent completely into
    // the connection's buffers before the client closes it, so the server need not notice the cut.
    if (size > 2 * cap)
        QVERIFY2(stream.cutByPeer && stream.sent < size / 2, qPrintable(sent));
}

void TestNetObj::startAfterFailure()
{
    QString error;
    vq::NetObj *request = vq::NetObj::get(error, requestFor(QStringLiteral("/missing")));
    QVERIFY(request);
    // Starts at a positive value, so the wait cannot end before a closing notification has come.
    int last = 1;
    connect(request, &vq::NetObj::notif, this, [&](int n) { last = n; });
    QVERIFY2(QTest::qWaitFor([&] { return last <= 0; }, deadlineMs), "no end of the request");
    QCOMPARE(last, -1);
    // Acknowledging after the end is refused and changes the state from the failure to 4. From
    // then on the message is a fixed sentence that ignores the lead text, as the two comparisons
    // below show.
    QVERIFY(!request->start());
    QCOMPARE(request->state(), 4);
    const QString invalid = QStringLiteral("Pokus číst data internetové komunikace z neplatného požadavku.");
    QCOMPARE(request->errorString(QString()), invalid);
    QCOMPARE(request->errorString(QStringLiteral("Stahování souboru skončilo")), invalid);
    delete request;
}

void TestNetObj::headRequest()
{
    vqtest::LoopbackHttpServer::Reply dated;
    dated.body = patternBytes(5000);
    dated.headers.insert("Last-Modified", "Tue, 03 Sep 2024 10:20:30 GMT");
    server.setReply("/dated", dated);
    QString error;
    vq::NetObj *request = vq::NetObj::head(error, requestFor(QStringLiteral("/dated")));
    QVERIFY(request);
    QList<int> notes;
    connect(request, &vq::NetObj::notif, this, [&](int n) { notes.append(n); });
    QVERIFY2(QTest::qWaitFor([&] { return !notes.isEmpty(); }, deadlineMs), "no end of the request");
    // The reply has a body of 5000 bytes, but a HEAD request brings only its headers. The single
    // notification is the good end, with no chunk before it.
    QCOMPARE(notes, QList<int>{0});
    QCOMPARE(request->contentLength(), qint64(5000));
    QCOMPARE(request->lastModified(), QDateTime(QDate(2024, 9, 3), QTime(10, 20, 30), Qt::UTC));
    QCOMPARE(server.requests().last().method, QByteArray("HEAD"));
    delete request;
}

void TestNetObj::alterWithoutAlternatives()
{
    QString error;
    // An empty list yields no object at all. The caller learns the reason from the error text and
    // receives no notification.
    QVERIFY(!vq::NetObjAlter::create(error, {}));
    QCOMPARE(error, QStringLiteral("Není specifikován žádný požadavek."));
}

// A "not found" made final ends the alternatives there; any other failure
// before data still passes the ask on.
void TestNetObj::alterNotFoundFinal_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QByteArray>("mirrorPath");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("state");
    // Each row has a mirror path of its own, so the count of requests for it at the end is not
    // influenced by other rows.
    QTest::newRow("404: the mirror is not asked") << "/missing" << QByteArray("/final-a") << -1
                                                   << vq::NetObj::notFoundState;
    QTest::newRow("500: the mirror serves") << "/broken" << QByteArray("/final-b") << 0 << 0;
    QTest::newRow("unresolvable host: the mirror serves") << unresolvable << QByteArray("/final-c") << 0 << 0;
}

void TestNetObj::alterNotFoundFinal()
{
    QFETCH(QString, first);
    QFETCH(QByteArray, mirrorPath);
    QFETCH(int, last);
    QFETCH(int, state);
    server.setReply(mirrorPath, patternBytes(10));
    QString error;
    vq::NetObjAlter *alter = vq::NetObjAlter::create(
        error, {requestFor(first), requestFor(QString::fromLatin1(mirrorPath))});
    QVERIFY(alter);
    alter->setNotFoundFinal(true);
    QList<int> notes;
    connect(alter, &vq::NetObjAlter::notif, this, [&, alter](int n) {
        notes.append(n);
        if (n > 0)
            alter->start();
    });
    const bool ended = QTest::qWaitFor([&] { return !notes.isEmpty() && notes.last() <= 0; }, deadlineMs);
    // The state is copied and the object deleted before the checks, which may leave the function
    // early.
    const int seenState = alter->state();
    delete alter;
    QVERIFY(ended);
    QCOMPARE(notes.last(), last);
    QCOMPARE(seenState, state);
    // A good end must come from exactly one request to the mirror, a final 404 from none.
    QCOMPARE(server.requestedPaths().count(mirrorPath), last == 0 ? 1 : 0);
}

void TestNetObj::proxyCarriesRequest_data()
{
    // kind is passed on to NetObjAll::create: 1 sends a POST with a body, 0 a GET without one.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("method");
    QTest::newRow("POST") << 1 << QByteArray("POST");
    QTest::newRow("GET") << 0 << QByteArray("GET");
}

// The proxy of the settings carries the request: the target host does not
// even resolve, only the proxy knows the address.
void TestNetObj::proxyCarriesRequest()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, method);
    vqtest::LoopbackHttpServer proxy;
    QVERIFY(proxy.listen());
    // A client writes the full address into the request line when it asks an HTTP proxy. The reply
    // is therefore registered under the whole address and not under a path.
    const QByteArray target = "http://titles.example.invalid/upload";
    proxy.setReply(target, QByteArray("received"));
    // The password contains a colon on purpose. Basic authentication ends the user name at the
    // first colon, so the rest has to reach the proxy unbroken.
    proxy.requireProxyAuth("ucitel", "tajne:heslo-42");
    vq::saveProxySettings(true, QStringLiteral("127.0.0.1"), proxy.port(), QStringLiteral("ucitel"),
                          QStringLiteral("tajne:heslo-42"));

    QString error;
    const QByteArray sent = kind == 1 ? QByteArray("pole=hodnota") : QByteArray();
    QNetworkRequest request{QUrl(QString::fromLatin1(target))};
    if (kind == 1)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    vq::NetObjAll *all = vq::NetObjAll::create(error, kind, request, sent);
    QVERIFY(all);
    bool finished = false;
    connect(all, &vq::NetObjAll::finished, this, [&] { finished = true; });
    const bool ended = QTest::qWaitFor([&] { return finished; }, deadlineMs);
    const QString message = all->request->errorString(QString());
    const int state = all->request->state();
    const QByteArray body = all->body;
    delete all;
    QVERIFY2(ended, qPrintable(message));
    QCOMPARE(state, 0);
    QCOMPARE(body, QByteArray("received"));

    const vqtest::LoopbackHttpServer::Request &last = proxy.requests().last();
    QCOMPARE(last.method, method);
    QCOMPARE(last.path, target);
    // The header carries user and password joined by a colon and encoded in Base64.
    QCOMPARE(last.headers.value("proxy-authorization"), "Basic " + QByteArray("ucitel:tajne:heslo-42").toBase64());
    QCOMPARE(last.body, sent);
}

void TestNetObj::proxyWithoutHost()
{
    // The proxy is switched on but has no host. The settings still report it as enabled, yet a new
    // manager must keep the default proxy instead of one with an empty address.
    vq::saveProxySettings(true, QString(), 3128, QStringLiteral("ucitel"), QStringLiteral("heslo"));
    QString host;
    quint16 port = 0;
    QString user;
    QString password;
    QVERIFY(vq::proxySettings(host, port, user, password));
    QScopedPointer<QNetworkAccessManager> manager(vq::NetUtils::newNetworkManager());
    QCOMPARE(manager->proxy().type(), QNetworkProxy::DefaultProxy);
    // Redirects are left to the caller, which is why the 301 row ends with its status code.
    QCOMPARE(manager->redirectPolicy(), QNetworkRequest::ManualRedirectPolicy);
}

// The break of a connection may reach the reply before the owner has taken
// a byte: the bytes that came before it are handed out all the same, then
// the failure, and no alternative is asked once bytes have come.
void TestNetObj::bytesBeforeABreakAreHandedOut_data()
{
    QTest::addColumn<bool>("alternatives");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<int>("sent");
    QTest::newRow("reset, small") << false << true << 1859;
    QTest::newRow("closed, small") << false << false << 1859;
    QTest::newRow("reset, past one chunk") << false << true << 70000;
    QTest::newRow("closed, with a mirror") << true << false << 1859;
}

void TestNetObj::bytesBeforeABreakAreHandedOut()
{
    QFETCH(bool, alternatives);
    QFETCH(bool, reset);
    QFETCH(int, sent);
    const QByteArray body = patternBytes(200000);
    CutServerThread cutting(body, sent, reset);
    cutting.start();
    // Blocks until the thread has tried to listen; the port is read only after that.
    cutting.listening.acquire();
    const int port = cutting.port.loadAcquire();
    QVERIFY(port > 0);
    // The path is of no importance, since the cutting server gives the same answer to whatever is
    // asked.
    QList<QNetworkRequest> asked{QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/cut").arg(port)))};
    if (alternatives)
        asked << requestFor(QStringLiteral("/mirror"));
    QString error;
    vq::NetObjAlter *request = vq::NetObjAlter::create(error, asked);
    QVERIFY(request);
    Seen seen;
    connect(request, &vq::NetObjAlter::notif, this, [&](int n) {
        seen.notes.append(n);
        if (n > 0) {
            seen.body.append(request->data(), n);
            QVERIFY(request->start());
        } else {
            seen.ended = true;
        }
    });
    // The GUI thread is busy while the answer and its break arrive: the
    // request sees both at its first look.
    QVERIFY2(QTest::qWaitFor([&] { return cutting.done.tryAcquire(); }, deadlineMs), "the server did not answer");
    // The GUI thread stays busy a moment longer (the situation under test,
    // not a wait for a state): Qt's network thread meanwhile takes in the
    // rest and the break. Whichever comes first on a slow machine, the
    // checks below hold: the bytes are handed out before the failure.
    QThread::msleep(500);
    const bool ended = QTest::qWaitFor([&] { return seen.ended; }, deadlineMs);
    // The thread must have finished before its object is destroyed at the end of the function,
    // also when one of the checks below returns early.
    cutting.wait();
    QVERIFY2(ended, qPrintable(describe(seen)));
    QVERIFY2(seen.notes.last() == -1, qPrintable(describe(seen)));
    // The reply holds one chunk ahead of its owner: bytes a reset finds
    // still in the connection may go with it.
    QVERIFY2(seen.body.size() == sent || (reset && seen.body.size() >= qMin(sent, int(vq::NetObj::chunkSize))),
             qPrintable(describe(seen) + QStringLiteral(", %1 bytes").arg(seen.body.size())));
    // Whatever was received must be an unbroken beginning of the body, even if a reset has cost
    // some of its end.
    QVERIFY(seen.body == body.left(seen.body.size()));
    QCOMPARE(request->state(), 3);
    QVERIFY(!server.requestedPaths().contains("/mirror"));
    delete request;
}

void TestNetObj::replyListedTwiceDeletedOnce()
{
    vq::NetUtils deleter;
    QPointer<QNetworkReply> reply = vq::NetUtils::httpGet(requestFor(QStringLiteral("/exact")));
    // The manager is the parent of its reply and was made for this one request. The test watches
    // both, because deleting only the reply would leave the manager behind.
    QPointer<QObject> manager = reply->parent();
    QVERIFY(manager);
    deleter.deleteReplyLater(reply);
    deleter.deleteReplyLater(reply);
    // The second call must not add the reply again; a list with two entries would lead to a second
    // deletion of the same object.
    QCOMPARE(vq::NetUtils::repliesToDelete().count(reply.data()), 1);
    // Nothing is deleted within the call itself. The reply goes only when the event loop runs, so
    // it may still be used by the code that gave it up.
    QVERIFY(reply);
    QVERIFY2(QTest::qWaitFor([&] { return !reply && !manager; }, deadlineMs), "reply or manager left");
    QVERIFY(vq::NetUtils::repliesToDelete().isEmpty());
}

void TestNetObj::replyDeletedNowLeavesList()
{
    vq::NetUtils deleter;
    QPointer<QNetworkReply> reply = vq::NetUtils::httpGet(requestFor(QStringLiteral("/exact")));
    QPointer<QObject> manager = reply->parent();
    QPointer<QNetworkReply> other = vq::NetUtils::httpGet(requestFor(QStringLiteral("/over")));
    deleter.deleteReplyLater(reply);
    deleter.deleteReplyLater(other);
    // Deletes at once, together with the manager, and takes the reply off the list. An entry left
    // behind would be a dangling pointer for the deletion that is already queued.
    vq::NetUtils::deleteReplyNow(reply);
    QVERIFY(!reply);
    QVERIFY(!manager);
    QCOMPARE(vq::NetUtils::repliesToDelete(), QList<QNetworkReply *>{other.data()});
    // A null reply has to be accepted without effect.
    vq::NetUtils::deleteReplyNow(nullptr);
    // The queued deletion runs over the rest without touching the deleted one.
    QVERIFY2(QTest::qWaitFor([&] { return !other; }, deadlineMs), "the listed reply was not deleted");
    QVERIFY(vq::NetUtils::repliesToDelete().isEmpty());
}

// The test class is declared in this source file and not in a header, so the code that moc
// generates for it is included after it.
QTEST_MAIN(TestNetObj)
#include "tst_netobj.moc"
