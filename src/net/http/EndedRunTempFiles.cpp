#include "net/http/EndedRunTempFiles.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QThreadPool>
#include <QWaitCondition>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vq {

namespace {

// A file that may go: its name in the temporary folder and what it was
// when it was looked at.
struct EndedRunFile {
    QByteArray name;
    dev_t device = 0;
    ino_t inode = 0;
};

// How a process shows in /proc: its executable and its name.
struct EndedRunProcess {
    QByteArray executable;
    QByteArray name;
};

// The process id in a name createUniqueTempFile gives ("VQ<pid>_<ms>",
// then "_<n>" from the second try on, then the suffix: none, ".vq" for a
// title update; ".mode" is its probe of the umask), or in the name of a
// copy of a resource archive ("VQ<pid>_" and six letters or digits, ".zip");
// 0 for any other name.
qint64 endedRunPidInName(const QByteArray &name)
{
    static const QRegularExpression form(
        QStringLiteral("^VQ([1-9][0-9]{0,9})_(?:(?:0|[1-9][0-9]{0,7})(?:(?:_[1-9][0-9]{0,9})?(?:\\.vq)?|\\.mode)"
                       "|[A-Za-z0-9]{6}\\.zip)$"));
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(name));
    if (!match.hasMatch())
        return 0;
    const qint64 pid = match.captured(1).toLongLong();
    return pid <= INT_MAX ? pid : 0;
}

QByteArray endedRunLinkTarget(const QByteArray &path)
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(path.constData(), buffer, sizeof buffer);
    if (length <= 0 || size_t(length) >= sizeof buffer)
        return QByteArray();
    QByteArray target(buffer, int(length));
    // The executable of a process may have been replaced since it started
    // (the program updated while it runs): it is the same program.
    static const QByteArray deleted(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

QByteArray endedRunFirstLine(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    char buffer[256];
    const ssize_t length = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (length <= 0)
        return QByteArray();
    QByteArray line(buffer, int(length));
    const int end = line.indexOf('\n');
    return end < 0 ? line : line.left(end);
}

EndedRunProcess endedRunProcessAt(const QByteArray &procFolder)
{
    return {endedRunLinkTarget(procFolder + "/exe"), endedRunFirstLine(procFolder + "/comm")};
}

// Whether a run of this program may still go on under the process id: a
// process of this user runs there that is this executable or bears this
// program's name. When that cannot be told, it may.
bool endedRunMayGoOn(qint64 pid, const EndedRunProcess &own)
{
    const QByteArray folder = "/proc/" + QByteArray::number(pid);
    struct stat status;
    if (::stat(folder.constData(), &status) != 0)
        return errno != ENOENT;
    // Files are made under the maker's own user: another user's process
    // under the number is a later one.
    if (status.st_uid != ::getuid())
        return false;
    const EndedRunProcess mark = endedRunProcessAt(folder);
    if (mark.executable.isEmpty() && mark.name.isEmpty())
        return true;
    return (!mark.executable.isEmpty() && mark.executable == own.executable)
           || (!mark.name.isEmpty() && mark.name == own.name);
}

// Takes out of the list the files that a process has open now (a viewer
// that was handed a finished download, say). Only this user's processes
// can be looked into; the files are this user's own.
void endedRunKeepFilesInUse(QList<EndedRunFile> &files)
{
    std::set<std::pair<dev_t, ino_t>> wanted;
    for (const EndedRunFile &file : qAsConst(files))
        wanted.insert({file.device, file.inode});
    std::set<std::pair<dev_t, ino_t>> open;
    DIR *processes = ::opendir("/proc");
    if (!processes) {
        files.clear();
        return;
    }
    while (const dirent *process = ::readdir(processes)) {
        const QByteArray pid(process->d_name);
        bool number = false;
        pid.toLongLong(&number);
        if (!number)
            continue;
        const QByteArray handlesFolder = "/proc/" + pid + "/fd";
        DIR *handles = ::opendir(handlesFolder.constData());
        if (!handles)
            continue;
        while (const dirent *handle = ::readdir(handles)) {
            struct stat target;
            if (handle->d_name[0] != '.' && ::fstatat(::dirfd(handles), handle->d_name, &target, 0) == 0
                && wanted.count({target.st_dev, target.st_ino}) != 0)
                open.insert({target.st_dev, target.st_ino});
        }
        ::closedir(handles);
    }
    ::closedir(processes);
    for (int i = files.size() - 1; i >= 0; --i) {
        if (open.count({files.at(i).device, files.at(i).inode}) != 0)
            files.removeAt(i);
    }
}

// A plain file of this user that has no other name: what
// createUniqueTempFile made (a link or a folder of the name is not).
bool endedRunIsOwnPlainFile(const struct stat &status)
{
    return S_ISREG(status.st_mode) && status.st_uid == ::getuid() && status.st_nlink == 1;
}

QList<EndedRunFile> endedRunFiles(int folder, const EndedRunProcess &own)
{
    QList<EndedRunFile> files;
    const int listed = ::dup(folder);
    DIR *entries = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return files;
    }
    const qint64 self = ::getpid();
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        const qint64 pid = endedRunPidInName(name);
        if (pid == 0 || pid == self)
            continue;
        struct stat status;
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !endedRunIsOwnPlainFile(status))
            continue;
        if (endedRunMayGoOn(pid, own))
            continue;
        files.append({name, status.st_dev, status.st_ino});
    }
    ::closedir(entries);
    return files;
}

struct EndedRunSweep {
    QMutex mutex;
    QWaitCondition ended;
    bool running = false;
};

EndedRunSweep &endedRunSweep()
{
    static EndedRunSweep state;
    return state;
}

} // namespace

QStringList removeEndedRunTempFiles()
{
    QStringList removed;
    // Without /proc no run can be told from another: nothing goes.
    const EndedRunProcess own = endedRunProcessAt("/proc/self");
    if (own.executable.isEmpty() || own.name.isEmpty())
        return removed;
    const QString tempPath = QDir::tempPath();
    const int folder = ::open(QFile::encodeName(tempPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return removed;
    QList<EndedRunFile> files = endedRunFiles(folder, own);
    if (!files.isEmpty())
        endedRunKeepFilesInUse(files);
    for (const EndedRunFile &file : qAsConst(files)) {
        // Still the very file looked at: a name swapped meanwhile stays.
        struct stat now;
        if (::fstatat(folder, file.name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !endedRunIsOwnPlainFile(now)
            || now.st_dev != file.device || now.st_ino != file.inode)
            continue;
        if (::unlinkat(folder, file.name.constData(), 0) == 0)
            removed.append(QDir(tempPath).filePath(QString::fromLatin1(file.name)));
    }
    ::close(folder);
    return removed;
}

void startEndedRunTempFileSweep()
{
    EndedRunSweep &state = endedRunSweep();
    {
        QMutexLocker lock(&state.mutex);
        if (state.running)
            return;
        state.running = true;
    }
    QThreadPool::globalInstance()->start([] {
        removeEndedRunTempFiles();
        EndedRunSweep &done = endedRunSweep();
        QMutexLocker lock(&done.mutex);
        done.running = false;
        done.ended.wakeAll();
    });
}

} // namespace vq
