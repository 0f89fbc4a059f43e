#ifndef VQ_CHKTITLEUPDATETHREAD_H
#define VQ_CHKTITLEUPDATETHREAD_H

#include "net/GenericRequest.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QThread>

namespace vq {

class WsClient;

// Asks the web service in a thread of its own ("chkTitleListUpdate")
// whether newer versions of titles exist, and with noteTitleResource set
// fetches that title's notes in the same exchange ("getNoteList"). Answers
// younger than two hours for the same account come from the process-wide
// cache (TitleAnswerCache) without an exchange. The owner reads the results
// only after wait() has returned.
class ChkTitleUpdateThread : public QThread
{
    Q_OBJECT

public:
    // titles: the title's key (its path relative to the documents folder)
    // to its date text ("yyyy-MM-dd...", empty when it has none).
    ChkTitleUpdateThread(const QString &userName, const QString &password, const QHash<QString, QString> &titles,
                         const QString &noteTitleResource);
    ~ChkTitleUpdateThread() override;

    // Notes of noteTitleResource, when notesFetched says they were fetched.
    QList<NoteRec> notes;
    bool notesFetched = false;
    const QString userName;
    const QString password;
    const QHash<QString, QString> titles;
    // Title key to the service's answer: a title code ("2" and seven digits,
    // optionally "#" and more) when a newer version exists. Empty when the
    // exchange failed.
    QHash<QString, QString> updates;
    const QString noteTitleResource;

protected:
    void run() override;

private:
    // Fills updates from a valid cache holding every title; with the cache
    // mutex held. False when the cache lacks a title.
    bool answerFromCache();
    // The path-list entry of a title: the key, "#" and its date as yyyyMMdd.
    static QString pathEntry(const QString &key, const QString &date);

    // Taken in the GUI thread when the job is made.
    QSharedPointer<WsClient> client;
};

} // namespace vq

#endif
