// A consistent copy of a title file for the daily backup.
#include "titledb/TitleBackupCopy.h"

#include "titledb/SqliteSavedState.h"
#include "titledb/TitleBackupPart.h"

#include "util/FileCompare.h"
#include "util/TitleSideFiles.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QThreadPool>
#include <QtGlobal>

#include <chrono>
#include <functional>

#include <sqlite3.h>

namespace vq {

namespace {

// Bytes read and written at a time.
const qint64 backupChunkBytes = 1 << 20;
// Bytes of a step of the copy made in steps: about a tenth of a
// millisecond's work.
const qint64 backupStepBytes = 256 << 10;

// The outcome of the byte copy.
enum class ByteCopy { Copied, Failed, WriteAheadLog };

// A chunk of the file at the offset, read through the connection's own
// file handle, written to the target.
bool backupChunkCopy(sqlite3_file *file, qint64 offset, qint64 size, QFile &target, QByteArray &chunk,
                     qint64 chunkBytes = backupChunkBytes)
{
    chunk.resize(int(qMin(chunkBytes, size - offset)));
    return file->pMethods->xRead(file, chunk.data(), chunk.size(), offset) == SQLITE_OK
        && writeAll(target, chunk.constData(), chunk.size());
}

// The main file of the connection and its size; false when it cannot be
// read so.
bool backupSourceFile(sqlite3 *from, sqlite3_file **file, qint64 *size)
{
    sqlite3_int64 bytes = 0;
    if (sqlite3_file_control(from, "main", SQLITE_FCNTL_FILE_POINTER, file) != SQLITE_OK || !*file
        || !(*file)->pMethods || (*file)->pMethods->xFileSize(*file, &bytes) != SQLITE_OK)
        return false;
    *size = bytes;
    return true;
}

// The file's bytes through the connection's own file handle, written to
// the descriptor (which stays open).
bool backupWriteRead(sqlite3_file *file, qint64 size, int out)
{
    QFile target;
    if (!target.open(out, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return false;
    QByteArray chunk;
    for (qint64 offset = 0; offset < size; offset += chunk.size()) {
        if (!backupChunkCopy(file, offset, size, target, chunk))
            return false;
    }
    return true;
}

// The file's bytes written to the part, read through the
// connection's own file while its lock keeps every other connection from
// writing into the file. A second descriptor of the file would cost the
// process its locks on it when closed, the open title's write lock among
// them.
ByteCopy backupCopyLocked(sqlite3 *from, TitleBackupPart &part)
{
    if (sqliteKeepsWriteAheadLog(from))
        return ByteCopy::WriteAheadLog;
    sqlite3_file *file = nullptr;
    qint64 size = 0;
    bool copied = backupSourceFile(from, &file, &size) && part.descriptor() >= 0;
    if (copied) {
        copied = backupWriteRead(file, size, part.descriptor());
        copied = part.closeWriting() && copied;
    }
    return copied ? ByteCopy::Copied : ByteCopy::Failed;
}

// The same under a read transaction of the connection's own, which holds
// the shared lock until it ends; a journal left behind by a crash was
// rolled back on the way in. The lock is taken by reading a header value,
// which needs no parse of the schema.
ByteCopy backupCopyBytes(sqlite3 *from, TitleBackupPart &part)
{
    if (sqlite3_exec(from, "BEGIN; PRAGMA schema_version;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return ByteCopy::Failed;
    const ByteCopy copy = backupCopyLocked(from, part);
    sqlite3_exec(from, "COMMIT;", nullptr, nullptr, nullptr);
    return copy;
}

// The committed state copied page by page through SQLite's backup
// interface, for a file whose commits may still lie in its log. SQLite
// writes the part by its path; it was made new and empty, and its lock
// stays with the part's own descriptor.
bool copyThroughBackup(sqlite3 *from, TitleBackupPart &part, const QString &target)
{
    // A fifo beside the target would block SQLite for ever.
    if (!unplainDatabaseSideFile(target).isEmpty())
        return false;
    // Closed before SQLite opens the file: closing a descriptor of it later
    // would cost SQLite its locks on it.
    if (!part.closeWriting())
        return false;
    sqlite3 *to = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &to,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr)
        == SQLITE_OK) {
        // No journal beside the part: a part not whole is never placed, and
        // a journal a run cut short left would be no part that is noted.
        sqlite3_exec(to, "PRAGMA journal_mode=OFF;", nullptr, nullptr, nullptr);
        if (sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main")) {
            const int step = sqlite3_backup_step(backup, -1);
            copied = sqlite3_backup_finish(backup) == SQLITE_OK && step == SQLITE_DONE;
        }
    }
    sqlite3_close(to);
    return copied;
}

// The thread that makes the parts of the copies in steps: one of its own,
// so that no other work queued on a pool keeps a copy waiting; it goes
// with the application, which waits for it.
QThreadPool *partMaker()
{
    // GUI thread only.
    static QPointer<QThreadPool> pool;
    if (!pool && QCoreApplication::instance()) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
    }
    return pool;
}

// The work's result, once the part maker has done it.
template <typename Result>
std::future<Result> onPartMaker(QThreadPool *worker, std::function<Result()> work)
{
    auto result = std::make_shared<std::promise<Result>>();
    std::future<Result> future = result->get_future();
    worker->start([result, work] { result->set_value(work()); });
    return future;
}

template <typename Result>
bool isReady(const std::future<Result> &future)
{
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace

bool copyTitleConsistently(const QString &source, int folder, const QString &folderPath, const QString &name,
                           sqlite3 *titleConnection)
{
    // A fifo beside the title would block SQLite for ever.
    if (folder < 0 || name.isEmpty() || !unplainDatabaseSideFile(source).isEmpty())
        return false;
    const QByteArray finalName = QFile::encodeName(name);
    // The part is noted in the user's state folder while it exists: a run
    // cut short during the copy leaves it to the next start to remove.
    TitleBackupPart part(folder, folderPath, finalName + ".part");
    if (part.descriptor() < 0)
        return false;
    if (sqliteHoldsSavedState(titleConnection)) {
        const ByteCopy bytes = backupCopyLocked(titleConnection, part);
        if (bytes == ByteCopy::Copied)
            return part.place(finalName);
        if (bytes == ByteCopy::Failed)
            return false;
    }
    sqlite3 *from = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // The title's own connection may hold its write lock for a moment.
        sqlite3_busy_timeout(from, 10000);
        const ByteCopy bytes = backupCopyBytes(from, part);
        copied = bytes == ByteCopy::Copied
            || (bytes == ByteCopy::WriteAheadLog
                && copyThroughBackup(from, part, folderPath + QLatin1Char('/') + name + QStringLiteral(".part")));
    }
    sqlite3_close(from);
    // The rename replaces the name itself, a link there included, and never
    // writes into what it points at; a part not placed goes.
    return copied && part.place(finalName);
}

TitleBackupCopy::TitleBackupCopy(const QString &source, int folder, const QString &folderPath, const QString &name,
                                 sqlite3 *titleConnection)
    : source(source)
    , folder(folder)
    , folderPath(folderPath)
    , name(name)
    , connection(titleConnection)
{
}

TitleBackupCopy::~TitleBackupCopy()
{
    // The part the worker makes or places goes with this copy, the worker
    // done first.
    if (making.valid())
        making.wait();
    if (placing.valid())
        placing.wait();
    if (dropping.valid())
        dropping.wait();
}

bool TitleBackupCopy::step()
{
    if (over)
        return true;
    if (!begun) {
        begun = true;
        over = !begin();
        return over;
    }
    if (making.valid()) {
        if (!isReady(making))
            return false;
        if (!making.get()) {
            makeStep();
            return false;
        }
        over = !partMade();
        return over;
    }
    if (placing.valid()) {
        if (!isReady(placing))
            return false;
        placed = placing.get();
        dropPart();
        over = !dropping.valid();
        return over;
    }
    if (dropping.valid()) {
        if (!isReady(dropping))
            return false;
        dropping.get();
        over = true;
        return true;
    }
    if (offset < size) {
        over = !copyChunk();
        return over;
    }
    target.close();
    place();
    over = !placing.valid();
    return over;
}

bool TitleBackupCopy::begin()
{
    // Only the connection that keeps the saved state is read in steps.
    if (!sqliteHoldsSavedState(connection) || sqliteKeepsWriteAheadLog(connection)) {
        placed = copyTitleConsistently(source, folder, folderPath, name, connection);
        return false;
    }
    // The same refusals as the copy at once.
    if (folder < 0 || name.isEmpty() || !unplainDatabaseSideFile(source).isEmpty())
        return false;
    // The part is made and its note sent to the disk on the worker, a step
    // of it in each turn of the window that finds the step before done: on
    // one core the worker takes the processor from the window while a step
    // runs, and no step keeps it long. The folder's descriptor stays open
    // until the worker is done (the caller holds it for the whole copy).
    part = std::make_unique<TitleBackupPart>(folder, folderPath, QFile::encodeName(name) + ".part",
                                             TitleBackupPart::Making::InSteps);
    makeStep();
    return true;
}

void TitleBackupCopy::makeStep()
{
    if (QThreadPool *worker = partMaker()) {
        making = onPartMaker<bool>(worker, [made = part.get()] { return made->makeStep(); });
        return;
    }
    // No application, no worker: the rest of the making at once.
    while (!part->makeStep()) {
    }
    std::promise<bool> made;
    made.set_value(true);
    making = made.get_future();
}

void TitleBackupCopy::place()
{
    const QByteArray finalName = QFile::encodeName(name);
    QThreadPool *worker = partMaker();
    if (!worker) {
        placed = part->closeWriting() && part->place(finalName);
        part.reset();
        return;
    }
    // On the worker too: a rename that replaces a file (the day's earlier
    // copy) has the file system send the part's blocks on their way to
    // the disk.
    placing = onPartMaker<bool>(worker, [made = part.get(), finalName] {
        return made->closeWriting() && made->place(finalName);
    });
}

void TitleBackupCopy::dropPart()
{
    // The part's note goes (and the part, when it was not placed) on the
    // worker in a step of its own: a removal frees the note's blocks, which
    // the file system may tell the disk at once.
    QThreadPool *worker = partMaker();
    if (!worker) {
        part.reset();
        return;
    }
    auto held = std::make_shared<std::unique_ptr<TitleBackupPart>>(std::move(part));
    dropping = onPartMaker<bool>(worker, [held] {
        held->reset();
        return true;
    });
}

void TitleBackupCopy::finish()
{
    while (!step()) {
        if (making.valid())
            making.wait();
        if (placing.valid())
            placing.wait();
        if (dropping.valid())
            dropping.wait();
    }
}

bool TitleBackupCopy::partMade()
{
    return part->descriptor() >= 0 && backupSourceFile(connection, &file, &size)
        && target.open(part->descriptor(), QIODevice::WriteOnly | QIODevice::Unbuffered,
                       QFileDevice::DontCloseHandle);
}

bool TitleBackupCopy::copyChunk()
{
    QByteArray chunk;
    if (!backupChunkCopy(file, offset, size, target, chunk, backupStepBytes))
        return false;
    offset += chunk.size();
    return true;
}

} // namespace vq
