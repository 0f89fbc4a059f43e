#ifndef VQ_CHKTITLEUPDATETHREAD_H
#define VQ_CHKTITLEUPDATETHREAD_H

#include "titledb/ServerNotes.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QThread>

namespace vq {

class WsClient;

// Asks the web service in a thread of its own ("chkTitleListUpdate")
// whether newer versions of titles exist. Given the login, the password,
// the titles' paths relative to the documents folder with the updated_on
// text of each, and the path whose notes are wanted. Once the thread has
// finished, answers() holds the service's answer per title path; it is
// empty when the exchange failed.
class ChkTitleUpdateThread : public QThread
{
    Q_OBJECT

public:
    ChkTitleUpdateThread(const QString &login, const QString &password,
                         const QHash<QString, QString> &updateDates, const QString &notePath,
                         QObject *parent = nullptr);
    ~ChkTitleUpdateThread() override;

    // Whether the notes were fetched; this build asks the service for the
    // new versions only, so the caller fetches the notes itself.
    bool succeeded() const { return success; }
    // The titles asked about: path relative to the documents folder to the
    // local updated_on text.
    QHash<QString, QString> questions() const { return updateDates; }
    QList<ServerNote> noteList() const { return notes; }
    // Title path to the service's answer: a title code ("2" and seven digits,
    // optionally "#" and more) when a newer version exists.
    QHash<QString, QString> answers() const { return updateAnswers; }
    // Why the check failed, empty when it did not.
    QString errorText() const { return error; }

protected:
    void run() override;

private:
    QString login;
    QString password;
    QHash<QString, QString> updateDates;
    QString notePath;
    bool success = false;
    QList<ServerNote> notes;
    QHash<QString, QString> updateAnswers;
    QString error;
    // Taken in the GUI thread when the thread is made.
    QSharedPointer<WsClient> client;
};

} // namespace vq

#endif
