// What the check of a title file found on the connection that then becomes
// the title's own (HandOverDriver::takeOver): the open need not ask the
// file again what the check asked a moment before, as long as the answer
// still holds.
#ifndef VQ_TITLEOPENCHECK_H
#define VQ_TITLEOPENCHECK_H

#include "titledb/FileDocument.h"

#include <QElapsedTimer>
#include <QString>

class QSqlDatabase;
struct sqlite3;

namespace vq {

class TitleOpenCheck
{
public:
    // The check's write test found the file writable, just now.
    void noteWritable();
    // True while that test still stands for a title in the folder: it was
    // made within the last moments (no question was waited for since) and
    // the folder's disk still has room to spare, whatever the old title's
    // save and backup wrote meanwhile. Otherwise the title tests again.
    bool writableStandsFor(const QString &folder) const;
    // True while the test made within the last moments found the file
    // writable: the file was open for writing then, so it is one that this
    // user may read and write.
    bool foundWritable() const;
    // The check's upgrade found the schema complete, at that schema version
    // when it was asked (-1: not asked); the title need not walk the
    // upgrade list again while the file is as the check left it, or, with
    // the version known, while the file is at the same version (any change
    // of its schema raises it).
    void noteCompleteSchema(int version);
    bool schemaCompleteAt(int version) const;
    bool schemaFoundComplete() const { return schemaComplete; }
    // The check, holding the file's write lock, found that no other running
    // copy holds the title's lock of use.
    void noteFreeOfUse();
    // True while that answer still stands for the title's own open: it was
    // given within the last moments. Otherwise the title asks again.
    bool freeOfUseStands() const;
    // The check walked the main tables as the title's open does (the
    // documents counted, a page found) on that connection, which was at
    // that data version once the check's transaction had ended.
    void noteTablesWalked(sqlite3 *connection, unsigned int dataVersion);
    bool tablesWalked() const { return walked.connection != nullptr; }
    // True while the walk stands for the connection at that data version,
    // told once a transaction of its own has begun: nobody wrote the file
    // since. Otherwise the title walks the tables itself.
    bool tablesWalkedAt(sqlite3 *connection, unsigned int dataVersion) const;
    // Reads in one statement the rows that the title's open reads first:
    // the document row (as FileDocument::load reads it) and the highest id
    // of the categories, and walks the main tables as the open does. False
    // when that does not run or finds no document row (a title of an older
    // version): the open then reads them itself.
    bool readOpeningRows(const QSqlDatabase &db);
    // Whether the walk made with those rows passed (false when they were
    // not read): it stands for the file while nothing wrote it since.
    bool walkPassedWithRows() const { return rowsRead && walkPassedWhenRead; }
    bool openingRowsRead() const { return rowsRead; }
    const FileDocument &documentRow() const { return document; }
    // The check's transaction wrote nothing after that read, and the
    // connection was at that data version once it had ended.
    void noteOpeningRowsRead(sqlite3 *connection, unsigned int dataVersion);
    // True while those rows stand for the connection at that data version,
    // told once a transaction of its own has begun: nobody wrote the file
    // since. Otherwise the title reads them itself.
    bool openingRowsStandAt(sqlite3 *connection, unsigned int dataVersion) const;
    // The categories' highest id, 0 for none.
    int categoriesMaxId() const { return maxCategoryId; }

    // The check took the title's lock of use itself (TitleUseLock), for the
    // title's open to find held; whoever gives up the open lets go of it.
    void noteUseTaken(bool taken) { useTaken_ = taken; }
    bool useTaken() const { return useTaken_; }

private:
    QElapsedTimer writableSince;
    QElapsedTimer freeOfUseSince;
    bool schemaComplete = false;
    int completeSchemaVersion = -1;
    // A finding of the check on a connection at a data version of the file:
    // it stands for that connection while the version is the same.
    struct FileState {
        sqlite3 *connection = nullptr;
        unsigned int dataVersion = 0;
        bool standsAt(sqlite3 *on, unsigned int version) const
        {
            return connection && on == connection && version == dataVersion;
        }
    };

    FileState walked;
    bool useTaken_ = false;
    FileDocument document;
    int maxCategoryId = 0;
    bool rowsRead = false;
    bool walkPassedWhenRead = false;
    FileState rowsStand;
};

} // namespace vq

#endif
