#include "net/ServiceWait.h"

#include "net/WsClient.h"

#include <QApplication>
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

} // namespace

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
    QTimer::singleShot(showDelayMs, window.data(), [window] {
        if (window)
            window->show();
    });
    if (!answered)
        loop.exec(QEventLoop::AllEvents);
    delete window.data();
    if (owned && owner.isNull())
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

} // namespace vq

#include "moc_ServiceWait.cpp"
