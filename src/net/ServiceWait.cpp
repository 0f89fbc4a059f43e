#include "net/ServiceWait.h"

#include "app/Prompts.h"
#include "app/QuitDuringWait.h"
#include "net/NetErrMsg.h"
#include "net/WsClient.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <climits>
#include <utility>

namespace vq {

namespace {

// The wait window belongs to the caller's window, or to the dialog that
// runs modally: a window outside it could not be clicked.
QWidget *serviceWaitOwner(QWidget *parent)
{
    return parent ? parent : QApplication::activeModalWidget();
}

QProgressDialog *makeServiceWaitWindow(QWidget *owner)
{
    auto *window = new QProgressDialog(ServiceWait::waitingText(), ServiceWait::tr("Zrušit"), 0, 0, owner);
    window->setObjectName(QStringLiteral("serviceWait"));
    window->setWindowTitle(ServiceWait::tr("Čekání na server"));
    window->setWindowModality(Qt::NonModal);
    window->setAutoReset(false);
    window->setAutoClose(false);
    // Shown by the delay below, not by the dialog's own timer.
    window->setMinimumDuration(INT_MAX);
    window->hide();
    return window;
}

// A wait in progress, as a closing window finds it.
struct RunningServiceWait {
    QEventLoop *loop = nullptr;
    QPointer<QProgressDialog> window;
    QPointer<QWidget> owner;
    bool givenUp = false;
};

QList<RunningServiceWait *> &runningServiceWaits()
{
    static QList<RunningServiceWait *> waits;
    return waits;
}

// The dialog the widget belongs to (itself, or the dialog it lies in, even
// where a touch frame holds that dialog); none for the main window.
QDialog *dialogOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *dialog = qobject_cast<QDialog *>(w))
            return dialog;
    return nullptr;
}

} // namespace

int ServiceWait::giveUpWithin(QWidget *window)
{
    if (!window)
        return 0;
    int within = 0;
    const QList<RunningServiceWait *> waits = runningServiceWaits();
    for (RunningServiceWait *wait : waits) {
        QWidget *owner = wait->owner;
        if (!owner || (owner != window && !window->isAncestorOf(owner)))
            continue;
        ++within;
        if (wait->givenUp)
            continue;
        wait->givenUp = true;
        // Hidden now, deleted when its loop returns.
        if (wait->window)
            wait->window->hide();
        wait->loop->quit();
    }
    return within;
}

QString ServiceWait::waitingText()
{
    return tr("Čekám na odpověď serveru…");
}

ServiceWait::Outcome ServiceWait::waitLoop(QWidget *parent, const std::function<void(QEventLoop &, bool &)> &arm)
{
    QPointer<QWidget> owner(serviceWaitOwner(parent));
    const bool owned = !owner.isNull();
    QEventLoop loop;
    bool answered = false;
    arm(loop, answered);
    QPointer<QProgressDialog> window(makeServiceWaitWindow(owner));
    QObject::connect(window.data(), &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    if (owned)
        QObject::connect(owner.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    // Closing the dialog that waits (Escape, its close button) gives the
    // call up as "Zrušit" does: nothing of it is shown afterwards.
    bool ownerClosed = false;
    if (QDialog *dialog = dialogOf(owner))
        QObject::connect(dialog, &QDialog::finished, &loop, [&ownerClosed, &loop] {
            ownerClosed = true;
            loop.quit();
        });
    // The quit gives the call up too; the window is hidden now and deleted
    // when the loop returns, as the quit may have come from a key pressed
    // in it.
    QuitDuringWait quitting({window, owned ? owner->window() : nullptr}, [window, &loop] {
        if (window)
            window->hide();
        loop.quit();
    });
    RunningServiceWait running;
    running.loop = &loop;
    running.owner = owner;
    running.window = window;
    QTimer::singleShot(showDelayMs, window.data(), [window, &quitting, &running] {
        if (window && !quitting.isEnded() && !running.givenUp)
            window->show();
    });
    runningServiceWaits().append(&running);
    if (!answered)
        loop.exec(QEventLoop::AllEvents);
    runningServiceWaits().removeOne(&running);
    const bool abandoned = quitting.isEnded() || running.givenUp;
    delete window.data();
    if (abandoned || ownerClosed || (owned && owner.isNull()))
        return Cancelled;
    return answered ? Answered : Cancelled;
}

ServiceWait::Outcome ServiceWait::run(QWidget *parent, const std::function<void()> &work)
{
    QThread *thread = QThread::create(work);
    // The thread object goes when its call ends, whether anyone still waits.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    return waitLoop(parent, [thread](QEventLoop &loop, bool &answered) {
        QObject::connect(thread, &QThread::finished, &loop, [&answered, &loop] {
            answered = true;
            loop.quit();
        });
        thread->start();
    });
}

ServiceWait::Outcome ServiceWait::waitUntil(QWidget *parent, const std::function<bool()> &done)
{
    QPointer<QWidget> owner(parent);
    QTimer poll;
    poll.setInterval(50);
    return waitLoop(parent, [&](QEventLoop &loop, bool &answered) {
        answered = done();
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            // Not asked once the window it concerns is going.
            if (parent && !owner)
                return;
            if (done()) {
                answered = true;
                loop.quit();
            }
        });
        poll.start();
    });
}

void ServiceWait::release(QThread *thread)
{
    if (!thread)
        return;
    // Connected before the check, so that an end in between is not missed;
    // a second deleteLater is harmless.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater, Qt::UniqueConnection);
    if (thread->isFinished())
        thread->deleteLater();
}

bool ServiceWait::runWithin(int ms, const QSharedPointer<WsClient> &client, const std::function<void()> &work)
{
    // Nothing of the work connects after the bound, whenever this thread
    // gets to abandon the client below: on a busy machine a first attempt
    // that ran out before that would otherwise send the request again.
    client->refuseConnectionsAfter(ms);
    QThread *thread = QThread::create(work);
    thread->start();
    if (thread->wait(ms)) {
        delete thread;
        return true;
    }
    // Its connection goes, so that it ends soon by itself.
    client->abandon();
    release(thread);
    return false;
}

bool ServiceWait::finishForQuit(QThread *thread)
{
    if (!thread)
        return true;
    if (thread->wait(quitJoinMs)) {
        delete thread;
        return true;
    }
    release(thread);
    return false;
}

int ServiceWait::askText(QWidget *parent, const QSharedPointer<WsClient> &client, QString &answer,
                         std::function<bool(WsClient &, QString &)> operation)
{
    const QString noConnection = QStringLiteral("soap_code=%1").arg(WsClient::noConnectionCode);
    if (!client) {
        answer = noConnection;
        return 0;
    }
    using Reply = std::pair<bool, QString>;
    const std::optional<Reply> reply
        = ask<Reply>(parent, client, [operation = std::move(operation)](WsClient &wsClient) {
              Reply answered;
              answered.first = operation(wsClient, answered.second);
              return answered;
          });
    if (!reply)
        return -1;
    answer = reply->second;
    if (!reply->first && answer.isEmpty())
        answer = noConnection;
    return reply->first ? 1 : 0;
}

int ServiceWait::askCode(QWidget *parent, const QSharedPointer<WsClient> &client, int &code,
                         std::function<bool(WsClient &, int &)> operation)
{
    if (!client) {
        code = WsClient::noConnectionCode;
        return 0;
    }
    using Reply = std::pair<bool, int>;
    const std::optional<Reply> reply
        = ask<Reply>(parent, client, [operation = std::move(operation)](WsClient &wsClient) {
              Reply answered{false, 0};
              answered.first = operation(wsClient, answered.second);
              return answered;
          });
    if (!reply)
        return -1;
    code = reply->second;
    return reply->first ? 1 : 0;
}

int ServiceWait::genericRequest(QWidget *parent, const QSharedPointer<WsClient> &client, QString *errorText,
                                QList<GenericResult> &results, const QString &password, const QString &userName,
                                const QStringList &messageNames, const GenericRequestFields &fields)
{
    struct Answer {
        int checked = 1;
        QList<GenericResult> results;
        QString error;
    };
    Answer answer;
    answer.error = QString::number(WsClient::noConnectionCode);
    if (client) {
        // The worker is given a text to fill: it shows nothing itself.
        const std::optional<Answer> got = ask<Answer>(
            parent, client, [password, userName, messageNames, fields](WsClient &wsClient) {
                Answer done;
                done.checked = wsClient.genericRequestChecked(&done.error, nullptr, done.results, password,
                                                              userName, messageNames, fields);
                return done;
            });
        if (!got)
            return givenUp;
        answer = *got;
    }
    results = answer.results;
    if (errorText)
        *errorText = answer.error;
    else if (answer.checked != 0)
        showGenericFailure(answer.checked, answer.error, parent);
    return answer.checked;
}

int ServiceWait::subAccountList(QWidget *parent, const QSharedPointer<WsClient> &client, QString *errorText,
                                QList<UserRec> &users, const QString &password, const QString &userName)
{
    GenericRequestFields fields;
    fields.pageOrd = 0;
    QList<GenericResult> results;
    const int value = genericRequest(parent, client, errorText, results, password, userName,
                                     {QStringLiteral("getSubAccList")}, fields);
    if (value == 0)
        users = results.value(0).users;
    return value;
}

void ServiceWait::showGenericFailure(int checked, const QString &errorText, QWidget *parent)
{
    if (checked == 0 || checked == givenUp || errorText.isEmpty())
        return;
    if (checked == 1)
        NetErrMsg::showErrorCode(errorText.toInt(), parent, false);
    else
        prompts::critical(parent, tr("Chyba"), errorText, QMessageBox::Ok, QMessageBox::NoButton);
}

} // namespace vq

#include "moc_ServiceWait.cpp"
