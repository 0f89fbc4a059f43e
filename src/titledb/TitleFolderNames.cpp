/*
 * Gathers the file and folder names that a folder's databases mention, so that a caller can ask
 * whether a path is in use. The constructor lists the candidate files, and readNext then handles
 * one database a call, the open title first, until isDone. Names gather in two sets of normalised
 * keys, which the queries look up. The first failure is kept for good and ends the reading, so
 * isComplete has to be checked before a "not named" answer is relied on.
 */
#include "titledb/TitleFolderNames.h"

#include "titledb/SqliteStatement.h"
#include "titledb/TitleMediaList.h"
#include "util/TitleSideFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

// Every connection of its own name: the names of more than one folder may
// be read at a time.
int folderNamesConnections = 0;

// SQLite calls this during a read; a nonzero result interrupts the running statement.
int folderNamesProgress(void *deadline)
{
    return static_cast<const QDeadlineTimer *>(deadline)->hasExpired() ? 1 : 0;
}

// What the file at the path is: -1 no plain file (a fifo, a device, a
// folder, a link to none of them or to nothing), 0 a plain file that is no
// database (it names nothing), 1 a database. Looked at through a link, as
// SQLite would open it, but never opened unless it is a plain file.
int folderNamesFileKind(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    // The path may have changed since stat: O_NONBLOCK keeps the open from hanging on a fifo, and
    // the device and inode compared below show whether this is still the same file.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat opened;
    char head[16] = {};
    const bool same = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == status.st_dev
                      && opened.st_ino == status.st_ino;
    const ssize_t got = same ? ::read(fd, head, sizeof head) : -1;
    ::close(fd);
    if (got < 0)
        return -1;
    // The 15 characters and their closing zero byte make up the 16 compared. A shorter file, an
    // empty one included, gives 0.
    return got == ssize_t(sizeof head) && std::memcmp(head, "SQLite format 3", sizeof head) == 0 ? 1 : 0;
}

// Both the stored names and the queries pass through here, so "Img\A.PNG" and "img/./a.png" meet
// as "img/a.png".
QString folderNamesKey(const QString &path)
{
    return QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).toLower();
}

} // namespace

TitleFolderNames::TitleFolderNames(const QString &folder, const QString &connection, const QString &openFile)
    : folder(QDir::cleanPath(folder))
    , openConnection(connection)
    , openPending(!connection.isEmpty())
{
    listOthers(openFile);
}

// Keeps the first reason only. Nothing clears it, so isDone stays true and isComplete false from
// then on.
void TitleFolderNames::fail(const QString &why)
{
    if (failed.isEmpty())
        failed = why;
}

void TitleFolderNames::listOthers(const QString &openFile)
{
    const QString open = openFile.isEmpty() ? QString() : QFileInfo(openFile).canonicalFilePath();
    const QDir dir(folder);
    if (!dir.exists()) {
        fail(QStringLiteral("the folder %1 cannot be listed").arg(folder));
        return;
    }
    // System brings in fifos and dangling links, and Hidden the dot files: one with a database's
    // name must be seen here to make the result incomplete instead of being passed over.
    const QStringList names = dir.entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (!isTitleOrWorkbookFile(name))
            continue;
        const QString path = dir.filePath(name);
        // Canonical paths are compared, so a link to the open title is skipped as well.
        if (!open.isEmpty() && QFileInfo(path).canonicalFilePath() == open)
            continue;
        if (others.size() >= maxDatabases) {
            fail(QStringLiteral("%1 holds more than %2 databases").arg(folder).arg(maxDatabases));
            return;
        }
        others.append(path);
    }
}

// Names are only ever added, so one whose row has since gone still counts as used. After a failure
// this has no effect, as readNext returns at once.
void TitleFolderNames::readOpenTitleAgain()
{
    if (!openConnection.isEmpty())
        openPending = true;
}

void TitleFolderNames::readNext(const QDeadlineTimer &deadline)
{
    if (isDone())
        return;
    bool again = false;
    if (openPending) {
        QSqlDatabase db = QSqlDatabase::database(openConnection, false);
        if (!db.isOpen() || !readDatabase(db, deadline, &again)) {
            // When the deadline cut the read short, openPending stays set and the next call starts
            // this database over.
            if (!again)
                fail(QStringLiteral("the rows of the open title cannot be read"));
            return;
        }
        openPending = false;
        return;
    }
    readOther(others.first(), deadline, &again);
    if (!again)
        others.removeFirst();
}

void TitleFolderNames::readOther(const QString &path, const QDeadlineTimer &deadline, bool *again)
{
    const int kind = folderNamesFileKind(path);
    if (kind < 0) {
        fail(QStringLiteral("%1 is no plain file").arg(path));
        return;
    }
    // A file of a database's name that holds none names nothing.
    if (kind == 0)
        return;
    // Links are resolved first, so the side files are looked for beside the file that is really
    // opened.
    const QString database = QFileInfo(path).canonicalFilePath();
    const QString side = unplainDatabaseSideFile(database);
    if (!side.isEmpty()) {
        fail(QStringLiteral("%1 is no plain file").arg(side));
        return;
    }
    const QString connection = QStringLiteral("vq_folder_names_%1").arg(++folderNamesConnections);
    bool read = false;
    {
        // The inner block destroys the QSqlDatabase handle before removeDatabase, which must not
        // run while a handle to the connection is still alive.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(database);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=100"));
        if (db.open()) {
            QSqlQuery(db).exec(QStringLiteral("PRAGMA trusted_schema=OFF;"));
            read = readDatabase(db, deadline, again);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!read && !*again)
        fail(QStringLiteral("%1 cannot be read").arg(path));
}

bool TitleFolderNames::readDatabase(QSqlDatabase &db, const QDeadlineTimer &deadline, bool *again)
{
    *again = false;
    sqlite3 *handle = sqliteHandleOf(db);
    if (!handle)
        return false;
    const QDeadlineTimer cap(maxReadMs);
    // The earlier limit decides what running out of time means. With 200 ms left to the caller,
    // the caller's deadline stops the read and it is tried again; with 5000 ms left, the 1500 ms
    // cap stops it and the database counts as failed.
    const bool capFirst = cap.deadlineNSecs() <= deadline.deadlineNSecs();
    QDeadlineTimer until = capFirst ? cap : deadline;
    // SQLite holds a pointer to the local "until", so the handler has to be taken off before this
    // function returns; the open title's connection lives on after it.
    sqlite3_progress_handler(handle, 1000, &folderNamesProgress, &until);
    bool ok = false;
    bool title = false;
    {
        QSqlQuery query(db);
        // A database without an "items" table is no error: it is read successfully and adds no
        // names.
        ok = query.exec(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = 'items';"))
             && query.next();
        title = ok && query.value(0).toInt() > 0;
    }
    std::unique_ptr<TitleMediaList> inventory;
    if (title)
        inventory = std::make_unique<TitleMediaList>(&ok, &db, 0u, QString());
    sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    // A read the deadline stopped may have left out a table: it counts not.
    if (until.hasExpired()) {
        *again = !capFirst;
        if (capFirst)
            fail(QStringLiteral("%1 takes too long to read").arg(db.databaseName()));
        return false;
    }
    if (!ok)
        return false;
    // Names are added only after a full read, so a read that is cut short or fails leaves none
    // behind.
    if (inventory)
        add(*inventory);
    return true;
}

void TitleFolderNames::add(const TitleMediaList &inventory)
{
    for (const BalancedSortTreeInt64DirString &entry : inventory.files) {
        const QString path = folderNamesKey(TitleMediaList::entryPath(entry));
        files.insert(path);
        // Every parent folder is entered too: "img/a/b.png" adds "img" and "img/a".
        for (int slash = path.indexOf(QLatin1Char('/')); slash > 0; slash = path.indexOf(QLatin1Char('/'), slash + 1))
            folders.insert(path.left(slash));
    }
    for (auto it = inventory.swfFolders.constBegin(); it != inventory.swfFolders.constEnd(); ++it)
        folders.insert(QStringLiteral("swf/") + it.key());
}

bool TitleFolderNames::namesFile(const QString &relative) const
{
    return files.contains(folderNamesKey(relative));
}

bool TitleFolderNames::usesFolder(const QString &relative) const
{
    const QString key = folderNamesKey(relative);
    // A file of exactly this name counts as well, so the name is taken either way.
    return folders.contains(key) || files.contains(key);
}

} // namespace vq
