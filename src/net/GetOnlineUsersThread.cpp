#include "net/GetOnlineUsersThread.h"

#include "app/ApplicationEnd.h"
#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace vq {

namespace {

// A copy that shares no string data with the caller's text.
QString detachedOnlineText(const QString &text)
{
    return QString(text.constData(), text.size());
}

// The fetches running, and the background one; both under the mutex.
struct OnlineFetches
{
    QMutex mutex;
    int running = 0;
    GetOnlineUsersThread *background = nullptr;
};

// Never freed: a fetch left running at quit still counts itself out while
// the program's statics go.
OnlineFetches &onlineFetches()
{
    static OnlineFetches *fetches = new OnlineFetches;
    return *fetches;
}

} // namespace

GetOnlineUsersThread::GetOnlineUsersThread(const QString &name, const QString &passwordHash)
    : QThread(nullptr)
    , userName(detachedOnlineText(name))
    , password(detachedOnlineText(passwordHash))
{
    if (MainWindow::exists())
        client = MainWindow::instance()->wsClientHandle();
}

GetOnlineUsersThread::~GetOnlineUsersThread()
{
    wait();
    OnlineFetches &fetches = onlineFetches();
    QMutexLocker lock(&fetches.mutex);
    if (fetches.background == this)
        fetches.background = nullptr;
}

void GetOnlineUsersThread::run()
{
    OnlineFetches &fetches = onlineFetches();
    // A background fetch was counted when it was started.
    if (!background) {
        QMutexLocker lock(&fetches.mutex);
        ++fetches.running;
    }
    success = false;
    if (client) {
        // The error text stays here: a worker shows no message. The answer
        // reaches the online-user cache while the client reads it.
        QString error;
        QList<GenericResult> results;
        GenericRequestFields fields;
        fields.pageOrd = 0;
        success = client->genericRequestChecked(&error, nullptr, results, password, userName,
                                                {QStringLiteral("getOnlineUsers")}, fields)
            == 0;
    }
    QMutexLocker lock(&fetches.mutex);
    --fetches.running;
}

void GetOnlineUsersThread::startBackground(const QString &userName, const QString &password)
{
    OnlineFetches &fetches = onlineFetches();
    QMutexLocker lock(&fetches.mutex);
    if (fetches.running != 0)
        return;
    static bool finishedOnExit = false;
    if (!finishedOnExit) {
        applicationend::add(finishBackground);
        finishedOnExit = true;
    }
    fetches.running = 1;
    auto *thread = new GetOnlineUsersThread(userName, password);
    thread->background = true;
    fetches.background = thread;
    // The object goes in the GUI thread once the thread has ended, never
    // from inside its own run().
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
}

bool GetOnlineUsersThread::backgroundEnded()
{
    // Deletion happens in the GUI thread only, like this question.
    OnlineFetches &fetches = onlineFetches();
    QMutexLocker lock(&fetches.mutex);
    return !fetches.background || fetches.background->isFinished();
}

bool GetOnlineUsersThread::waitForBackground(QWidget *parent)
{
    return ServiceWait::waitUntil(parent, &GetOnlineUsersThread::backgroundEnded) == ServiceWait::Answered;
}

void GetOnlineUsersThread::finishBackground()
{
    GetOnlineUsersThread *thread = nullptr;
    {
        OnlineFetches &fetches = onlineFetches();
        QMutexLocker lock(&fetches.mutex);
        thread = fetches.background;
    }
    // A server that does not answer would hold the fetch past the wait:
    // its exchange is cut first.
    if (thread && thread->client)
        thread->client->abandon();
    ServiceWait::finishForQuit(thread);
}

} // namespace vq

#include "moc_GetOnlineUsersThread.cpp"
