#ifndef VQ_CHKTITLEUPDATETHREAD_H
#define VQ_CHKTITLEUPDATETHREAD_H

#include "titledb/ServerNotes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QThread>

namespace vq {

// Asks the web service in a thread of its own whether newer versions of
// titles exist and fetches the user's notes of one title. Given the login,
// the password, the titles' paths relative to the documents folder with the
// updated_on text of each, and the path whose notes are wanted (empty: no
// notes). Once the thread has finished, succeeded() tells whether the
// service answered; the notes and the answer per title path are then there.
class ChkTitleUpdateThread : public QThread
{
    Q_OBJECT

public:
    ChkTitleUpdateThread(const QString &login, const QString &password,
                         const QHash<QString, QString> &updateDates, const QString &notePath,
                         QObject *parent = nullptr);
    ~ChkTitleUpdateThread() override;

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
};

} // namespace vq

#endif
