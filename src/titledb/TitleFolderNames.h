#ifndef VQ_TITLEFOLDERNAMES_H
#define VQ_TITLEFOLDERNAMES_H

#include <QDeadlineTimer>
#include <QSet>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace vq {

class TitleMediaList;

// What the databases of one folder name, by the media inventory of each
// (TitleMediaList, all rows): the open title through its connection, and
// every other title or workbook file at the top of the folder (its
// workbooks, other titles, a pupil's work), read-only. Before the program
// removes a file it made in a title's folder, it asks this whether any of
// them names it. A database it cannot read (too many of them, one that takes
// too long, a side file that is no plain file, a lock held, a fifo at its
// name) leaves the names incomplete: then nothing may go, as nothing it
// might name can be told. The paths are compared without regard to case, as
// rows written on other systems may spell them.
class TitleFolderNames
{
public:
    // More databases than a title's folder holds with its workbooks.
    static constexpr int maxDatabases = 32;
    // No database is read for longer than this.
    static constexpr int maxReadMs = 1500;

    // folder: the folder; connection: the name of the open title's
    // connection, or empty when the title open is not one of the folder's;
    // openFile: its file, which is not read again among the others.
    TitleFolderNames(const QString &folder, const QString &connection, const QString &openFile);

    // Reads the next database, for at most maxReadMs and until the deadline.
    // One that the deadline cut short is read again by the next call.
    void readNext(const QDeadlineTimer &deadline);
    // Every database was read, or one could not be.
    bool isDone() const { return !failed.isEmpty() || (!openPending && others.isEmpty()); }
    // Every database was read.
    bool isComplete() const { return failed.isEmpty() && !openPending && others.isEmpty(); }
    // Why the names are incomplete, for the log.
    const QString &failure() const { return failed; }
    // The open title is read once more, its names added to those read
    // before: its rows changed since.
    void readOpenTitleAgain();

    // relative: a path relative to the folder.
    bool namesFile(const QString &relative) const;
    // True when a name is the folder itself or lies in it or below it.
    bool usesFolder(const QString &relative) const;

private:
    void listOthers(const QString &openFile);
    void readOther(const QString &path, const QDeadlineTimer &deadline, bool *again);
    // False when the rows could not be read; again when the deadline cut
    // the read short.
    bool readDatabase(QSqlDatabase &db, const QDeadlineTimer &deadline, bool *again);
    void add(const TitleMediaList &inventory);
    void fail(const QString &why);

    QString folder;
    QString openConnection;
    bool openPending = false;
    QStringList others;
    QString failed;
    QSet<QString> files;
    QSet<QString> folders;
};

} // namespace vq

#endif
