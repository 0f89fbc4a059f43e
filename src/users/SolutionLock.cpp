#include "users/SolutionLock.h"

#include <QSettings>
#include <QStringList>
#include <QUrl>

namespace vq {

namespace {

// Titles and logins may hold characters that the settings store reads as
// group separators; the key is percent-encoded as a whole.
QString solutionLockKey(const QString &titleKey, const QString &login)
{
    return QStringLiteral("solutionLocks/")
        + QString::fromLatin1(QUrl::toPercentEncoding(login + QLatin1Char('\n') + titleKey));
}

} // namespace

QString SolutionLock::titleKey(const QString &titlePath)
{
    QString path = titlePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int last = path.lastIndexOf(QLatin1Char('/'));
    if (last <= 0)
        return QString();
    const int folder = path.lastIndexOf(QLatin1Char('/'), last - 1);
    return path.mid(folder + 1);
}

bool SolutionLock::lookup(const QString &titleKey, const QString &login, SolutionLock &lock)
{
    const QStringList fields = QSettings().value(solutionLockKey(titleKey, login)).toStringList();
    if (fields.size() != 3)
        return false;
    lock.kind = fields.at(0);
    lock.lockEnd = fields.at(1);
    lock.lockStart = fields.at(2);
    return true;
}

void SolutionLock::store(const QString &titleKey, const QString &login, const SolutionLock &lock)
{
    QSettings().setValue(solutionLockKey(titleKey, login),
                         QStringList{lock.kind, lock.lockEnd, lock.lockStart});
}

bool SolutionLock::allowsAt(const QString &now) const
{
    if (kind != QLatin1String("S"))
        return true;
    // The text form orders by time.
    return (!lockEnd.isEmpty() && lockEnd < now) || (!lockStart.isEmpty() && lockStart > now);
}

} // namespace vq
