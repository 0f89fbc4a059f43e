#ifndef VQ_WEBFILEREFREWRITE_H
#define VQ_WEBFILEREFREWRITE_H

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace vq {

// One file of a title copy: its path relative to the title folder and, for a
// file that gets a safe name, that new file name (empty when it keeps its own).
struct SafeCopyEntry {
    QString path;
    QString newName;
};

// The web files of one item (a web_files row or an exercise variant) while
// their references are rewritten: files and xml wrapped in ':' as
// ":a.png:b.xml:", the folder parts of the item's src and its page file.
struct WebFilesRecord {
    QString files;
    QString xml;
    QStringList parts;
    QString last;
};

// Rewrites, in the copy in targetFolder, every reference of the item's page
// file and xml files to a file that got a new name (the first newNameCount
// entries of renames). Files are read from sourceFolder and written to the
// same title path in targetFolder; a path that leads out of either folder is
// never opened. Written paths go into written. For an item id other than 0
// the item's web_files row in copyDb gets the changed files list. Problems
// are appended to errors; nothing stops.
void rewriteWebFileRefs(QStringList &errors, QStringList &written, int itemId, WebFilesRecord &record,
                        const QString &sourceFolder, const QString &targetFolder, QSqlDatabase *copyDb,
                        const QList<SafeCopyEntry> &renames, int newNameCount);

} // namespace vq

#endif
