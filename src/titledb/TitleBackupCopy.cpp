// A consistent copy of a title file for the daily backup.
#include "titledb/TitleBackupCopy.h"

#include "util/TitleSideFiles.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace vq {

namespace {

// Bytes read and written at a time.
const qint64 backupChunkBytes = 1 << 20;

// Where the file's header tells its journal mode: the file format's read
// and write versions, 2 for a file that keeps its commits in a write-ahead
// log. Its own bytes are then not the whole of what was saved.
const int headerBytes = 100;
const int headerWriteVersion = 18;
const int headerReadVersion = 19;

// The outcome of the byte copy.
enum class ByteCopy { Copied, Failed, WriteAheadLog };

// The file's bytes written to the target, read through the connection's own
// file handle while a read transaction holds the shared lock: no connection
// can write into the file before it ends, and a journal left behind by a
// crash was rolled back on the way in. A second descriptor of the file
// would cost the process its locks on it when closed, the open title's
// write lock among them. The lock is taken by reading a header value, which
// needs no parse of the schema.
ByteCopy copyFileBytes(sqlite3 *from, const QString &target)
{
    if (sqlite3_exec(from, "BEGIN; PRAGMA schema_version;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return ByteCopy::Failed;
    sqlite3_file *file = nullptr;
    sqlite3_int64 size = 0;
    bool copied = sqlite3_file_control(from, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file
        && file->pMethods && file->pMethods->xFileSize(file, &size) == SQLITE_OK;
    QByteArray chunk(headerBytes, '\0');
    if (copied && size >= headerBytes) {
        copied = file->pMethods->xRead(file, chunk.data(), headerBytes, 0) == SQLITE_OK;
        if (copied && (chunk.at(headerWriteVersion) == 2 || chunk.at(headerReadVersion) == 2)) {
            sqlite3_exec(from, "COMMIT;", nullptr, nullptr, nullptr);
            return ByteCopy::WriteAheadLog;
        }
    }
    QFile out(target);
    copied = copied && out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (sqlite3_int64 offset = 0; copied && offset < size; offset += chunk.size()) {
        chunk.resize(int(qMin<sqlite3_int64>(backupChunkBytes, size - offset)));
        copied = file->pMethods->xRead(file, chunk.data(), chunk.size(), offset) == SQLITE_OK
            && out.write(chunk) == chunk.size();
    }
    copied = copied && out.flush();
    out.close();
    sqlite3_exec(from, "COMMIT;", nullptr, nullptr, nullptr);
    return copied && out.error() == QFileDevice::NoError ? ByteCopy::Copied : ByteCopy::Failed;
}

// The committed state copied page by page through SQLite's backup
// interface, for a file whose commits may still lie in its log.
bool copyThroughBackup(sqlite3 *from, const QString &target)
{
    sqlite3 *to = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr)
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

bool copyTitleConsistently(const QString &source, const QString &target)
{
    const QString partial = target + QStringLiteral(".part");
    // A fifo beside either file would block SQLite for ever.
    if (!unplainDatabaseSideFile(source).isEmpty() || !unplainDatabaseSideFile(partial).isEmpty())
        return false;
    QFile::remove(partial);
    sqlite3 *from = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // The title's own connection may hold its write lock for a moment.
        sqlite3_busy_timeout(from, 10000);
        const ByteCopy bytes = copyFileBytes(from, partial);
        copied = bytes == ByteCopy::Copied
            || (bytes == ByteCopy::WriteAheadLog && copyThroughBackup(from, partial));
    }
    sqlite3_close(from);
    if (copied) {
        QFile::remove(target);
        copied = QFile::rename(partial, target);
    }
    if (!copied)
        QFile::remove(partial);
    return copied;
}

} // namespace vq
