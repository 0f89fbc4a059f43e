#ifndef VQ_FILESET_H
#define VQ_FILESET_H

#include <QHash>
#include <QString>
#include <QStringList>

namespace vq {

// True when QDir("a") and QDir("A") compare unequal: the file system tells
// names apart by letter case. Needs no application object.
bool fileSystemIsCaseSensitive();
// fileSystemIsCaseSensitive, asked once before main runs.
extern const bool fileSystemCaseSensitive;

// A set of title-relative file paths with "/" separators, kept in the order
// they were added. Paths compare with letter case exactly where the file
// system tells "a" from "A", and ignore it elsewhere.
class FileSet
{
public:
    // Adds the path under its comparison key. A path already held keeps its
    // first form where letter case is ignored.
    void insert(const QString &path);
    // When the path's file name part is not empty: turns backslashes into
    // "/" in the caller's string and inserts it.
    void addFile(QString &path);
    // Adds every file below base + folder (files first, then each subfolder;
    // hidden and linked entries left out) as folder + path below it. base
    // ends in "/" or is empty; folder is empty or ends in "/".
    void addFolder(const QString &base, const QString &folder);
    // Normalises folder ("/" separators, a trailing "/") and adds it.
    void addFolderTree(const QString &base, QString &folder);
    void subtract(const FileSet &other);
    // Takes in every path of other; for a path held already, other's form wins.
    void unite(const FileSet &other);
    bool contains(const QString &path) const;
    // The kept form of each path, in the set's order.
    QStringList paths() const;
    int size() const { return order.size(); }

private:
    static QString keyOf(const QString &path);

    QStringList order;               // keys in insertion order
    QHash<QString, QString> values;  // key -> path as added
};

} // namespace vq

#endif
