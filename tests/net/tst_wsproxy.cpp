// The generated client class against the stand-in service: the request as
// it travels (request line, header order, SOAP 1.2 envelope), answers in
// either SOAP version and under other prefixes, faults and HTTP statuses,
// and the walk over a list of endpoints.

#include "FakeWsService.h"

#include "soapFolvexWSSoap11BindingProxy.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

const int utf8Mode = 0x2000000;

QByteArray endpointOf(const vqtest::FakeWsService &service)
{
    return (service.hostUrl() + vqtest::FakeWsService::endpointPath()).toUtf8();
}

// A login2 request made of the given texts (null pointers stay absent).
struct Login2Request
{
    std::string hash = "TOKEN";
    std::string userName = "jana";
    std::string lastLoginTime;
    std::string build = "6700";
    _ns3__login2 record;
    Login2Request()
    {
        record.hash = &hash;
        record.userName = &userName;
        record.lastLoginTime = &lastLoginTime;
        record.hgbuildno = &build;
    }
};

QByteArray envelope11(const QByteArray &body)
{
    return "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:m=\"http://ws.folvex.cz/xsd\" xmlns:r=\"http://records.ws.folvex.cz/xsd\">"
           "<e:Header><m:unknown>x</m:unknown></e:Header><e:Body>"
        + body + "</e:Body></e:Envelope>";
}

} // namespace

class TstWsProxy : public QObject
{
    Q_OBJECT

private slots:
    void requestOnTheWire();
    void emptyRequestElement();
    void answerInSoap11WithOtherPrefixes();
    void results_data();
    void results();
    void endpointWalk();
};

void TstWsProxy::requestOnTheWire()
{
    vqtest::FakeWsService service;
    QVERIFY(service.start());
    service.answerText(QStringLiteral("login2"), QStringLiteral("7#teacher#a#b#Jana <Nová>"));
    const QByteArray endpoint = endpointOf(service);
    FolvexWSSoap11BindingProxy proxy(utf8Mode);
    proxy.soap_endpoint = endpoint.constData();
    Login2Request request;
    _ns3__login2Response response;
    QCOMPARE(proxy.login2(&request.record, response), 0);
    QVERIFY(response.return_);
    QCOMPARE(QString::fromStdString(*response.return_), QStringLiteral("7#teacher#a#b#Jana <Nová>"));

    const QList<vqtest::FakeWsService::Request> log = service.requests();
    QCOMPARE(log.size(), 1);
    const vqtest::FakeWsService::Request &sent = log.first();
    QCOMPARE(sent.requestLine, QByteArray("POST /vqws-0.1/services/FolvexWS.FolvexWSHttpSoap11Endpoint/ HTTP/1.1"));
    // The named headers come in this order (the engine may add others between).
    const QList<QByteArray> expected{
        "Host: 127.0.0.1:" + QByteArray::number(service.port()),
        "User-Agent: gSOAP/2.8",
        "Content-Type: application/soap+xml; charset=utf-8; action=\"urn:login2\"",
        "Content-Length: " + QByteArray::number(sent.body.size()),
        "Connection: close",
        "SOAPAction: \"urn:login2\""};
    int at = 0;
    for (const QByteArray &line : sent.headerLines) {
        if (at < expected.size() && line == expected.at(at))
            ++at;
    }
    QVERIFY2(at == expected.size(), sent.raw.constData());

    QVERIFY(sent.body.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "));
    const QRegularExpression declarations(QStringLiteral("xmlns:([A-Za-z0-9-]+)=\"([^\"]*)\""));
    const QString envelopeTag = QString::fromUtf8(sent.body.mid(0, sent.body.indexOf("><SOAP-ENV:Body>")));
    QStringList prefixes;
    QStringList uris;
    for (auto it = declarations.globalMatch(envelopeTag); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        prefixes << m.captured(1);
        uris << m.captured(2);
    }
    QCOMPARE(prefixes, (QStringList{"SOAP-ENV", "SOAP-ENC", "xsi", "xsd", "ns2", "ns3", "ns1"}));
    QCOMPARE(uris.first(), QStringLiteral("http://www.w3.org/2003/05/soap-envelope"));
    QVERIFY(!sent.body.contains("Header"));
    QVERIFY(sent.body.contains("<SOAP-ENV:Body><ns3:login2><ns3:hash>TOKEN</ns3:hash><ns3:userName>jana"
                               "</ns3:userName><ns3:lastLoginTime/><ns3:hgbuildno>6700</ns3:hgbuildno>"
                               "</ns3:login2></SOAP-ENV:Body></SOAP-ENV:Envelope>"));

    // A null text is left out altogether.
    request.record.lastLoginTime = nullptr;
    QCOMPARE(proxy.login2(&request.record, response), 0);
    QVERIFY(!service.requests().last().body.contains("lastLoginTime"));
}

void TstWsProxy::emptyRequestElement()
{
    vqtest::FakeWsService service;
    QVERIFY(service.start());
    service.answerText(QStringLiteral("getTime"), QStringLiteral("2026-03-01 08:00:00"));
    const QByteArray endpoint = endpointOf(service);
    FolvexWSSoap11BindingProxy proxy(utf8Mode);
    proxy.soap_endpoint = endpoint.constData();
    _ns3__getTime request;
    _ns3__getTimeResponse response;
    QCOMPARE(proxy.getTime(&request, response), 0);
    QCOMPARE(QString::fromStdString(*response.return_), QStringLiteral("2026-03-01 08:00:00"));
    const QByteArray body = service.requests().first().body;
    QVERIFY2(body.contains("<SOAP-ENV:Body><ns3:getTime></ns3:getTime></SOAP-ENV:Body>")
                 || body.contains("<SOAP-ENV:Body><ns3:getTime/></SOAP-ENV:Body>"),
             body.constData());
}

void TstWsProxy::answerInSoap11WithOtherPrefixes()
{
    vqtest::FakeWsService service;
    QVERIFY(service.start());
    vqtest::FakeWsService::Reply reply;
    reply.kind = vqtest::FakeWsService::Reply::RawBody;
    reply.rawBody = envelope11("<m:login2Response><m:extra><m:return>no</m:return></m:extra>"
                               "<m:return>7#teacher#a#b#Jana</m:return></m:login2Response>");
    service.answer(QStringLiteral("login2"), reply);
    const QByteArray endpoint = endpointOf(service);
    FolvexWSSoap11BindingProxy proxy(utf8Mode);
    proxy.soap_endpoint = endpoint.constData();
    Login2Request request;
    _ns3__login2Response response;
    QCOMPARE(proxy.login2(&request.record, response), 0);
    QVERIFY(response.return_);
    QCOMPARE(QString::fromStdString(*response.return_), QStringLiteral("7#teacher#a#b#Jana"));
}

void TstWsProxy::results_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("sender");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("hasReturn");
    using R = vqtest::FakeWsService::Reply;
    QTest::newRow("sender fault") << int(R::Fault) << true << 0 << QByteArray() << 1 << false;
    QTest::newRow("receiver fault") << int(R::Fault) << false << 0 << QByteArray() << 2 << false;
    QTest::newRow("404 without envelope") << int(R::HttpStatus) << false << 404 << QByteArray() << 404 << false;
    QTest::newRow("503 without envelope") << int(R::HttpStatus) << false << 503 << QByteArray() << 503 << false;
    QTest::newRow("answer without return") << int(R::RawBody) << false << 0
                                           << envelope11("<m:logoutResponse/>") << 0 << false;
    QTest::newRow("answer with return") << int(R::RawBody) << false << 0
                                        << envelope11("<m:logoutResponse><m:return>-4</m:return></m:logoutResponse>")
                                        << 0 << true;
    QTest::newRow("integer that is no number") << int(R::RawBody) << false << 0
                                               << envelope11("<m:logoutResponse><m:return>x</m:return></m:logoutResponse>")
                                               << int(SOAP_TYPE) << false;
}

void TstWsProxy::results()
{
    QFETCH(int, kind);
    QFETCH(bool, sender);
    QFETCH(int, status);
    QFETCH(QByteArray, raw);
    QFETCH(int, expected);
    QFETCH(bool, hasReturn);
    vqtest::FakeWsService service;
    QVERIFY(service.start());
    vqtest::FakeWsService::Reply reply;
    reply.kind = vqtest::FakeWsService::Reply::Kind(kind);
    reply.senderFault = sender;
    reply.httpStatus = status;
    reply.rawBody = raw;
    service.answer(QStringLiteral("logout"), reply);
    const QByteArray endpoint = endpointOf(service);
    FolvexWSSoap11BindingProxy proxy(utf8Mode);
    proxy.soap_endpoint = endpoint.constData();
    std::string hash = "T";
    std::string user = "jana";
    _ns3__logout request;
    request.hash = &hash;
    request.userName = &user;
    _ns3__logoutResponse response;
    QCOMPARE(proxy.logout(&request, response), expected);
    QCOMPARE(response.return_ != nullptr, hasReturn);
    if (hasReturn)
        QCOMPARE(*response.return_, -4);
}

void TstWsProxy::endpointWalk()
{
    vqtest::FakeWsService closed;
    QVERIFY(closed.start());
    const QByteArray closedEndpoint = endpointOf(closed);
    closed.stop();
    vqtest::FakeWsService serving;
    QVERIFY(serving.start());
    serving.answerInteger(QStringLiteral("logout"), 0);
    vqtest::FakeWsService notFound;
    QVERIFY(notFound.start());
    vqtest::FakeWsService::Reply status404;
    status404.kind = vqtest::FakeWsService::Reply::HttpStatus;
    status404.httpStatus = 404;
    notFound.answer(QStringLiteral("logout"), status404);

    std::string hash = "T";
    std::string user = "jana";
    _ns3__logout request;
    request.hash = &hash;
    request.userName = &user;

    FolvexWSSoap11BindingProxy proxy(utf8Mode);
    const QByteArray walk = closedEndpoint + "  " + endpointOf(serving);
    proxy.soap_endpoint = walk.constData();
    _ns3__logoutResponse response;
    QCOMPARE(proxy.logout(&request, response), 0);
    QCOMPARE(serving.requests().size(), 1);

    const QByteArray bothClosed = closedEndpoint + " " + closedEndpoint;
    proxy.soap_endpoint = bothClosed.constData();
    QCOMPARE(proxy.logout(&request, response), 28);

    const QByteArray stopAt404 = endpointOf(notFound) + " " + endpointOf(serving);
    proxy.soap_endpoint = stopAt404.constData();
    QCOMPARE(proxy.logout(&request, response), 404);
    QCOMPARE(notFound.requests().size(), 1);
    QCOMPARE(serving.requests().size(), 1);
}

QTEST_GUILESS_MAIN(TstWsProxy)
#include "tst_wsproxy.moc"
