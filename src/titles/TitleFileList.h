#ifndef VQ_TITLEFILELIST_H
#define VQ_TITLEFILELIST_H

#include "titles/TitleFileEntry.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vq {

class TitleMediaList;

// One local copy of a title folder: for every file of its tree, the path
// relative to the folder, "\" read as "/" and lower-cased, to the same path
// as it lies on disk.
using TitleLocalFileMap = QMultiHash<QString, QString>;

// What a title's folder must hold, as the server's manifest lists it: the
// title database, its workbooks (each a list of its own) and every other
// file of the folder with its size, checksum and kind. A value type.
//
// The manifest ("algebra/algebra.files" beside "algebra/algebra.vq") is
// LF-separated text:
//   # comment
//   algebra/algebra.vq 7/12m             head: database path, "text/size[k|m]"
//   algebra.vq 11999000 <md5>            the database itself: exact size, checksum
//   images/my picture.png 1234 <md5>     a file: path (blanks allowed), size, checksum
//   PS:algebra/algebra_PS.VQ 7/3m        head of a workbook block
//   ...
class TitleFileList
{
public:
    enum Location : quint8 { Documents = 1, Home = 2, Unset = 16 };

    TitleFileList();
    // A list of a title set up in the home documents folder without a manifest.
    TitleFileList(const QByteArray &name, qint64 size);
    // The list a manifest gives; not valid when the manifest is broken, and
    // then always the default list.
    explicit TitleFileList(const QByteArray &manifest);
    // The list of one block of a manifest's lines: its head at first, its
    // file lines up to end.
    TitleFileList(const QList<QByteArray> &lines, int first, int end);

    void parseTitleManifest(const QList<QByteArray> &lines, int first, int end);
    // The size of a head line ("150", "150k", "3m"), -1 when it is not one.
    static qint64 parseManifestSize(const QByteArray &text);

    bool isValid() const { return !name.isEmpty() && size >= 0; }
    // The database and its files; workbooks not included.
    qint64 totalSize() const;
    // The bytes of the files of kind minKind and above.
    qint64 filesSize(int minKind) const;
    bool hasBaseFiles() const;
    bool hasFilesInSubfolders() const;
    void removeKindsFrom(int minKind);
    void removeKindsBelow(int minKind);

    // The documents folder a title of the location lives under, ending in "/".
    static QString baseFolderFor(quint8 location);
    QString baseFolder() const { return baseFolderFor(location); }
    QString locationFolder() const { return baseFolder(); }
    // The title's own folder (base folder, the folder part of name, "/"),
    // empty when name has no folder part or it would leave the base folder.
    QString titleFolder() const;
    // Stops the background media downloads into the title's folder.
    void stopBackgroundDownloads() const;

    // Removes the entry when the local file is present with the listed size
    // and checksum; otherwise deletes the local file, when it is a plain
    // file inside the title folder, and keeps the entry for a new download.
    void checkLocalFile(int index);
    // The same check, with the local file that differs left in place: its
    // path is returned (empty when the entry matched and was removed, or
    // there is no plain file to compare), for the caller to delete once it
    // is no longer needed. A file below a user's insert folder, a title or
    // workbook database and a program side file of a title are never
    // compared: empty, the entry and the file stay.
    QString outdatedLocalFile(int index);

    // --- reducing the list to what this computer lacks (TitleFileListFilters.cpp)
    // A list of the base files any title has: its icon and the exercise
    // player pages of the inventory, at nominal sizes.
    void setDefaultBaseFiles(const TitleMediaList &media);
    // True when the map holds, in the exercise folder of the prefix
    // ("swf/name/"), a file directly inside it other than its player page.
    static bool hasPlainFileInFolder(const TitleLocalFileMap &local, const QString &prefix);
    void removePresent(const TitleLocalFileMap &local);
    // Removes what the two local copies already hold; with the inventory,
    // keeps the members of groups and whole-folder exercises that neither
    // copy holds completely.
    void removePresentInCopies(const TitleLocalFileMap &first, const TitleLocalFileMap &second,
                               const TitleMediaList *media);
    void removePresentForUpgrade(const TitleLocalFileMap &local, const QList<QStringList> &groups,
                                 const QHash<QString, quint8> &folders,
                                 const QList<TitleFileEntry> &reference);
    void promoteWholeFolders(const TitleLocalFileMap &local, const QHash<QString, quint8> &folders);
    // Removes the entries that the title does not use.
    void keepUsedFiles(const TitleMediaList &media);
    void keepReferenced(const TitleMediaList &media) { keepUsedFiles(media); }
    // Takes the files that the program's built-in exercise archives hold
    // from there into the title folder, and removes their entries.
    void unpackBuiltInFiles(const TitleMediaList &media);

    quint8 location = Unset;
    QList<TitleFileList> workbooks;
    QByteArray name;              // "folder/database.vq", UTF-8
    qint64 size = -1;
    QList<TitleFileEntry> files;
    // The checksum that the database's own file line gives, as written;
    // empty when the manifest gives none. Kept for checking the downloaded
    // database.
    QByteArray md5;
};

// The file has the entry's size and its MD5 is the entry's checksum. The
// size is compared first, so a file of another size is never read.
bool titleListFileMatches(const QString &path, const TitleFileEntry &entry);

} // namespace vq

#endif
