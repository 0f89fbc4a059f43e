#include "titledb/RelocateFileRef.h"

#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/TitleFiles.h"

#include <QDir>
#include <QFileInfo>

namespace vq {

namespace {

// The folder, relative to the storage, that a file of src is copied into:
// the "user_" folder of its first component, with "/" at the end; empty for
// the storage folder itself. False when src names no file to copy.
bool relocateTargetDir(const QString &src, QString &dir)
{
    if (src.startsWith(QLatin1Char('/')) || src.endsWith(QLatin1Char('/')))
        return false;
    const int last = src.lastIndexOf(QLatin1Char('/'));
    dir = last < 0 ? QString() : src.left(last);
    while (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    if (dir.isEmpty())
        return true;
    const int first = dir.indexOf(QLatin1Char('/'));
    if (first < 0) {
        dir += QStringLiteral("/user_") + dir;
    } else if (!dir.mid(first).startsWith(QLatin1String("/user_"))) {
        const QString head = dir.left(first);
        dir.insert(first, QStringLiteral("/user_") + head);
    }
    dir += QLatin1Char('/');
    return true;
}

// A picture reference that names a file of the storage, not a resource or a
// one-letter marker.
bool relocateIsStorageFile(const QString &path)
{
    return path.length() > 1 && !path.startsWith(QLatin1Char(':'));
}

// Copies the file of the storage from into the folder dir of to; the new
// relative path, empty when it could not be copied.
QString relocateCopy(const QString &from, const QString &to, const QString &relative,
                     const QString &dir)
{
    const QString source = resolveInside(from, relative);
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return QString();
    const QString folder = dir.isEmpty() ? to : resolveInside(to, dir);
    if (folder.isEmpty())
        return QString();
    const QString name = copyFileToFolder(source, QDir(folder));
    return name.isEmpty() ? QString() : dir + name;
}

} // namespace

bool relocateFileRef(FileItemCache &record)
{
    const bool current = titlecontext::homeMode != 0;
    if (record.home == current)
        return true;
    const QString from = titlecontext::docFolderPath(record.home);
    const QString to = titlecontext::docFolderPath(current);
    FileItemCache moved = record;
    // The record names the current storage only once a file of it is there.
    bool copied = false;

    const int kind = record.srcKind();
    if (kind < 0 && !record.src.isEmpty()) {
        QString s = record.src;
        s.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (kind == -2) {
            const QString file = resolveInside(from, s);
            const QString folder = file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
            // Only a folder below the storage: never the storage itself.
            if (folder.isEmpty() || isSameFolder(folder, from) || !isInsideDir(folder, QDir(from)))
                return false;
            const QString name = VarnelFile::newExerciseFolder(to);
            const QString newFolder = QStringLiteral("swf/") + name;
            const QString target = name.isEmpty() ? QString() : resolveInside(to, newFolder);
            QString error;
            if (target.isEmpty() || !copyDirRecursive(folder, target, error))
                return false;
            moved.src = newFolder + QLatin1Char('/') + QFileInfo(file).fileName();
            copied = true;
        } else {
            QString dir;
            if (relocateTargetDir(s, dir)) {
                moved.src = relocateCopy(from, to, s, dir);
                if (moved.src.isEmpty())
                    return false;
                copied = true;
            }
        }
    }
    const QString pictures = QStringLiteral("images/user_images/");
    if (relocateIsStorageFile(record.highresImg)) {
        moved.highresImg = relocateCopy(from, to, record.highresImg, pictures);
        if (moved.highresImg.isEmpty())
            return false;
        copied = true;
    }
    if (relocateIsStorageFile(record.prevImg) && !record.isImageType()) {
        moved.prevImg = relocateCopy(from, to, record.prevImg, pictures);
        if (moved.prevImg.isEmpty())
            return false;
        copied = true;
    }
    if (copied)
        moved.home = current;
    record = moved;
    return true;
}

} // namespace vq
