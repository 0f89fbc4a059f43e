#ifndef VQ_SOURCETITLE_H
#define VQ_SOURCETITLE_H

#include <QString>

#include <unzip.h>

class QSqlDatabase;

namespace vq {

// A second title read beside the open one: its own connection, the ZIP
// archive its database was taken from (when it came from one) and the base
// folder of its media, ending in "/" (for an archive the folder of the
// database entry inside it, empty at the root). A source without a
// connection stands for the open title itself.
class SourceTitle
{
public:
    SourceTitle() = default;
    // Takes over an open connection added on the heap (it keeps its name);
    // the base folder is that of its database file.
    explicit SourceTitle(QSqlDatabase *adopted);
    // Opens the title the user picked: a file named like the open title, or
    // a ZIP archive holding one, whose database is extracted beside the open
    // title (path then names that temporary file). Without a connection
    // afterwards the user has been told why.
    explicit SourceTitle(QString &path);
    ~SourceTitle();
    SourceTitle(const SourceTitle &) = delete;
    SourceTitle &operator=(const SourceTitle &) = delete;

    // Removes the connection, closes the archive and deletes the temporary
    // database file taken out of it; nothing without a connection.
    void close();
    // The base folder of the source's media: baseFolder while a connection
    // is held, otherwise the open title's folder.
    QString folder() const;

    // The name of the temporary database taken out of an archive, in the
    // open title's folder.
    static const char temporaryName[];
    // Connections of sources opened from paths are numbered from 0 on, one
    // number for each connection added, whether it opened or not.
    static int connectionCounter;

    QSqlDatabase *connection = nullptr;   // owned; null: the open title
    unzFile archive = nullptr;            // owned; null: files lie in baseFolder
    QString baseFolder;

private:
    void openPath(QString &path);
    // Before any other statement: the schema of a title from elsewhere may
    // carry functions in its triggers and views that must not run here.
    void distrustSchema();
};

// Finds the title database in an open archive: the entry whose file name is
// wantedName (letter case ignored) at the least depth. Entries of no bytes
// are passed over; two at the least depth are an error. Empty on success,
// with the found entry current and its name in entryName (when given);
// otherwise the message for the user (archivePath names the archive in it).
QString extractVqFromZip(unzFile archive, const QString &archivePath, const QString &wantedName,
                         QString *entryName = nullptr);

} // namespace vq

#endif
