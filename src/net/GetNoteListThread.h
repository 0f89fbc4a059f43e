#ifndef VQ_GETNOTELISTTHREAD_H
#define VQ_GETNOTELISTTHREAD_H

#include "net/GenericRequest.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QThread>

namespace vq {

class WsClient;

// Fetches the notes and the teacher blocks of one title from the web service
// in a thread of its own. The result code is 0 until the thread has an
// answer, 1 when it has one and negative when the fetch failed; the
// finished() signal tells the GUI thread.
class GetNoteListThread : public QThread
{
    Q_OBJECT

public:
    // The two messages of the request, in order.
    static const char *const noteListMessage;
    static const char *const blockListMessage;

    GetNoteListThread(QSharedPointer<WsClient> client, const QString &login, const QString &password,
                      int userId, const QString &titlePath, QObject *parent = nullptr);
    ~GetNoteListThread() override;

    // True when the thread was started for that notes user id and title.
    bool isFor(int otherUserId, const QString &otherPath) const
    {
        return otherUserId == userId && otherPath == titlePath;
    }
    int resultCode() const { return result; }
    int noteUserId() const { return userId; }
    QString path() const { return titlePath; }
    QList<NoteRec> notes() const { return fetchedNotes; }
    QList<ObriBlockRec> blocks() const { return fetchedBlocks; }
    QString errorText() const { return error; }

protected:
    void run() override;

private:
    QSharedPointer<WsClient> client;
    QString login;
    QString password;
    int userId = 0;
    QString titlePath;
    int result = 0;
    QList<NoteRec> fetchedNotes;
    QList<ObriBlockRec> fetchedBlocks;
    QString error;
};

} // namespace vq

#endif
