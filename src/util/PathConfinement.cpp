#include "util/PathConfinement.h"

#include "util/ConfinedFolder.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace vq {

QString resolveInside(const QString &baseDir, const QString &relative)
{
    return ConfinedFolder(baseDir).resolve(relative);
}

bool isInsideDir(const QString &path, const QDir &folder)
{
    return ConfinedFolder(folder.absolutePath()).contains(path);
}

QString relativePathUnder(const QString &filePath, const QDir &folder)
{
    const QString rel = folder.relativeFilePath(filePath);
    if (rel.startsWith(QLatin1String("..")) || folder.filePath(rel).size() <= rel.size())
        return QString();
    return rel;
}

QString relativePathUnder(const QString &filePath, const QString &folder)
{
    const QString file = QDir::cleanPath(filePath);
    const QString base = QDir::cleanPath(folder);
    if (!QDir::isAbsolutePath(file) || !QDir::isAbsolutePath(base) || base == QLatin1String("/") || file == base)
        return relativePathUnder(file, QDir(base));
    // What follows the folder's path in the file's, as QDir would find it.
    if (!file.startsWith(base + QLatin1Char('/')))
        return QString();
    const QString relative = file.mid(base.size() + 1);
    return relative.startsWith(QLatin1String("..")) ? QString() : relative;
}

namespace {

// True when QDir::cleanPath would give the path back as it is: it starts at
// the root, and no part of it is empty, "." or "..", nor does it end in a
// slash. Most paths asked are such; they need no new string.
bool isCleanAbsolutePath(const QString &path)
{
    const int size = path.size();
    const QChar *at = path.constData();
    if (size == 0 || at[0] != QLatin1Char('/'))
        return false;
    if (size == 1)
        return true;
    if (at[size - 1] == QLatin1Char('/'))
        return false;
    // Each slash has a character after it: the last one is none.
    for (int i = 0; i < size; ++i) {
        if (at[i] != QLatin1Char('/'))
            continue;
        const QChar next = at[i + 1];
        if (next == QLatin1Char('/'))
            return false;
        if (next != QLatin1Char('.'))
            continue;
        if (i + 2 == size || at[i + 2] == QLatin1Char('/'))
            return false;
        if (at[i + 2] == QLatin1Char('.') && (i + 3 == size || at[i + 3] == QLatin1Char('/')))
            return false;
    }
    return true;
}

} // namespace

QString absoluteCleanPath(const QString &path)
{
    if (isCleanAbsolutePath(path))
        return path;
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir(path).absolutePath());
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QChar(0));
}

bool isSameFolder(const QString &a, const QString &b)
{
    const QString cleanA = absoluteCleanPath(a);
    const QString cleanB = absoluteCleanPath(b);
    if (cleanA == cleanB)
        return true;
    // A folder that is not there is the same as none, and two folders that
    // are not one are not the same: neither path is walked then. One folder
    // found at two places (a bind mount) is told by the walk.
    struct stat statusA;
    struct stat statusB;
    if (::stat(QFile::encodeName(cleanB).constData(), &statusB) != 0
        || ::stat(QFile::encodeName(cleanA).constData(), &statusA) != 0 || statusA.st_dev != statusB.st_dev
        || statusA.st_ino != statusB.st_ino)
        return false;
    const QString canonicalB = QFileInfo(cleanB).canonicalFilePath();
    return !canonicalB.isEmpty() && canonicalB == QFileInfo(cleanA).canonicalFilePath();
}

QString resolveEntryInside(const QString &baseDir, const QString &relative)
{
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')))
        return QString();
    QString path = relative;
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    if (!isPlainFileName(name))
        return QString();
    // One walk of the base for both checks; an empty base is refused for a
    // folder part, as resolveInside refuses it.
    const ConfinedFolder base(QDir(baseDir).absolutePath());
    const QString folder = slash < 0          ? base.base()
                           : baseDir.isEmpty() ? QString()
                                               : base.resolve(path.left(slash));
    if (folder.isEmpty() || !base.contains(folder))
        return QString();
    return folder + QLatin1Char('/') + name;
}

} // namespace vq
