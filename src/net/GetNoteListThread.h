#ifndef VQ_GETNOTELISTTHREAD_H
#define VQ_GETNOTELISTTHREAD_H

#include "net/GenericRequest.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QThread>

#include <atomic>

namespace vq {

class WsClient;

// Fetches the notes shared through the web service and the blocks of one
// title in a thread of its own ("getNoteList" and "getObriBlocks" in one
// exchange). Its finished() reaches the main window's
// slot_getNoteListThread_finished, which reads notes and blocks once status
// says they are there; the thread deletes itself when it has ended.
class GetNoteListThread : public QThread
{
    Q_OBJECT

public:
    // The two messages of the request, in order.
    static const char *const noteListMessage;
    static const char *const blockListMessage;

    // forUserId: 0 for the user logged in to the web service, else the id of
    // the user on whose behalf the notes are fetched. titleResource: the
    // title's path relative to the documents folder.
    GetNoteListThread(const QString &userName, const QString &password, int forUserId,
                      const QString &titleResource);
    ~GetNoteListThread() override;

    // Cuts the job's exchange with the service, from any thread: a call
    // waiting on a server that does not answer fails at once. The
    // application's end does so before its short wait for the job.
    void abandonExchange();

    // True when the job was made for that notes user id and title path.
    bool isFor(int userId, const QString &path) const
    {
        return userId == forUserId && path == titleResource;
    }

    // 0 while the job runs, 1 finished with results, -1 without. Read by
    // the GUI thread while the worker writes it; notes and blocks are
    // written before it turns 1.
    std::atomic<qint8> status{0};
    QList<NoteRec> notes;
    QList<ObriBlockRec> blocks;
    const QString userName;
    const QString password;
    const int forUserId;
    const QString titleResource;

protected:
    void run() override;

private:
    // Taken in the GUI thread when the job is made: the client outlives a
    // job that outlives the window.
    QSharedPointer<WsClient> client;
};

} // namespace vq

#endif
