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
    ~SourceTitle();
    SourceTitle(const SourceTitle &) = delete;
    SourceTitle &operator=(const SourceTitle &) = delete;

    // Removes the connection, closes the archive and deletes the temporary
    // database file taken out of it; nothing without a connection.
    void close();
    // The base folder of the source's media: baseFolder while a connection
    // is held, otherwise the open title's folder.
    QString folder() const;

    QSqlDatabase *connection = nullptr;   // owned; null: the open title
    unzFile archive = nullptr;            // owned; null: files lie in baseFolder
    QString baseFolder;
};

} // namespace vq

#endif
