#ifndef VQ_TITLEBACKUPCOPY_H
#define VQ_TITLEBACKUPCOPY_H

#include <QByteArray>
#include <QFile>
#include <QString>

#include <future>
#include <memory>

struct sqlite3;
struct sqlite3_file;

namespace vq {

// Copies the committed state of a title file to the file name in a folder
// held open (folder, its descriptor, reached without links; folderPath, its
// path) on a read-only connection of its own, under SQLite's shared lock, so
// that the copy is consistent while the title stays open with changes not
// yet saved; a title whose commits may lie in its write-ahead log is copied
// through SQLite's backup interface. The copy is made as name + ".part"
// beside it, never through a link, and renamed over name: a failure leaves
// no half copy, and an earlier copy under that name stays until the new one
// is whole. The part is noted in the user's state folder while it exists
// (TitleBackupPart), so that the next start removes one a run cut short
// left. The title file itself is only ever reached through SQLite, so
// that the process keeps its locks on it. True when name holds the copy.
// The title's own connection, when given, is read instead while it holds
// the title's write lock with nothing written since the last save: the
// file is then the saved state, and nobody else can write into it.
bool copyTitleConsistently(const QString &source, int folder, const QString &folderPath, const QString &name,
                           sqlite3 *titleConnection = nullptr);

class TitleBackupPart;

// The same copy made a part at a time, for a caller that lets the window
// take its input between the parts: the first step has a worker thread make
// the part file (TitleBackupPart), the steps after it ask whether that is
// done and have the worker take the next step of the part's making (its
// note written, then sent to the disk), each step after that copies a
// quarter of a MiB of the title file into the part, and the worker places
// it after the last and then removes its note. On one core the worker takes
// the processor from the window while it runs, so each of its steps is
// short. No byte of the copy goes into the part before its note is on
// the disk. Read so only from the title's own connection while it holds
// the title's write lock with nothing written since the last save, which
// the caller keeps as it is until the copy is over: nobody can write into
// the file between two steps. In any other case the first step makes the
// whole copy as copyTitleConsistently does.
class TitleBackupCopy
{
public:
    TitleBackupCopy(const QString &source, int folder, const QString &folderPath, const QString &name,
                    sqlite3 *titleConnection);
    // A part not placed goes, once the worker has made it.
    ~TitleBackupCopy();
    TitleBackupCopy(const TitleBackupCopy &) = delete;
    TitleBackupCopy &operator=(const TitleBackupCopy &) = delete;

    // One step more; true once the copy is over (copied() tells how).
    bool step();
    // Every step left, waiting for the worker instead of asking it.
    void finish();
    bool copied() const { return placed; }

private:
    bool begin();
    // The next step of the part's making, on the worker.
    void makeStep();
    bool partMade();
    bool copyChunk();
    void place();
    void dropPart();

    QString source;
    int folder;
    QString folderPath;
    QString name;
    sqlite3 *connection;
    std::unique_ptr<TitleBackupPart> part;
    // Whether the part is made once the worker has run a step of its
    // making, whether it is in place once the worker has placed it, and
    // when the worker has let it go with its note.
    std::future<bool> making;
    std::future<bool> placing;
    std::future<bool> dropping;
    sqlite3_file *file = nullptr;
    QFile target;
    qint64 size = 0;
    qint64 offset = 0;
    bool begun = false;
    bool over = false;
    bool placed = false;
};

} // namespace vq

#endif
