#ifndef VQ_SERVICEWAIT_H
#define VQ_SERVICEWAIT_H

#include "net/GenericRequest.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QEventLoop;
class QThread;
class QWidget;

namespace vq {

class WsClient;

// Runs one blocking call of the web service in a worker thread while the GUI
// thread keeps its event loop: the window repaints and its menus open, and a
// small window with "Zrušit" shows that the program waits. The wait window
// does not block the others, so a caller that must not be started twice
// guards itself (a disabled button, a busy flag).
//
// A user who gives up gets Cancelled at once, by "Zrušit" or by closing the
// dialog that waits; the call itself goes on, so it ends in its thread and
// its result is dropped there. The work therefore holds copies (and shared
// pointers) of all it needs, never a reference into the caller or a widget.
// While a call is awaited the program's quit command works from the wait
// window and from the window that waits, and the quit ends the wait as
// Cancelled (QuitDuringWait).
class ServiceWait : public QObject
{
    Q_OBJECT

public:
    enum Outcome { Answered, Cancelled };

    // The wait window appears only after this delay, so a quick answer does
    // not flash one.
    static const int showDelayMs = 300;

    // The text of the wait window.
    static QString waitingText();

    // Runs work in a new thread and waits for it; Cancelled also when the
    // parent goes away meanwhile.
    static Outcome run(QWidget *parent, const std::function<void()> &work);

    // Waits the same way, without a thread of its own, until done (asked
    // in the GUI thread every 50 ms) says that work running elsewhere has
    // ended; Cancelled when the user gave up or the parent went.
    static Outcome waitUntil(QWidget *parent, const std::function<bool()> &done);

    // The same for a call with a result: on Answered, out is the call's
    // result; on Cancelled out is left as it was.
    template <typename Result>
    static Outcome call(QWidget *parent, std::function<Result()> work, Result &out)
    {
        auto slot = std::make_shared<Result>();
        const Outcome outcome = run(parent, [slot, work = std::move(work)] { *slot = work(); });
        if (outcome == Answered)
            out = std::move(*slot);
        return outcome;
    }

    // One operation of the client, waited for: its result, or none when
    // the user gave up. The shared handle keeps the client alive for a call
    // that outlives its caller (it must be set). The operation runs in the
    // worker: it shows nothing itself.
    template <typename Result>
    static std::optional<Result> ask(QWidget *parent, const QSharedPointer<WsClient> &client,
                                     std::function<Result(WsClient &)> operation)
    {
        Result result{};
        if (call<Result>(parent, [client, operation = std::move(operation)] { return operation(*client); }, result)
            == Cancelled)
            return std::nullopt;
        return result;
    }

    // A text operation of the client, waited for: 1 answered, 0 not answered
    // (answer then holds "soap_code=N", the engine's code; 28 without a
    // client), -1 the user gave up.
    static int askText(QWidget *parent, const QSharedPointer<WsClient> &client, QString &answer,
                       std::function<bool(WsClient &, QString &)> operation);

    // An integer operation of the client, waited for: 1 answered (code is
    // the service's answer), 0 not answered (code is the engine's code;
    // noConnectionCode without a client), -1 the user gave up.
    static int askCode(QWidget *parent, const QSharedPointer<WsClient> &client, int &code,
                       std::function<bool(WsClient &, int &)> operation);

    // A window that closes while it awaits calls gives them up first, as
    // their "Zrušit" does: every wait whose window is this one or lies in
    // it ends as Cancelled and its wait window goes at once. The number of
    // those waits still on the stack, given up now or before: while it is
    // not 0 the window's own close has to wait for them to return.
    static int giveUpWithin(QWidget *window);

    // How long the quit's own logout may take.
    static const int quitLogoutMs = 2000;

    // One operation of the client at quit, on a client of its own: it runs
    // in a thread of its own, waited for at most ms with neither a window
    // nor events; the client connects no more once ms have passed. None
    // when it did not end in time; the client is then abandoned and the
    // thread left to end by itself.
    template <typename Result>
    static std::optional<Result> askWithin(int ms, const QSharedPointer<WsClient> &client,
                                           std::function<Result(WsClient &)> operation)
    {
        auto slot = std::make_shared<Result>();
        if (!client
            || !runWithin(ms, client, [slot, client, operation = std::move(operation)] { *slot = operation(*client); }))
            return std::nullopt;
        return *slot;
    }

    // How long the quit lets a worker of the service end: an exchange that
    // is about to end ends, one stuck in the client's time-outs is left.
    static const int quitJoinMs = 1000;

    // Lets a worker thread nobody waits for go by itself: it is deleted in
    // the GUI thread once it has ended (at once when it has).
    static void release(QThread *thread);

    // At quit: waits at most quitJoinMs for the thread; an ended one is
    // deleted, one still running is released and, once no event loop is
    // left, never deleted, so that it touches nothing freed. True when it
    // had ended.
    static bool finishForQuit(QThread *thread);

    // What genericRequest gives when the user gave up or the parent went.
    static const int givenUp = 3;

    // WsClient::genericRequestChecked, waited for: its value, or givenUp
    // (nothing shown then). Without errorText its failure is shown after the
    // wait in the GUI thread, as the client itself shows it; without a
    // client it is the failure of a missing connection.
    static int genericRequest(QWidget *parent, const QSharedPointer<WsClient> &client, QString *errorText,
                              QList<GenericResult> &results, const QString &password, const QString &userName,
                              const QStringList &messageNames,
                              const GenericRequestFields &fields = GenericRequestFields());

    // WsClient::getSubAccList, waited for, the same way.
    static int subAccountList(QWidget *parent, const QSharedPointer<WsClient> &client, QString *errorText,
                              QList<UserRec> &users, const QString &password, const QString &userName);

    // Shows a failure of genericRequestChecked that was given errorText:
    // no answer as the connection-failure dialog, the others as "Chyba".
    static void showGenericFailure(int checked, const QString &errorText, QWidget *parent);

private:
    // The wait window and the local event loop; arm connects what ends the
    // loop and sets answered.
    static Outcome waitLoop(QWidget *parent, const std::function<void(QEventLoop &, bool &)> &arm);
    // askWithin without its result: whether work ended within ms.
    static bool runWithin(int ms, const QSharedPointer<WsClient> &client, const std::function<void()> &work);

    explicit ServiceWait(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace vq

#endif
