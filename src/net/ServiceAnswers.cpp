#include "net/ServiceAnswers.h"

#include "net/WsClient.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>

namespace vq {

namespace {

std::atomic<int> &reachedState()
{
    static std::atomic<int> state{int(ServiceAnswers::State::Unknown)};
    return state;
}

} // namespace

ServiceAnswers *ServiceAnswers::instance()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    // Made by the first report or listener, in whichever thread that is; it
    // lives in the application's thread for the rest of the process.
    static ServiceAnswers *board = [application] {
        auto *made = new ServiceAnswers;
        made->moveToThread(application->thread());
        return made;
    }();
    return board;
}

void ServiceAnswers::exchangeEnded(int engineCode)
{
    const bool silent = engineCode == WsClient::noConnectionCode || engineCode == WsClient::timeoutCode;
    const int now = int(silent ? State::Silent : State::Answering);
    if (reachedState().exchange(now) == now)
        return;
    if (ServiceAnswers *board = instance())
        QMetaObject::invokeMethod(board, "announce", Qt::QueuedConnection);
}

ServiceAnswers::State ServiceAnswers::state()
{
    return State(reachedState().load());
}

void ServiceAnswers::announce()
{
    const bool now = answering();
    if (now == toldAnswering)
        return;
    toldAnswering = now;
    emit answeringChanged(now);
}

} // namespace vq

#include "moc_ServiceAnswers.cpp"
