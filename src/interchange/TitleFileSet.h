#ifndef VQ_TITLEFILESET_H
#define VQ_TITLEFILESET_H

#include <QSet>
#include <QString>
#include <QStringList>

namespace vq {

// True when QDir("a") and QDir("A") compare unequal: the file system tells
// names apart by letter case. Needs no application object.
bool fileSystemIsCaseSensitive();
// fileSystemIsCaseSensitive, asked once before main runs.
extern const bool caseSensitiveFileNames;

// A set of title-relative file paths with "/" separators, kept in the order
// they were added. Paths compare with letter case exactly where the file
// system tells "a" from "A", and ignore it elsewhere.
class TitleFileSet
{
public:
    // Adds the path (backslashes become "/") unless its file name part is
    // empty or the set already holds it.
    void addFile(const QString &path);
    // Adds every file below base + folder (files first, then each subfolder;
    // hidden entries left out) as paths relative to base. base ends in "/".
    void addFolder(const QString &base, const QString &folder);
    void subtract(const TitleFileSet &other);
    void unite(const TitleFileSet &other);
    bool contains(const QString &path) const;
    // The first written form of each path, in the set's order.
    QStringList paths() const { return order; }
    int size() const { return order.size(); }

private:
    static QString keyOf(const QString &path);

    QStringList order;
    QSet<QString> keys;
};

} // namespace vq

#endif
