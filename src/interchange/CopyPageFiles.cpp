#include "interchange/CopyPageFiles.h"

#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/FileCompare.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

namespace vq {

namespace {

QString copyPageFilesTr(const char *text)
{
    return QCoreApplication::translate("CopyPageFiles", text);
}

// Makes the missing folders of the path, the outermost first; each one made
// is listed.
bool copyPageMakeFolders(const QString &folder, QStringList *created)
{
    QStringList missing;
    QString dir = QDir::cleanPath(folder);
    while (!QFileInfo::exists(dir)) {
        missing.prepend(dir);
        const QString parent = QFileInfo(dir).path();
        if (parent == dir)
            return false;
        dir = parent;
    }
    for (const QString &made : qAsConst(missing)) {
        if (!QDir().mkdir(made))
            return false;
        if (created)
            created->append(made);
    }
    return true;
}

class PageFileCopier
{
public:
    PageFileCopier(const QStringList &sources, const QString &target, QStringList *created)
        : sourceFolders(sources), targetFolder(target), made(created)
    {
    }

    // The path in the first source folder that holds it; empty when a
    // folder refuses the name or none holds it.
    QString sourceOf(const QString &relative) const
    {
        for (const QString &folder : sourceFolders) {
            const QString path = resolveInside(folder, relative);
            if (path.isEmpty())
                return QString();
            if (QFileInfo::exists(path))
                return path;
        }
        return QString();
    }

    // One file of the title, by its path relative to the title folder.
    QString copyFile(QString relative)
    {
        if (relative.isEmpty() || relative.startsWith(QLatin1String(":/")))
            return QString();
        normalizeSeparators(relative);
        const QString from = sourceOf(relative);
        const QString to = resolveInside(targetFolder, relative);
        if (from.isEmpty() || to.isEmpty())
            return QString();
        const QFileInfo fromInfo(from);
        if (fromInfo.isDir())
            return copyFolder(relative);
        const QFileInfo toInfo(to);
        if (toInfo.exists() || toInfo.isSymLink()) {
            if (!toInfo.isDir() && !toInfo.isSymLink() && !filesDiffer(from, to))
                return QString();
            return copyPageFilesTr("Kopírování souboru %1 skončilo kolizí s jiným stejně pojmenovaným souborem.")
                .arg(QDir::toNativeSeparators(relative));
        }
        if (!copyPageMakeFolders(toInfo.path(), made) || !vq::copyFile(from, to))
            return copyPageFilesTr("Nepodařilo se zkopírovat soubor ") + relative;
        if (made)
            made->append(to);
        return QString();
    }

    // A folder of the title with everything below it; links are not followed.
    // In every source folder that holds it: each file comes from the first
    // folder that has it.
    QString copyFolder(const QString &relative)
    {
        const QString to = resolveInside(targetFolder, relative);
        if (to.isEmpty())
            return QString();
        for (const QString &source : sourceFolders) {
            const QString from = resolveInside(source, relative);
            if (from.isEmpty())
                return QString();
            if (!QFileInfo(from).isDir())
                continue;
            if (!copyPageMakeFolders(to, made))
                return copyPageFolderError(from);
            const QDir base(from);
            QDirIterator entries(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System
                                           | QDir::NoSymLinks,
                                 QDirIterator::Subdirectories);
            while (entries.hasNext()) {
                const QString path = entries.next();
                const QString inside = relative + QLatin1Char('/') + base.relativeFilePath(path);
                if (entries.fileInfo().isDir()) {
                    const QString folder = resolveInside(targetFolder, inside);
                    if (folder.isEmpty() || !copyPageMakeFolders(folder, made))
                        return copyPageFolderError(from);
                    continue;
                }
                const QString error = copyFile(inside);
                if (!error.isEmpty())
                    return error;
            }
        }
        return QString();
    }

    // The files of one item row.
    QString copyItem(const FileItem &row)
    {
        QString error;
        const int kind = row.srcKind();
        if (kind == -1) {
            error = copyFile(row.src);
        } else if (kind == -2 && !row.src.isEmpty()) {
            // The folder that holds the page the item opens.
            QString src = row.src;
            normalizeSeparators(src);
            const int slash = src.lastIndexOf(QLatin1Char('/'));
            error = slash > 0 ? copyFolder(src.left(slash)) : copyFile(src);
        }
        if (error.isEmpty() && !row.isImageType())
            error = copyFile(row.prevImg);
        if (error.isEmpty())
            error = copyFile(row.highresImg);
        return error;
    }

private:
    static QString copyPageFolderError(const QString &folder)
    {
        return copyPageFilesTr("Došlo k chybě při kopírování složky \"%1\".").arg(QDir::toNativeSeparators(folder));
    }

    QStringList sourceFolders;
    QString targetFolder;
    QStringList *made;
};

} // namespace

QString copyPageFiles(QSqlDatabase &db, const QString &sourceFolder, const QStringList *files,
                      const QString &targetFolder, int pageId, QStringList *created)
{
    return copyPageFiles(db, QStringList{sourceFolder}, files, targetFolder, pageId, created);
}

QString copyPageFiles(QSqlDatabase &db, const QStringList &sourceFolders, const QStringList *files,
                      const QString &targetFolder, int pageId, QStringList *created)
{
    if (sourceFolders.isEmpty())
        return QString();
    if (!files && sourceFolders.size() == 1 && isSameFolder(sourceFolders.first(), targetFolder))
        return QString();
    PageFileCopier copier(sourceFolders, targetFolder, created);
    if (files) {
        for (const QString &file : *files) {
            const QString error = copier.copyFile(file);
            if (!error.isEmpty())
                return error;
        }
        return QString();
    }
    const QList<FileItem> rows = VarnelFile::readItems(-1, pageId, QString(), QString(), QString(), &db);
    for (const FileItem &row : rows) {
        const QString error = copier.copyItem(row);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

void removeCopiedPaths(const QStringList &created)
{
    for (int i = created.size() - 1; i >= 0; --i) {
        const QFileInfo info(created.at(i));
        if (info.isDir() && !info.isSymLink())
            QDir().rmdir(info.filePath());
        else
            QFile::remove(info.filePath());
    }
}

} // namespace vq
