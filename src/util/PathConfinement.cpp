#include "util/PathConfinement.h"

#include "util/ConfinedFolder.h"
#include "util/ConfinementWalk.h"

#include <QFileInfo>

namespace vq {

QString resolveInside(const QString &baseDir, const QString &relative)
{
    return ConfinedFolder(baseDir).resolve(relative);
}

bool isInsideDir(const QString &path, const QDir &folder)
{
    if (path.contains(QChar(0)))
        return false;
    const QString base = QDir::cleanPath(folder.absolutePath());
    const QString joined = QDir::isAbsolutePath(path)
                               ? QDir::cleanPath(path)
                               : QDir::cleanPath(base + QLatin1Char('/') + path);
    if (!confinementIsBelow(joined, base, true))
        return false;
    const ConfinementWalk baseWalk = confinementWalkOf(base);
    const QString physicalBase = baseWalk.path();
    const QString physicalJoined = confinementWalkBelow(baseWalk, base, joined).path();
    return !physicalBase.isEmpty() && !physicalJoined.isEmpty()
           && confinementIsBelow(physicalJoined, physicalBase, true);
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QChar(0));
}

bool isSameFolder(const QString &a, const QString &b)
{
    const QString cleanA = QDir::cleanPath(QDir(a).absolutePath());
    const QString cleanB = QDir::cleanPath(QDir(b).absolutePath());
    if (cleanA == cleanB)
        return true;
    const QString canonicalA = QFileInfo(cleanA).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(cleanB).canonicalFilePath();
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
    const QString folder = slash < 0 ? QDir::cleanPath(QDir(baseDir).absolutePath())
                                     : resolveInside(baseDir, path.left(slash));
    if (folder.isEmpty() || !isInsideDir(folder, QDir(baseDir)))
        return QString();
    return folder + QLatin1Char('/') + name;
}

} // namespace vq
