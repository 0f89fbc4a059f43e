// A consistent copy of a title file for the daily backup.
#include "titledb/TitleBackupCopy.h"

#include "titledb/SqliteSavedState.h"

#include "util/FileCompare.h"
#include "util/TitleSideFiles.h"

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <sqlite3.h>

namespace vq {

namespace {

// Bytes read and written at a time.
const qint64 backupChunkBytes = 1 << 20;

// The outcome of the byte copy.
enum class ByteCopy { Copied, Failed, WriteAheadLog };

// The file's bytes through the connection's own file handle, written to
// the descriptor (which stays open).
bool backupWriteRead(sqlite3_file *file, qint64 size, int out)
{
    QFile target;
    if (!target.open(out, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return false;
    QByteArray chunk;
    for (qint64 offset = 0; offset < size; offset += chunk.size()) {
        chunk.resize(int(qMin(backupChunkBytes, size - offset)));
        if (file->pMethods->xRead(file, chunk.data(), chunk.size(), offset) != SQLITE_OK
            || !writeAll(target, chunk.constData(), chunk.size()))
            return false;
    }
    return true;
}

// The partial copy made new, never through a link; one left by a run cut
// short goes first (a link there goes as a link).
int backupOpenPart(int folder, const QByteArray &partName)
{
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int out = ::openat(folder, partName.constData(), flags, 0666);
    if (out < 0 && errno == EEXIST && ::unlinkat(folder, partName.constData(), 0) == 0)
        out = ::openat(folder, partName.constData(), flags, 0666);
    return out;
}

// The file's bytes written to partName in the folder, read through the
// connection's own file while its lock keeps every other connection from
// writing into the file. A second descriptor of the file would cost the
// process its locks on it when closed, the open title's write lock among
// them.
ByteCopy backupCopyLocked(sqlite3 *from, int folder, const QByteArray &partName)
{
    if (sqliteKeepsWriteAheadLog(from))
        return ByteCopy::WriteAheadLog;
    sqlite3_file *file = nullptr;
    sqlite3_int64 size = 0;
    bool copied = sqlite3_file_control(from, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file
        && file->pMethods && file->pMethods->xFileSize(file, &size) == SQLITE_OK;
    const int out = copied ? backupOpenPart(folder, partName) : -1;
    copied = out >= 0;
    if (copied) {
        copied = backupWriteRead(file, size, out);
        copied = ::close(out) == 0 && copied;
    }
    return copied ? ByteCopy::Copied : ByteCopy::Failed;
}

// The same under a read transaction of the connection's own, which holds
// the shared lock until it ends; a journal left behind by a crash was
// rolled back on the way in. The lock is taken by reading a header value,
// which needs no parse of the schema.
ByteCopy backupCopyBytes(sqlite3 *from, int folder, const QByteArray &partName)
{
    if (sqlite3_exec(from, "BEGIN; PRAGMA schema_version;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return ByteCopy::Failed;
    const ByteCopy copy = backupCopyLocked(from, folder, partName);
    sqlite3_exec(from, "COMMIT;", nullptr, nullptr, nullptr);
    return copy;
}

// The rename replaces the name itself, a link there included, and never
// writes into what it points at.
bool backupPlaceCopy(bool copied, int folder, const QByteArray &partName, const QByteArray &finalName)
{
    copied = copied && ::renameat(folder, partName.constData(), folder, finalName.constData()) == 0;
    if (!copied)
        ::unlinkat(folder, partName.constData(), 0);
    return copied;
}

// The committed state copied page by page through SQLite's backup
// interface, for a file whose commits may still lie in its log.
bool copyThroughBackup(sqlite3 *from, int folder, const QByteArray &partName, const QString &target)
{
    // A fifo beside the target would block SQLite for ever.
    if (!unplainDatabaseSideFile(target).isEmpty())
        return false;
    ::unlinkat(folder, partName.constData(), 0);
    sqlite3 *to = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &to,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr)
        == SQLITE_OK) {
        if (sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main")) {
            const int step = sqlite3_backup_step(backup, -1);
            copied = sqlite3_backup_finish(backup) == SQLITE_OK && step == SQLITE_DONE;
        }
    }
    sqlite3_close(to);
    return copied;
}

} // namespace

bool copyTitleConsistently(const QString &source, int folder, const QString &folderPath, const QString &name,
                           sqlite3 *titleConnection)
{
    // A fifo beside the title would block SQLite for ever.
    if (folder < 0 || name.isEmpty() || !unplainDatabaseSideFile(source).isEmpty())
        return false;
    const QByteArray finalName = QFile::encodeName(name);
    const QByteArray partName = finalName + ".part";
    if (sqliteHoldsSavedState(titleConnection)) {
        const ByteCopy bytes = backupCopyLocked(titleConnection, folder, partName);
        if (bytes != ByteCopy::WriteAheadLog)
            return backupPlaceCopy(bytes == ByteCopy::Copied, folder, partName, finalName);
    }
    sqlite3 *from = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // The title's own connection may hold its write lock for a moment.
        sqlite3_busy_timeout(from, 10000);
        const ByteCopy bytes = backupCopyBytes(from, folder, partName);
        copied = bytes == ByteCopy::Copied
            || (bytes == ByteCopy::WriteAheadLog
                && copyThroughBackup(from, folder, partName,
                                     folderPath + QLatin1Char('/') + name + QStringLiteral(".part")));
    }
    sqlite3_close(from);
    return backupPlaceCopy(copied, folder, partName, finalName);
}

} // namespace vq
