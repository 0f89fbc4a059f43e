#ifndef VQ_TITLEANSWERCACHE_H
#define VQ_TITLEANSWERCACHE_H

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>

namespace vq {

// The service's answers to title-update checks, kept for the whole process
// for one account: answers younger than two hours are used instead of
// asking again. The account's password is kept only as a digest, to tell
// whether a later check is made for the same account; it is never logged.
class TitleAnswerCache
{
public:
    struct Entry {
        QString date;        // the date text that was sent
        QString answerText;  // what the service answered
    };

    // How long answers stay valid, in milliseconds.
    static const qint64 validMs = qint64(2) * 60 * 60 * 1000;

    // The one cache of the process.
    static TitleAnswerCache &instance();

    // Milliseconds since the epoch: the system clock, or the one set here
    // (an empty function gives the system clock back).
    static qint64 now();
    static void setClock(const std::function<qint64()> &clock);

    // Guards everything below; never held together with the client's mutex.
    QMutex mutex;

    // With the mutex held: whether the cached answers belong to that account
    // and were asked for at most two hours before nowMs.
    bool validFor(const QString &userName, const QString &password, qint64 nowMs) const;
    // With the mutex held: forgets every answer and the account.
    void clear();
    // With the mutex held: the account whose answers follow, asked at askedAt.
    void setAccount(const QString &userName, const QString &password, qint64 askedAt);
    qint64 askedAt() const { return cachedAt; }

    QHash<QString, Entry> entries;

private:
    TitleAnswerCache() = default;
    static QByteArray passwordDigest(const QString &password);

    QString cachedUser;
    QByteArray cachedPasswordDigest;
    qint64 cachedAt = 0;
};

// The cached answer for the title key when the cache is valid now for that
// account; false (answer untouched) otherwise.
bool cachedTitleAnswer(QString &answer, const QString &userName, const QString &password, const QString &titleKey);
// Forgets every cached answer, as when the user logs out of the web service.
void forgetTitleAnswers();

} // namespace vq

#endif
