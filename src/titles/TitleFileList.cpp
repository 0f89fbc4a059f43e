#include "titles/TitleFileList.h"
#include "util/TitleLimits.h"

#include "titles/TitleCatalogTitleDownload.h"
#include "titles/TitleFileListMatch.h"

#include "titledb/TitleContext.h"
#include "net/NetUtils.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"
#include "util/TitleSideFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace vq {

namespace {

// True when the path is a regular file below the folder and neither the file
// nor a folder between it and the folder is a symbolic link: what may be read
// as the title's file and deleted.
bool titleListIsPlainFileBelow(const QString &path, const QString &folder)
{
    const QString base = QDir::cleanPath(folder);
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return false;
    QString step = QFileInfo(path).path();
    while (step.size() > base.size()) {
        if (QFileInfo(step).isSymLink())
            return false;
        step = QFileInfo(step).path();
    }
    return step == base;
}

} // namespace

bool titleListFileMatches(const QString &path, const TitleFileEntry &entry)
{
    if (entry.md5.isEmpty() || QFileInfo(path).size() != entry.size)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return false;
    return hash.result().toHex() == entry.md5;
}

TitleFileList::TitleFileList() = default;

TitleFileList::TitleFileList(const QByteArray &name, qint64 size)
    : location(Home), name(name), size(size)
{
}

qint64 TitleFileList::totalSize() const
{
    return addByteCounts(size, filesSize(int(TitleFileKind::Video)));
}

qint64 TitleFileList::filesSize(int minKind) const
{
    qint64 sum = 0;
    for (const TitleFileEntry &entry : files) {
        if (entry.isKindFrom(minKind))
            sum = addByteCounts(sum, entry.size);
    }
    return sum;
}

bool TitleFileList::hasBaseFiles() const
{
    for (const TitleFileEntry &entry : files) {
        if (entry.kind == TitleFileKind::Base)
            return true;
    }
    return false;
}

bool TitleFileList::hasFilesInSubfolders() const
{
    for (const TitleFileEntry &entry : files) {
        if (entry.path.contains('/'))
            return true;
    }
    return false;
}

void TitleFileList::removeKindsFrom(int minKind)
{
    QVector<bool> marked(files.size());
    for (int i = 0; i < files.size(); ++i)
        marked[i] = files.at(i).isKindFrom(minKind);
    titleRemoveMarkedEntries(files, marked);
}

void TitleFileList::removeKindsBelow(int minKind)
{
    QVector<bool> marked(files.size());
    for (int i = 0; i < files.size(); ++i)
        marked[i] = !files.at(i).isKindFrom(minKind);
    titleRemoveMarkedEntries(files, marked);
}

QString TitleFileList::baseFolderFor(quint8 location)
{
    if (location == Home)
        return titlecontext::homeDocumentsDir();
    return titlecontext::documentsDir() + QLatin1Char('/');
}

QString TitleFileList::titleFolder() const
{
    const int slash = name.lastIndexOf('/');
    if (slash <= 0)
        return QString();
    const QString folder = resolveInside(baseFolder(), QString::fromUtf8(name.left(slash)));
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/');
}

void TitleFileList::stopBackgroundDownloads() const
{
    const QString folder = titleFolder();
    if (folder.isEmpty())
        return;
    TitleCatalogTitleDownload::fileService()->cancelFolderDownloads(folder);
}

void TitleFileList::checkLocalFile(int index)
{
    const QString outdated = outdatedLocalFile(index);
    if (outdated.isEmpty())
        return;
    QFile file(outdated);
    forceRemove(file);
}

QString TitleFileList::outdatedLocalFile(int index)
{
    if (index < 0 || index >= files.size())
        return QString();
    const QString folder = titleFolder();
    if (folder.isEmpty())
        return QString();
    const TitleFileEntry &entry = files.at(index);
    // A user's own insert, a database and what the program keeps beside a
    // title are never a publisher's copy to replace, whatever a manifest
    // says of them.
    const QString relative = QString::fromUtf8(entry.path);
    if (isUserItemFolderPath(relative) || isTitleOrWorkbookFile(relative) || isTitleSideFile(relative))
        return QString();
    // A path that would leave the title folder, and anything but a plain
    // file reached without links, is neither read nor deleted; the entry
    // stays, and the download refuses it in turn.
    const QString path = resolveInside(folder, relative);
    if (path.isEmpty() || !titleListIsPlainFileBelow(path, folder))
        return QString();
    if (titleListFileMatches(path, entry)) {
        files.removeAt(index);
        return QString();
    }
    return path;
}

} // namespace vq
