#include "net/GetNoteListThread.h"

#include "mainwindow/MainWindow.h"
#include "net/WsClient.h"

#include <limits>

namespace vq {

const char *const GetNoteListThread::noteListMessage = "getNoteList";
const char *const GetNoteListThread::blockListMessage = "getObriBlocks";

namespace {

// The deep copy a worker takes of a text of the GUI thread.
QString noteListOwnCopy(const QString &text)
{
    return QString(text.constData(), text.size());
}

} // namespace

GetNoteListThread::GetNoteListThread(const QString &userName_, const QString &password_, int forUserId_,
                                     const QString &titleResource_)
    : QThread(nullptr)
    , userName(noteListOwnCopy(userName_))
    , password(noteListOwnCopy(password_))
    , forUserId(forUserId_)
    , titleResource(noteListOwnCopy(titleResource_))
{
    if (MainWindow::exists())
        client = MainWindow::instance()->wsClientHandle();
}

GetNoteListThread::~GetNoteListThread()
{
    wait();
}

void GetNoteListThread::abandonExchange()
{
    if (client)
        client->abandon();
}

void GetNoteListThread::run()
{
    status = 0;
    notes.clear();
    blocks.clear();
    int rc = WsClient::noConnectionCode;
    QList<GenericResult> results;
    if (client) {
        GenericRequestFields fields;
        fields.titleResource = titleResource;
        // The smallest int leaves the page element out of the request.
        fields.pageOrd = std::numeric_limits<int>::min();
        const QStringList messages{QLatin1String(noteListMessage), QLatin1String(blockListMessage)};
        // The error text stays here: a worker shows no message.
        QString error;
        rc = client->genericRequestChecked(&error, nullptr, results, password, userName, messages, fields);
    }
    if (rc != 0) {
        status = -1;
    } else {
        const QList<NoteRec> answered = results.value(0).notes;
        if (forUserId != 0) {
            notes = answered;
        } else {
            // The web-service user's own notes are kept by the title itself.
            for (const NoteRec &note : answered) {
                if (note.userName != userName)
                    notes.append(note);
            }
        }
        blocks = results.value(1).blocks;
        status = 1;
    }
}

} // namespace vq

#include "moc_GetNoteListThread.cpp"
