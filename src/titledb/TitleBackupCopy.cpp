// A consistent copy of a title file for the daily backup.
#include "titledb/TitleBackupCopy.h"

#include "util/TitleSideFiles.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace vq {

bool copyTitleConsistently(const QString &source, const QString &target)
{
    const QString partial = target + QStringLiteral(".part");
    // A fifo beside either file would block SQLite for ever.
    if (!unplainDatabaseSideFile(source).isEmpty() || !unplainDatabaseSideFile(partial).isEmpty())
        return false;
    QFile::remove(partial);
    sqlite3 *from = nullptr;
    sqlite3 *to = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_open_v2(QFile::encodeName(partial).constData(), &to,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
               == SQLITE_OK) {
        // The title's own connection may hold its write lock for a moment.
        sqlite3_busy_timeout(from, 10000);
        if (sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main")) {
            const int step = sqlite3_backup_step(backup, -1);
            copied = sqlite3_backup_finish(backup) == SQLITE_OK && step == SQLITE_DONE;
        }
    }
    sqlite3_close(to);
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
