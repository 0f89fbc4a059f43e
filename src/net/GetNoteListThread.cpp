#include "net/GetNoteListThread.h"

#include "app/DebugLog.h"
#include "net/WsClient.h"

namespace vq {

const char *const GetNoteListThread::noteListMessage = "getNoteList";
const char *const GetNoteListThread::blockListMessage = "getObriBlockList";

GetNoteListThread::GetNoteListThread(QSharedPointer<WsClient> client, const QString &login,
                                     const QString &password, int userId, const QString &titlePath,
                                     QObject *parent)
    : QThread(parent)
    , client(client)
    , login(login)
    , password(password)
    , userId(userId)
    , titlePath(titlePath)
{
}

GetNoteListThread::~GetNoteListThread()
{
    wait();
}

void GetNoteListThread::run()
{
    if (!client) {
        error = QStringLiteral("no web-service client");
        result = -1;
        return;
    }
    GenericRequestFields fields;
    fields.titleResource = titlePath;
    QList<GenericResult> results;
    const QStringList messages{QLatin1String(noteListMessage), QLatin1String(blockListMessage)};
    // The error text stays here: a background fetch shows nothing.
    const int code = client->genericRequestChecked(&error, nullptr, results, password, login, messages, fields);
    if (code != 0 || results.size() != messages.size() || results.at(0).code < 0) {
        if (error.isEmpty())
            error = QString::number(results.value(0).code);
        debugLog(QStringLiteral("note list of \"%1\" not fetched: %2").arg(titlePath, error));
        result = -1;
        return;
    }
    fetchedNotes = results.at(0).notes;
    if (results.at(1).code >= 0)
        fetchedBlocks = results.at(1).blocks;
    result = 1;
}

} // namespace vq

#include "moc_GetNoteListThread.cpp"
