/*
 * Locks a folder by its permissions first and by chattr when a trial write still succeeds. The
 * trial, not the call's result, decides whether the folder counts as locked.
 */
#include "LockedFolder.h"

#include "util/SafeFileWriter.h"

#include <QFile>
#include <QProcess>
#include <QFileInfo>

namespace vqtest {

LockedFolder::LockedFolder(const QString &path)
    : folder(path)
{
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!canWrite()) {
        locked = true;
        return;
    }
    immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0;
    // Tried again, since chattr's success alone does not prove that writes fail.
    locked = immutable && !canWrite();
}

LockedFolder::~LockedFolder()
{
    // The attribute goes first: an immutable folder refuses a change of permissions.
    if (immutable)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool LockedFolder::canWrite() const
{
    QFile probe(folder + QStringLiteral("/probe"));
    const bool written = probe.open(QIODevice::WriteOnly);
    probe.close();
    probe.remove();
    return written;
}

QString saveFileError(const QString &path)
{
    vq::SafeFileWriter file(QFileInfo(path).absolutePath(), QFileInfo(path).absoluteFilePath());
    if (file.open()) {
        // Opened only as a trial, so nothing is to be written.
        file.cancel();
        return QString();
    }
    return file.errorString();
}

} // namespace vqtest
