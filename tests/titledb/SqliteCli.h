#ifndef VQTEST_SQLITECLI_H
#define VQTEST_SQLITECLI_H

// Reading title files back the way a user or a support engineer would: with
// the sqlite3 command-line tool, on a connection of its own.

#include "WaitUntil.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

namespace vqtest {

struct CliResult {
    bool ok = false;
    QString out;
    QString err;
};

// Runs sqlite3 on the file with the SQL as its one command argument.
inline CliResult sqliteCli(const QString &file, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"),
                  {QStringLiteral("-batch"), QStringLiteral("-bail"), file, sql});
    CliResult result;
    if (!process.waitForFinished(waitMs)) {
        process.kill();
        process.waitForFinished(waitMs);
        result.err = QStringLiteral("sqlite3 did not finish in %1 s").arg(waitMs / 1000);
        return result;
    }
    result.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    result.err = QString::fromUtf8(process.readAllStandardError()).trimmed();
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return result;
}

// The output lines of the SQL, empty on failure.
inline QStringList sqliteLines(const QString &file, const QString &sql)
{
    const CliResult r = sqliteCli(file, sql);
    if (!r.ok || r.out.isEmpty())
        return {};
    return r.out.split(QLatin1Char('\n'));
}

inline QByteArray fileSha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// Makes a file unwritable for this process: a file mode without write bits,
// and for the superuser, who ignores those, the immutable attribute.
inline bool makeUnwritable(const QString &path, bool on)
{
    const QFile::Permissions rw = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // An immutable file takes no new mode: the mode goes first when locking
    // and last when releasing.
    if (on && !QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser))
        return false;
    if (geteuid() == 0) {
        QProcess chattr;
        chattr.start(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), path});
        if (!chattr.waitForFinished(waitMs) || chattr.exitStatus() != QProcess::NormalExit
            || chattr.exitCode() != 0)
            return false;
    }
    return on || QFile::setPermissions(path, rw);
}

// Releases the file again when the test ends, so that its folder can go.
class UnwritableFile
{
public:
    explicit UnwritableFile(const QString &path) : path(path) { made = makeUnwritable(path, true); }
    ~UnwritableFile() { makeUnwritable(path, false); }
    bool isMade() const { return made; }
private:
    QString path;
    bool made = false;
};

// The process that holds the write lock of an SQLite file (SQLite's reserved
// byte), 0 when none does. The pending byte next to it is no sign: every
// reader locks it for a moment while it takes its shared lock. F_GETLK
// takes no lock itself; only
// call it while this process has no connection to the file, since closing
// the descriptor drops this process's own locks on it.
inline qint64 writeLockHolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return 0;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000001;   // the reserved byte, right after the pending one
    lock.l_len = 1;
    qint64 holder = 0;
    if (::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK)
        holder = lock.l_pid;
    ::close(fd);
    return holder;
}

// Waits until the process holds the write lock of the file; false after the
// time. What was seen last goes to seen.
inline bool waitForWriteLock(const QString &path, qint64 pid, int ms, QString *seen = nullptr)
{
    qint64 holder = 0;
    if (vqtest::waitUntil([&]() { return pid > 0 && (holder = writeLockHolder(path)) == pid; }, ms))
        return true;
    if (seen)
        *seen = QStringLiteral("write lock of %1 held by pid %2, waited for pid %3").arg(path).arg(holder).arg(pid);
    return false;
}

// A sqlite3 process that holds a transaction on the file until it is
// released, as another program working on the file does: the statement
// ("BEGIN IMMEDIATE;" or "BEGIN EXCLUSIVE;") runs and sqlite3 waits on its
// input.
class SqliteLockHolder
{
public:
    ~SqliteLockHolder() { release(); }
    // Starts the process and waits until it holds the lock; false after the time.
    bool hold(const QString &file, const QString &begin, int ms, QString *seen = nullptr)
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file});
        if (!process.waitForStarted(ms)) {
            if (seen)
                *seen = process.errorString();
            return false;
        }
        process.write(QStringLiteral(".timeout %1\n%2\n").arg(ms).arg(begin).toUtf8());
        process.waitForBytesWritten(ms);
        return waitForWriteLock(file, process.processId(), ms, seen);
    }
    // Ends the transaction without writing and lets the process end.
    void release()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.write("ROLLBACK;\n");
        process.closeWriteChannel();
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished(10000);
        }
    }

private:
    QProcess process;
};

} // namespace vqtest

#endif
