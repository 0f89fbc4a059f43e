#include "util/Folders.h"

#include "app/Prompts.h"
#include "util/FileCompare.h"
#include "util/FileNames.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <climits>
#include <unistd.h>

namespace {

QString foldersTr(const char *text)
{
    return QCoreApplication::translate("Folders", text);
}

// Subfolders to descend into: never through a link, so that a link to a
// parent folder cannot make a walk endless and a walk never leaves the tree.
const QDir::Filters foldersDescent = QDir::AllDirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;

// Recreates the link at source as a link at target, with the same target text.
bool foldersCopyLink(const QString &source, const QString &target)
{
    const QByteArray encoded = QFile::encodeName(source);
    QByteArray buffer(PATH_MAX + 1, '\0');
    const ssize_t n = ::readlink(encoded.constData(), buffer.data(), size_t(buffer.size()));
    if (n <= 0 || n >= buffer.size())
        return false;
    buffer.truncate(int(n));
    return ::symlink(buffer.constData(), QFile::encodeName(target).constData()) == 0;
}

bool foldersSamePath(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

bool foldersCopyTree(const QString &source, const QString &target, QString &error,
                     const QString &topTarget)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isDir()) {
        error = foldersTr("Zdrojový adresář\n%1\nneexistuje.").arg(QDir::toNativeSeparators(source));
        return false;
    }
    if (!vq::makePath(target)) {
        error = foldersTr("Nepodařilo se vytvořit adresář\n%1").arg(QDir::toNativeSeparators(target));
        return false;
    }
    bool ok = true;
    // The default entries (files and folders, no hidden ones) plus links whose
    // target is missing, which only QDir::System lists.
    const QDir dir(source);
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QString &name : names) {
        const QString from = source + QDir::separator() + name;
        const QString to = target + QDir::separator() + name;
        const QFileInfo info(from);
        if (info.isSymLink()) {
            if (vq::isPathTaken(to))
                continue;   // kept as it is, like an existing file
            if (!foldersCopyLink(from, to)) {
                error = foldersTr("Nepodařilo se zkopírovat soubor\n%1").arg(QDir::toNativeSeparators(from));
                ok = false;
            }
        } else if (info.isDir()) {
            // A target inside the source is not copied into itself.
            if (foldersSamePath(from, topTarget))
                continue;
            if (!foldersCopyTree(from, to, error, topTarget))
                ok = false;
        } else if (info.isFile()) {
            if (vq::isPathTaken(to))
                continue;   // an existing target file is kept
            if (!vq::copyFile(from, to)) {
                error = foldersTr("Nepodařilo se zkopírovat soubor\n%1").arg(QDir::toNativeSeparators(from));
                ok = false;
            }
        }
        // Sockets, pipes and devices are not copied: reading a pipe would block.
    }
    return ok;
}

// An entry of the target that is a link (to anywhere) is taken away before
// the copy lands there, so that nothing is written through it.
bool foldersClearLink(const QString &path)
{
    return !QFileInfo(path).isSymLink() || vq::removeFile(path);
}

bool foldersCopyOver(const QString &source, const QString &target, const QString &topTarget)
{
    if (!QFileInfo(source).isDir() || !vq::makePath(target))
        return false;
    const QDir dir(source);
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                            QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        const QString from = source + QDir::separator() + name;
        const QString to = target + QDir::separator() + name;
        const QFileInfo info(from);
        if (!foldersClearLink(to))
            continue;
        if (info.isSymLink()) {
            if (QFileInfo::exists(to) && !vq::removeFile(to))
                continue;
            foldersCopyLink(from, to);
        } else if (info.isDir()) {
            // A target inside the source is not copied into itself.
            if (!foldersSamePath(from, topTarget))
                foldersCopyOver(from, to, topTarget);
        } else if (info.isFile()) {
            if (!vq::copyFile(from, to) && vq::removeFile(to))
                vq::copyFile(from, to);
        }
    }
    return true;
}

void foldersCollectTree(const QString &absolute, QStringList &folders, QStringList &files)
{
    const QDir dir(absolute);
    const QFileInfoList fileEntries = dir.entryInfoList(QDir::Files | QDir::System);
    for (const QFileInfo &info : fileEntries) {
        // System entries are listed only for links whose target is missing.
        if (info.isFile() || info.isSymLink())
            files.append(info.absoluteFilePath());
    }
    // A linked folder is removed as a link: listed with the files, not entered.
    const QFileInfoList linkedFolders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : linkedFolders) {
        if (info.isSymLink())
            files.append(info.absoluteFilePath());
    }
    const QFileInfoList subfolders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &info : subfolders) {
        const QString path = info.absoluteFilePath();
        if (path.startsWith(absolute, Qt::CaseSensitive))
            foldersCollectTree(path, folders, files);
    }
    folders.append(absolute);
}

} // namespace

namespace vq {

bool makeDir(const QString &path)
{
    return QDir().mkdir(path);
}

bool makePath(const QString &path)
{
    return QDir().mkpath(path);
}

bool makePathOrWarn(const QString &path)
{
    if (makePath(path))
        return true;
    warnFolderNotMade(path);
    return false;
}

void warnFolderNotMade(const QString &path)
{
    prompts::critical(prompts::dialogParent(), foldersTr("Chyba"),
                      foldersTr("Nepodařilo se vytvořit složku\n%1").arg(QDir::toNativeSeparators(path)),
                      QMessageBox::Ok);
}

void warnFolderNotMade(const FolderMaking &made)
{
    if (!made.refused()) {
        warnFolderNotMade(made.folder);
        return;
    }
    prompts::critical(prompts::dialogParent(), foldersTr("Chyba"), made.message(), QMessageBox::Ok);
}

bool copyDirRecursive(const QString &source, const QString &target, QString &error)
{
    return foldersCopyTree(source, target, error, target);
}

bool copyDirOverwrite(const QString &source, const QString &target)
{
    return foldersCopyOver(source, target, target);
}

void listFilesRecursive(QStringList &list, const QString &folder, const QString &prefix,
                        QDir::Filters filter)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(filter);
    for (const QString &name : names)
        list.append(prefix + name);
    const QStringList subfolders = dir.entryList(foldersDescent);
    for (const QString &name : subfolders)
        listFilesRecursive(list, folder + QLatin1Char('/') + name, prefix + name + QLatin1Char('/'), filter);
}

void appendEntriesRecursive(QStringList &list, const QString &folder, QDir::Filters filter)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(filter);
    for (const QString &name : names)
        list.append(folder + QDir::separator() + name);
    const QStringList subfolders = dir.entryList(foldersDescent);
    for (const QString &name : subfolders)
        appendEntriesRecursive(list, folder + QDir::separator() + name, filter);
}

void collectFolderTree(const QString &folder, QStringList &folders, QStringList &files)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return;
    // A linked top folder is not entered either: the link alone is listed,
    // so that deleting the lists removes the link and not what it points at.
    if (info.isSymLink()) {
        files.append(info.absoluteFilePath());
        return;
    }
    if (!info.isDir())
        return;
    foldersCollectTree(QDir(folder).absolutePath(), folders, files);
}

void scanFolderFileSizes(QList<BalancedSortTreeInt64DirString> &records, const QString &folder,
                         QDir::Filters filter)
{
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(filter);
    for (const QFileInfo &entry : entries)
        records.append(BalancedSortTreeInt64DirString(entry.size(), dir, entry.fileName()));
    const QStringList subfolders = dir.entryList(foldersDescent);
    for (const QString &name : subfolders)
        scanFolderFileSizes(records, folder + QDir::separator() + name, filter);
}

QStringList listTitleFiles(const QDir &folder, QDir::Filters filter)
{
    const QStringList names = folder.entryList(QStringList(QStringLiteral("*.vq")), filter);
    QStringList result;
    for (const QString &name : names) {
        if (name.left(16) != QLatin1String("~tmp_upgrade_src"))
            result.append(name);
    }
    return result;
}

} // namespace vq
