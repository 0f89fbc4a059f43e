/*
 * Turns on the adoption of orphaned descendants for the life of an object, lists the processes
 * below this one and collects those that ended. The listing reads /proc once, groups the process
 * ids by parent and walks down from this process. The waiting polls, because a process may be
 * adopted only after the wait began.
 */
#include "AdoptedDescendants.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QThread>

#include <cerrno>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vqtest {

namespace {

// The parent of pid from /proc/<pid>/stat ("pid (name) state ppid ..."; the
// name may hold blanks and parentheses); 0 when it is gone.
qint64 parentOf(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The last parenthesis ends the name: in "12 (a) b) S 7 1" the text two characters further on
    // is "S 7 1", so field 1 is the parent, 7.
    const int close = line.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

} // namespace

AdoptedDescendants::AdoptedDescendants()
{
    reaper = ::prctl(PR_SET_CHILD_SUBREAPER, 1UL, 0UL, 0UL, 0UL) == 0;
}

AdoptedDescendants::~AdoptedDescendants()
{
    if (reaper)
        ::prctl(PR_SET_CHILD_SUBREAPER, 0UL, 0UL, 0UL, 0UL);
}

QMap<qint64, QByteArray> AdoptedDescendants::commandLines()
{
    QHash<qint64, QList<qint64>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number)
            children[parentOf(entry)].append(pid);
    }
    QMap<qint64, QByteArray> lines;
    // Processes whose parent could not be read are grouped under 0, which this walk never looks
    // up.
    QList<qint64> pending = children.value(qint64(::getpid()));
    while (!pending.isEmpty()) {
        const qint64 pid = pending.takeFirst();
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly))
            lines.insert(pid, cmdline.readAll());
        pending.append(children.value(pid));
    }
    return lines;
}

bool AdoptedDescendants::reap(qint64 pid, int ms)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Gives 0 while the child still runs. A process that is not a child yet gives ECHILD but
        // still has its /proc entry, so the loop goes on.
        const pid_t got = ::waitpid(pid_t(pid), nullptr, WNOHANG);
        if (got == pid_t(pid))
            return true;
        // Not a child (any more): ended when /proc has it no longer.
        if (got < 0 && errno == ECHILD && !QFile::exists(QStringLiteral("/proc/%1").arg(pid)))
            return true;
        // Looked at after the attempt, so that ms = 0 still tries once.
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
}

} // namespace vqtest
