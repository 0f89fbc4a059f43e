/*
 * Marks an item as changed when a file it refers to differs between two copies of a title. The two
 * entry points that take an id read the row and pass it to touchItemIfFilesChanged, which picks
 * the files to compare: src, the files of an exercise folder, or the preview picture. Each
 * relative path is resolved in both folders before touchItemIfFileChanged compares the files and
 * calls touchItem, and the search ends at the first mark.
 */
#include "titledb/ItemFileChanges.h"

#include "users/SessionUser.h"
#include "titledb/TitleContext.h"
#include "titledb/FileItem.h"
#include "titledb/FileItemCache.h"
#include "titledb/VarnelFile.h"
#include "util/FileCompare.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"

#include <QDir>
#include <QFileInfo>

namespace vq {

namespace {

QString itemFileChangesLogin()
{
    return sessionuser::login();
}

// The row's relative path in both folders; false when it leaves either.
bool itemFileChangesResolve(const QString &relative, const QString &folderA, const QString &folderB,
                            QString &inA, QString &inB)
{
    inA = resolveInside(folderA, relative);
    inB = resolveInside(folderB, relative);
    return !inA.isEmpty() && !inB.isEmpty();
}

bool itemFileChangesCompare(QSqlDatabase *db, int id, const QString &relative, const QString &folderA,
                            const QString &folderB)
{
    QString inA;
    QString inB;
    // The mark is made through openTitle even when db names another connection, so without an open
    // title nothing is compared.
    if (!openTitle || !itemFileChangesResolve(relative, folderA, folderB, inA, inB))
        return false;
    // The paths go in as B, then A, the reverse of the folder arguments.
    return touchItemIfFileChanged(*openTitle, db, id, inB, inA);
}

// The row's own file, or every file of its exercise folder, compared; true
// when the item was marked.
bool itemFileChangesSrcMarked(QSqlDatabase *db, const FileItem &row, const QString &folderA,
                              const QString &folderB)
{
    QString src = row.src;
    normalizeSeparators(src);
    if (!VarnelFile::isExerciseSrc(src))
        return itemFileChangesCompare(db, row.id, src, folderA, folderB);
    const QString folder = QFileInfo(src).path();
    QString inA;
    QString inB;
    if (!itemFileChangesResolve(folder, folderA, folderB, inA, inB))
        return false;
    // Only files directly in folder A's copy are listed: one found only in B does not count, and
    // subfolders are not entered.
    const QStringList names = QDir(inA).entryList(QDir::Files | QDir::Readable | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (itemFileChangesCompare(db, row.id, folder + QLatin1Char('/') + name, folderA, folderB))
            return true;
    }
    return false;
}

} // namespace

bool touchItemIfFileChanged(VarnelFile &title, QSqlDatabase *db, int id, QString pathB, QString pathA)
{
    normalizeSeparators(pathB);
    normalizeSeparators(pathA);
    // Existence is tested before filesDiffer because its true also covers files it cannot compare,
    // which would mark an item for a missing file.
    if (!QFileInfo::exists(pathA) || !QFileInfo::exists(pathB) || !filesDiffer(pathA, pathB))
        return false;
    return title.touchItem(id, db);
}

bool touchItemIfFilesChanged(QSqlDatabase *db, const FileItem &row, const QString &folderA,
                             const QString &folderB)
{
    if (row.createdBy != itemFileChangesLogin())
        return false;
    // An unchanged file of the row still leaves its preview picture to look
    // at: a video whose film stayed may have got a new preview.
    if (!row.src.isEmpty() && FileItemCache::srcKind(row.type, row.src) < 0
        && itemFileChangesSrcMarked(db, row, folderA, folderB))
        return true;
    // Image types are left out, so for them src alone decides.
    if (!row.prevImg.isEmpty() && !FileItemCache::isImageType(row.type)) {
        QString prevImg = row.prevImg;
        normalizeSeparators(prevImg);
        return itemFileChangesCompare(db, row.id, prevImg, folderA, folderB);
    }
    return false;
}

bool touchItemIfChangedInFolder(int id, const QString &folderB)
{
    const FileItem row = VarnelFile::getItem(id);
    return touchItemIfFilesChanged(nullptr, row, titlecontext::docFolderPath(row.home), folderB);
}

bool touchItemIfChangedBetween(QSqlDatabase *db, int id, const QString &folderA, const QString &folderB)
{
    // The row is read from db and db goes on to touchItem, so the mark is asked for on the
    // connection the row came from.
    return touchItemIfFilesChanged(db, VarnelFile::getItem(id, db), folderA, folderB);
}

} // namespace vq
