#include "net/TitleAnswerCache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QMutexLocker>

namespace vq {

namespace {

std::function<qint64()> &titleAnswerClock()
{
    static std::function<qint64()> clock;
    return clock;
}

QString titleAnswerOwnCopy(const QString &text)
{
    return QString(text.constData(), text.size());
}

} // namespace

TitleAnswerCache &TitleAnswerCache::instance()
{
    static TitleAnswerCache cache;
    return cache;
}

qint64 TitleAnswerCache::now()
{
    const std::function<qint64()> &clock = titleAnswerClock();
    return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
}

void TitleAnswerCache::setClock(const std::function<qint64()> &clock)
{
    titleAnswerClock() = clock;
}

QByteArray TitleAnswerCache::passwordDigest(const QString &password)
{
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256);
}

bool TitleAnswerCache::validFor(const QString &userName, const QString &password, qint64 nowMs) const
{
    // Nothing was stored yet: no account to compare with.
    if (cachedAt == 0 && cachedPasswordDigest.isEmpty())
        return false;
    return cachedUser == userName && cachedPasswordDigest == passwordDigest(password)
        && nowMs <= cachedAt + validMs;
}

void TitleAnswerCache::clear()
{
    entries.clear();
    cachedUser.clear();
    cachedPasswordDigest.clear();
    cachedAt = 0;
}

void TitleAnswerCache::setAccount(const QString &userName, const QString &password, qint64 askedAtMs)
{
    cachedUser = titleAnswerOwnCopy(userName);
    cachedPasswordDigest = passwordDigest(password);
    cachedAt = askedAtMs;
}

bool cachedTitleAnswer(QString &answer, const QString &userName, const QString &password, const QString &titleKey)
{
    TitleAnswerCache &cache = TitleAnswerCache::instance();
    QMutexLocker lock(&cache.mutex);
    if (!cache.validFor(userName, password, TitleAnswerCache::now()))
        return false;
    const auto found = cache.entries.constFind(titleKey);
    if (found == cache.entries.constEnd())
        return false;
    answer = titleAnswerOwnCopy(found->answerText);
    return true;
}

void forgetTitleAnswers()
{
    TitleAnswerCache &cache = TitleAnswerCache::instance();
    QMutexLocker lock(&cache.mutex);
    cache.clear();
}

} // namespace vq
