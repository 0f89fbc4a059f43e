#ifndef VQTEST_FAKEWSSERVICE_H
#define VQTEST_FAKEWSSERVICE_H

#include "net/GenericRequest.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>

namespace vqtest {

// A stand-in for the maker's web service on the loopback interface, served
// by the generated service class in a thread of its own (the client's calls
// block the thread that makes them). Each operation answers from its script:
// the replies are used in order, the last one again and again. Every raw
// request is logged. With certificate and key files it speaks TLS.
class FakeWsService
{
public:
    struct Reply {
        enum Kind { Answer, Fault, HttpStatus, RawBody };
        Kind kind = Answer;
        QString text;               // echo, getTime, login2, loginStudent, getTitleList
        bool textAbsent = false;    // answer without its return element
        int integer = 0;            // the integer operations
        bool integerAbsent = false;
        // genericRequest: one answer record per entry; the listed indexes
        // are sent without their integer.
        QList<vq::GenericResult> records;
        QSet<int> recordsWithoutInteger;
        bool senderFault = false;   // Fault: Sender, else Receiver
        QString faultText = QStringLiteral("refused");
        int httpStatus = 404;       // HttpStatus: this status, no body
        QByteArray rawBody;         // RawBody: sent as it is with status 200
        QByteArray rawContentType = "text/xml; charset=utf-8";
        int delayMs = 0;            // wait before answering (cut short by stop())
    };
    struct Request {
        QByteArray raw;
        QByteArray requestLine;
        QList<QByteArray> headerLines;   // as sent, without line ends
        QByteArray body;
        QString operation;               // local name of the body's element
        // Texts of the request element's children with this local name, in
        // order (one per element; an empty element gives an empty text).
        QStringList values(const QString &child) const;
        QString value(const QString &child) const { return values(child).value(0); }
        // The local names of the request element's children, in order.
        QStringList children() const;
        bool has(const QString &child) const { return !values(child).isEmpty(); }
        QByteArray header(const QByteArray &name) const;
    };

    FakeWsService();
    ~FakeWsService();
    FakeWsService(const FakeWsService &) = delete;
    FakeWsService &operator=(const FakeWsService &) = delete;

    // Each connection is served in a thread of its own from the next start
    // on (plain HTTP only), so that a reply held back does not hold up the
    // calls that come meanwhile on other connections. Off: one at a time.
    void serveSideBySide(bool on) { sideBySide = on; }

    // Listens on 127.0.0.1 (a given port, or any free one); TLS when both
    // files are given. False when the port cannot be had.
    bool start(quint16 port = 0, const QString &certFile = QString(), const QString &keyFile = QString());
    // Closes the port; calls are refused until the next start.
    void stop();
    quint16 port() const { return listenPort; }
    // "http://127.0.0.1:port" (https with TLS): the client's service host.
    QString hostUrl() const;
    // The client's endpoint path on that host.
    static QString endpointPath();

    void script(const QString &operation, const QList<Reply> &replies);
    // Called in the service thread with every request as it arrives, before
    // it is answered: the caller is still waiting for its answer then.
    void onRequest(const std::function<void(const Request &)> &hook);
    void answer(const QString &operation, const Reply &reply) { script(operation, {reply}); }
    void answerText(const QString &operation, const QString &text);
    void answerInteger(const QString &operation, int value);
    void answerRecords(const QList<vq::GenericResult> &records);

    // Forgets every script (unscripted operations answer with a fault, except
    // getTime, which answers the current time in UTC).
    void clearScripts();

    // Makes the main window's client call this host (the setting "wsHost").
    static void pointClientAt(const QString &hostUrl);
    // An http address on 127.0.0.1 whose port nothing listens on.
    static QString closedHostUrl();

    QList<Request> requests() const;
    QList<Request> requests(const QString &operation) const;
    void clearLog();

    // Used by the service thread.
    Reply nextReply(const QString &operation);
    void logRequest(const Request &request);

private:
    class Worker;
    Worker *worker = nullptr;
    quint16 listenPort = 0;
    bool tls = false;
    bool sideBySide = false;
    mutable QMutex lock;
    QHash<QString, QList<Reply>> scripts;
    QList<Request> log;
    std::function<void(const Request &)> requestHook;
};

} // namespace vqtest

#endif
