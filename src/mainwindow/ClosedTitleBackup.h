#ifndef VQ_CLOSEDTITLEBACKUP_H
#define VQ_CLOSEDTITLEBACKUP_H

#include <QObject>
#include <QString>

#include <memory>

class QSqlDriver;
struct sqlite3;

namespace vq {

class TitleBackupCopy;
class TitleBackupDays;

// The day's backup of a title file, made ready when the title closes:
// today's folder of its backups is made (and old days pruned) with the
// copy, which may come later. A title that is closed because another one is
// opened hands its connection over, still open in its transaction, and the
// copy is read from it once the next title's first page has been painted,
// a part at a time between the window's input (copyStep): the connection
// keeps the file's write lock meanwhile, so nobody can write into the file
// and the copy is the same as one made at the close. Before the copy's
// first byte the kept transaction is ended and begun again: the process
// loses that lock, SQLite unaware, whenever a descriptor of the file is
// closed in it, also after the close, and the new BEGIN takes it anew (or,
// another program holding the file by then, the copy is read under a read
// transaction of its own, as of a title whose lock could not be renewed
// when it closed). The copy
// is made once; a backup deleted before it was made makes it then, so that
// nothing is lost whichever way the program goes on (another open, a quit).
class ClosedTitleBackup : public QObject
{
    Q_OBJECT

public:
    // The backup of the title file of the title folder, into that folder's
    // "bak" folder under today's date.
    ClosedTitleBackup(const QString &titleFile, const QString &titleFolder, QObject *parent = nullptr);
    // A copy not made yet is made now; then the kept connection closes.
    ~ClosedTitleBackup() override;

    // Nothing is to be done: a link stands where the backup's folders or
    // today's copy lie, or there is no title folder; or, once the copy was
    // to be made, backups were off or the title file was gone.
    bool isRefused() const;
    // Today's folder is ready for the copy (false when it could not be made
    // or opened: the copy then fails).
    bool hasDayFolder() const;
    // The closed title's connection: an open SQLite driver, owned from now
    // on, which holds the title's lock of use too; the copy is read from it.
    void keepConnection(QSqlDriver *driver);
    bool keepsConnection() const { return kept != nullptr; }
    // Makes the copy, once: through the given connection of the open title
    // (one that holds its write lock), else through the kept one, else on a
    // read-only connection of its own; the kept connection closes after it.
    // True when the copy is in place (also on later calls).
    // A copy begun in steps is ended first.
    bool copy(sqlite3 *titleConnection = nullptr);
    // One part more of the copy through the kept connection (the copy at
    // once without one): true once it is over and the kept connection
    // closed, copy() then telling whether it is in place. The connection
    // stays kept until then.
    bool copyStep();
    bool isDone() const { return done; }
    // Where the copy goes, in native separators (for the report of a
    // failure).
    QString copyPath() const;

private:
    // The backup folders, opened (and today's made) at the first call.
    TitleBackupDays &dayFolders() const;
    void endSteps();
    void renewKeptTransaction();
    // Whether backups are on and the title file is there, asked once.
    bool wanted();
    // The kept connection and the lock of use that came with it.
    void closeConnection();
    void closeDriver();

    mutable std::unique_ptr<TitleBackupDays> days;
    std::unique_ptr<TitleBackupCopy> steps;
    QString titleFolder;
    QString titleFile;
    QString name;
    QSqlDriver *kept = nullptr;
    bool useLockHeld = false;
    bool transactionToRenew = false;
    bool wantedAsked = false;
    bool unwanted = false;
    bool done = false;
    bool copied = false;
};

} // namespace vq

#endif
