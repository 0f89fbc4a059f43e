/*
 * Sorts paths by name alone into user folders, databases and side files, and separately looks on
 * disk for odd side files beside a database. The name tests share one normal form, made by
 * sideFilesCleaned and sideFilesLastName, so different spellings of a path get the same answer.
 * Only unplainDatabaseSideFile touches the file system.
 */
#include "util/TitleSideFiles.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace vq {

namespace {

// The path with "/" only and its "." and ".." parts cleaned away.
QString sideFilesCleaned(const QString &relative)
{
    QString path = relative;
    // This must come before cleanPath, which on Unix takes "\" for an ordinary character and would
    // leave the ".." in "a\..\b" standing.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(path);
}

// The last name, lower-cased, without the trailing dots and blanks that
// some systems drop from a name.
QString sideFilesLastName(const QString &relative)
{
    const QString path = sideFilesCleaned(relative);
    // Without a "/" lastIndexOf gives -1, so mid(0) takes the whole path.
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toLower();
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

} // namespace

const QStringList &userItemFolders()
{
    static const QStringList folders{QStringLiteral("images/user_images"), QStringLiteral("audio/user_audio"),
                                     QStringLiteral("video/user_video"), QStringLiteral("swf/user_swf"),
                                     QStringLiteral("ext/user_ext")};
    return folders;
}

bool isUserItemFolderPath(const QString &relative)
{
    QString path = sideFilesCleaned(relative).toLower();
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() < 2 || parts.at(0).isEmpty())
        return false;
    // The second folder loses its trailing dots and blanks too: "Images/User_Images./x.png" is
    // compared as "user_images" and matches.
    QString second = parts.at(1);
    while (second.endsWith(QLatin1Char('.')) || second.endsWith(QLatin1Char(' ')))
        second.chop(1);
    return second == QLatin1String("user_") + parts.at(0);
}

bool isTitleOrWorkbookFile(const QString &relative)
{
    const QString name = sideFilesLastName(relative);
    return name.endsWith(QLatin1String(".vq")) || name.endsWith(QLatin1String("_ps"))
           || name.endsWith(QLatin1String("_pl"));
}

bool isTitleSideFile(const QString &relative)
{
    const QString name = sideFilesLastName(relative);
    // Each suffix includes ".vq", so the side files of other databases, such as "x.db-wal", do not
    // match.
    for (const char *suffix : {".vq-files", ".vq-journal", ".vq-wal", ".vq-shm"}) {
        if (name.endsWith(QLatin1String(suffix)))
            return true;
    }
    return false;
}

QString unplainDatabaseSideFile(const QString &databasePath)
{
    return unplainDatabaseSideFile(databasePath, QFile::encodeName(databasePath));
}

QString unplainDatabaseSideFile(const QString &databasePath, const QByteArray &encodedPath)
{
    // The suffixes are plain ASCII: the encoded side name is the encoded
    // path with the suffix after it.
    QByteArray side = encodedPath;
    side.reserve(encodedPath.size() + 8);
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        // Cuts off the suffix of the round before, so one buffer serves all three names; the 8
        // bytes reserved hold the longest, "-journal".
        side.truncate(encodedPath.size());
        side.append(suffix);
        struct stat status;
        // lstat looks at a link itself, so even a link to a plain file is reported.
        if (::lstat(side.constData(), &status) == 0 && !S_ISREG(status.st_mode))
            return databasePath + QLatin1String(suffix);
    }
    return QString();
}

} // namespace vq
