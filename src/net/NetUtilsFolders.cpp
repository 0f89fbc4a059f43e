#include "net/NetUtils.h"

#include "util/Folders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace vq {

namespace {

// The probe names of the run: a seed mixed anew on every call and a counter.
quint32 folderProbeSeed = 0;
quint64 folderProbeCounter = 0;

bool folderProbeTaken(const QDir &dir, const QString &name, const QStringList &names)
{
    if (names.contains(name))
        return true;
    const QFileInfo info(dir.filePath(name));
    return info.exists() || info.isSymLink();
}

} // namespace

bool NetUtils::isFolderWritable(const QDir &dir, uint nameMix, const QStringList &names)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    folderProbeSeed += ((quint32(now) - quint32(nameMix)) << 16) | quint32(now & 0xFFFF);
    const QString stem = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('_')
        + QString::number(folderProbeSeed) + QLatin1Char('_');
    QString name;
    do {
        name = stem + QString::number(folderProbeCounter++);
    } while (folderProbeTaken(dir, name, names));

    // The missing levels, innermost first; the walk goes by path, as a QDir
    // cannot step up into a folder that is missing.
    QStringList missing;
    QString level = dir.path();
    while (!QFileInfo::exists(level)) {
        const QString parent = QFileInfo(level).path();
        if (parent.length() >= level.length())
            return false;
        missing.append(level);
        level = parent;
    }
    QStringList made;
    for (int i = missing.size() - 1; i >= 0; --i) {
        if (!makeDir(missing.at(i))) {
            for (int k = made.size() - 1; k >= 0; --k)
                QDir().rmdir(made.at(k));
            return false;
        }
        made.append(missing.at(i));
    }
    // Created new only: an existing file or link there is never opened.
    QFile probe(dir.filePath(name));
    const bool writable = probe.open(QIODevice::ReadWrite | QIODevice::NewOnly);
    if (writable) {
        probe.close();
        probe.remove();
    }
    for (int k = made.size() - 1; k >= 0; --k)
        QDir().rmdir(made.at(k));
    return writable;
}

} // namespace vq
