// The folders of a title's daily backups.
#include "titledb/TitleBackupDays.h"

#include "util/Folders.h"
#include "util/PathConfinement.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

#ifdef O_PATH
const int backupDaysSearchOnly = O_PATH;
#else
const int backupDaysSearchOnly = O_RDONLY;
#endif

const int backupDayDigits = 8;

// The name of a day's folder: its date as "yyyyMMdd".
QByteArray backupDayName(const QDate &date)
{
    char name[32];
    std::snprintf(name, sizeof name, "%04d%02d%02d", date.year(), date.month(), date.day());
    return QByteArray(name);
}

// True when the name is that of a day folder dated before the cutoff's
// (eight digits, a real date): eight-digit names sort as their dates do.
bool isBackupDayBefore(const char *name, const QByteArray &cutoff)
{
    if (std::strlen(name) != size_t(backupDayDigits) || std::strcmp(name, cutoff.constData()) >= 0)
        return false;
    int number[backupDayDigits];
    for (int i = 0; i < backupDayDigits; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
        number[i] = name[i] - '0';
    }
    const int year = number[0] * 1000 + number[1] * 100 + number[2] * 10 + number[3];
    return QDate(year, number[4] * 10 + number[5], number[6] * 10 + number[7]).isValid();
}

bool backupDaysLinkAt(int folder, const char *name)
{
    struct stat status;
    return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

} // namespace

TitleBackupDays::TitleBackupDays(const QString &titleFolder, const QDate &today)
{
    if (titleFolder.isEmpty())
        return;
    // The title folder is the program's own choice, opened as its path leads.
    const QString base = QDir::cleanPath(QDir(titleFolder).absolutePath());
    const QString bakPath = base + QStringLiteral("/bak");
    const QByteArray day = backupDayName(today);
    m_dayPath = bakPath + QLatin1Char('/') + QLatin1String(day);
    const int title = ::open(QFile::encodeName(base).constData(), backupDaysSearchOnly | O_DIRECTORY | O_CLOEXEC);
    if (title < 0)
        return;
    bool made = false;
    const int bak = openFolder(title, "bak", &made);
    ::close(title);
    if (bak < 0)
        return;
    if (!made)
        removeOldDays(bak, bakPath, backupDayName(today.addDays(-keptDays)));
    m_day = openFolder(bak, day.constData(), &made);
    ::close(bak);
    if (m_day >= 0)
        m_state = State::Open;
}

TitleBackupDays::~TitleBackupDays()
{
    if (m_day >= 0)
        ::close(m_day);
}

bool TitleBackupDays::isLinkInDay(const QString &name) const
{
    return m_day >= 0 && backupDaysLinkAt(m_day, QFile::encodeName(name).constData());
}

QString TitleBackupDays::newestCopyFolder(const QString &titleFolder, const QString &fileName)
{
    if (titleFolder.isEmpty() || fileName.isEmpty())
        return QString();
    const QString base = QDir::cleanPath(QDir(titleFolder).absolutePath());
    // A "bak" that is a link or leads elsewhere holds no backups of this title.
    const QString bak = resolveInside(base, QStringLiteral("bak"));
    if (bak.isEmpty() || QFileInfo(bak).isSymLink())
        return QString();
    // Eight-digit names sort as their dates do: the newest first.
    const QByteArray tomorrow = backupDayName(QDate::currentDate().addDays(1));
    QStringList days = QDir(bak).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (int i = days.size() - 1; i >= 0; --i) {
        const QString &day = days.at(i);
        if (!isBackupDayBefore(day.toLatin1().constData(), tomorrow))
            continue;
        const QString copy = resolveInside(base, QStringLiteral("bak/") + day + QLatin1Char('/') + fileName);
        const QFileInfo info(copy);
        if (!copy.isEmpty() && info.isFile() && !info.isSymLink())
            return QDir::toNativeSeparators(base + QStringLiteral("/bak/") + day);
    }
    return QString();
}

// The folder name in parent, made when missing (*made then set), opened
// without following a link; readable, so that it can be listed, where the
// user lets it be read. -1, with the state set to Refused for a link there
// and to Failed otherwise, when it cannot be opened.
int TitleBackupDays::openFolder(int parent, const char *name, bool *made)
{
    *made = false;
    const int flags = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(parent, name, O_RDONLY | flags);
    if (fd < 0 && errno == ENOENT && ::mkdirat(parent, name, 0777) == 0) {
        *made = true;
        fd = ::openat(parent, name, O_RDONLY | flags);
    }
    if (fd < 0 && errno == EACCES)
        fd = ::openat(parent, name, backupDaysSearchOnly | flags);
    if (fd < 0)
        m_state = backupDaysLinkAt(parent, name) ? State::Refused : State::Failed;
    return fd;
}

// Removes the day folders of bak dated before the cutoff. Only folders are
// looked at, links passed over: what a linked day folder points at is not
// ours. Each goes by its path, a link inside it as a link.
void TitleBackupDays::removeOldDays(int bak, const QString &bakPath, const QByteArray &cutoff)
{
    const int listed = ::openat(bak, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *entries = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    QStringList old;
    while (const dirent *entry = ::readdir(entries)) {
        if (!isBackupDayBefore(entry->d_name, cutoff))
            continue;
        bool folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status;
            folder = ::fstatat(bak, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
        }
        if (folder)
            old.append(QString::fromLatin1(entry->d_name));
    }
    ::closedir(entries);
    for (const QString &day : qAsConst(old))
        removeDirRecursive(bakPath + QLatin1Char('/') + day);
}

} // namespace vq
