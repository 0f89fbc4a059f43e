#include "net/GetOnlineUsersThread.h"

#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "net/WsClient.h"

namespace vq {

namespace {

// A copy that shares no string data with the caller's text.
QString detachedOnlineText(const QString &text)
{
    return QString(text.constData(), text.size());
}

} // namespace

GetOnlineUsersThread::GetOnlineUsersThread(const QString &name, const QString &passwordHash)
    : userName(detachedOnlineText(name))
    , password(detachedOnlineText(passwordHash))
{
    if (MainWindow::exists())
        client = MainWindow::instance()->wsClientHandle();
}

GetOnlineUsersThread::~GetOnlineUsersThread()
{
    wait();
}

void GetOnlineUsersThread::run()
{
    success = false;
    if (!client)
        return;
    // The error text stays here: a worker shows no message.
    QString error;
    QList<GenericResult> results;
    GenericRequestFields fields;
    fields.pageOrd = 0;
    const int code = client->genericRequestChecked(&error, nullptr, results, password, userName,
                                                   {QStringLiteral("getOnlineUsers")}, fields);
    success = code == 0;
}

} // namespace vq

#include "moc_GetOnlineUsersThread.cpp"
