#ifndef VQ_TITLEMEDIALIST_H
#define VQ_TITLEMEDIALIST_H

#include "util/SortTreeData.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace vq {

// The inventory of every file that the items of a title reference: the
// pictures, media and pages of the item rows, the files of each exercise
// folder as the table web_files lists them, the subtitles beside each WebM
// video, and the exercise folders that are used whole. Built once from a
// title database; it then only answers questions and never touches the
// database or a file again.
class TitleMediaList
{
public:
    enum Option : unsigned {
        ExcludeHome = 1,    // leave out rows whose home is 1
        OnlyAuthor = 2,     // only rows created by author
        ExceptAuthor = 4,   // only rows created by someone else
    };
    // Marks of swfFolders.
    static constexpr quint8 ListedFolder = 1;
    static constexpr quint8 WholeFolder = 0xFF;

    // ok becomes true when the item rows could be read. db null: the open
    // title's default connection.
    TitleMediaList(bool *ok, QSqlDatabase *db, unsigned options, const QString &author);
    TitleMediaList(const TitleMediaList &) = delete;
    TitleMediaList &operator=(const TitleMediaList &) = delete;
    ~TitleMediaList();

    // True when an entry has exactly this path ("images/a.png"), compared
    // without regard to case. Backslashes are not read as "/".
    bool containsFileName(const QString &path) const;
    // The names of the entries lying directly in folder, each once, and in
    // deeper whether some entry lies in a subfolder of it.
    QStringList filesInFolder(bool *deeper, const QString &folder) const;
    // True when some entry lies in the folder or below it.
    bool usesFolder(const QString &folder) const;
    // What the title upgrade asks before it drops a file of the publisher's
    // old content. A file of an exercise folder ("swf/<folder>/...") is
    // still needed unless the inventory does not know its folder, or lists
    // only some files of the folder and not this one; anything else is
    // needed too, so that nothing of another form is ever dropped.
    bool needsExerciseFile(const QString &path) const;
    // An exercise folder ("swf/<folder>"): needed when the inventory knows
    // the folder, and always for a path of another form.
    bool needsExerciseFolder(const QString &folder) const;
    // Appends the exercise player pages ("swf/<folder>/swfplay.html"), in
    // sorted order, each once.
    void swfPlayPages(QStringList &out) const;
    void swfplayPaths(QStringList &out) const { swfPlayPages(out); }
    // Sorts every distinct entry into other files, listed exercise files and
    // whole exercise folders ("swf/<folder>").
    void classify(QStringList &other, QStringList &listed, QStringList &wholeFolders) const;
    // The same split under the name the title upgrade's removal plan uses.
    void splitForRemoval(QStringList &files, QStringList &exerciseFiles, QStringList &exerciseFolders) const
    {
        classify(files, exerciseFiles, exerciseFolders);
    }
    // The template whose built-in player archive holds this very file (same
    // path inside the exercise folder, size and MD5), or a null string.
    QString templateOfFile(const QString &path, qint64 size, const QByteArray &md5) const;
    QString html5TemplateOf(const QString &path, qint64 size, const QByteArray &md5) const
    {
        return templateOfFile(path, size, md5);
    }

    // The folder's path, "/" and the name ("./a.png" for a top-level file).
    static QString entryPath(const BalancedSortTreeInt64DirString &entry);
    // The files that come with an item's file src ("/" separators): the
    // chapter file beside a WebM video (same folder and base name, ".vtt").
    // Whether they exist is not asked; a video may have none.
    static QStringList companionFiles(const QString &src);

    QList<BalancedSortTreeInt64DirString> files;
    // Lower-case exercise folder name -> ListedFolder or WholeFolder.
    QHash<QString, quint8> swfFolders;
    // Lower-case exercise folder name -> template names ("tmpl...").
    QMultiHash<QString, QString> folderTemplates;
    // Per listed item: its src, then its files relative to the title folder,
    // all in lower case.
    QList<QStringList> webFileLists;
    // The same two under the names the title downloads use.
    const QHash<QString, quint8> &exerciseFolders = swfFolders;
    const QList<QStringList> &fileGroups = webFileLists;

private:
    void build(bool *ok, QSqlDatabase *db, unsigned options, const QString &author);
    void addEntry(const QString &path);
    void addItemSrc(int id, const QString &type, QString src,
                    const QHash<int, QStringList> &webFiles);
    void addListedFiles(const QString &src, const QString &folderName, const QStringList &row);
    // The run of sortedFiles whose names equal name without regard to case.
    void nameRun(const QString &name, int &first, int &end) const;

    BalancedSortTreeData **sortedFiles = nullptr;
};

} // namespace vq

#endif
