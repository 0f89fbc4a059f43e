/*
 * Asks the web service for the news with one "getNews" request on a separate thread and merges the
 * answer into the news cache. Each path through run() ends with exactly one signal, and
 * newsUpdated() follows the merge, so a receiver finds the new items in place.
 */
#include "extras/GetNewsThread.h"

#include "app/UserCredentials.h"
#include "extras/NewsState.h"
#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "net/WsClient.h"
#include "net/WsHelpers.h"

namespace vq {

GetNewsThread::GetNewsThread(QObject *parent)
    : GetNewsThread(MainWindow::exists() ? MainWindow::instance()->wsClientHandle() : QSharedPointer<WsClient>(),
                    parent)
{
}

GetNewsThread::GetNewsThread(QSharedPointer<WsClient> client, QObject *parent)
    : QThread(parent)
    , client(client)
{
}

GetNewsThread::~GetNewsThread()
{
    // Destroying a running QThread is fatal, so this blocks until run() returns; abandonExchange()
    // beforehand shortens the wait.
    wait();
}

void GetNewsThread::abandonExchange()
{
    if (client)
        client->abandon();
}

void GetNewsThread::run()
{
    // The client is null when the thread was created without a main window.
    if (!client) {
        emit error(true, QString::number(WsClient::noConnectionCode));
        return;
    }
    const UserCredentials credentials = currentUser();
    GenericRequestFields fields;
    fields.resVer = clientVersionString();
    QList<GenericResult> results;
    QString text;
    const int code = client->genericRequestChecked(&text, nullptr, results, credentials.password,
                                                   credentials.name.isEmpty() ? credentials.login : credentials.name,
                                                   {QStringLiteral("getNews")}, fields);
    if (code != 0 || results.isEmpty()) {
        // Result 1: the request got no answer at all, and the text is its code.
        emit error(code == 1, text);
        return;
    }
    mergeNewsAnswer(results.first().str, 0);
    emit newsUpdated();
}

} // namespace vq

#include "moc_GetNewsThread.cpp"
