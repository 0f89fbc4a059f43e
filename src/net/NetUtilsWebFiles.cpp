// The files a web item needs before it shows: its declared file set (table
// web_files) or the whole exercise folder of its page, taken in turn from the
// title folder, the home copy, the built-in template archive, the local
// documents mirror and finally the title server.

#include "net/NetUtils.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "net/DownloadGroup.h"
#include "net/WsClient.h"
#include "titledb/VarnelFile.h"
#include "util/FileCompare.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/ResourceZip.h"
#include "titledb/TitleContext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUrl>
#include <QVariant>
#include <QVector>

namespace vq {

QStringList NetUtils::skippedWebmFiles;

namespace {

// A listing answer larger than this is not read: it lists no file.
const qint64 webFilesListingCap = qint64(4) * 1024 * 1024;
// Mirror folders below this depth are not copied.
const int webFilesMirrorDepth = 32;

// The file set of a web item: paths relative to the title folder, the
// item's own file first, and the exercise folder ("swf/ex12/").
struct WebFileSet {
    QStringList files;
    QString exercise;
    QString tmpl;
};

int webFilesAnswer(int mode)
{
    return mode >= 0 ? mode : 0;
}

QString webFilesIn(const QString &root, const QString &relative)
{
    return root.isEmpty() ? QString() : resolveInside(root, relative);
}

bool webFilesExists(const QString &root, const QString &relative)
{
    const QString path = webFilesIn(root, relative);
    return !path.isEmpty() && (QFileInfo::exists(path) || QFileInfo(path).isSymLink());
}

// A name of the title's web_files row, relative to the title folder;
// empty when it would leave the title folder.
QString webFilesTitleRelative(const QString &name, const QString &exercise, const QString &base)
{
    QString relative;
    if (name.startsWith(QLatin1String("../../")))
        relative = name.mid(6);
    else if (name.startsWith(QLatin1String("../")))
        relative = QStringLiteral("swf/") + name.mid(3);
    else
        relative = exercise + name;
    relative = QDir::cleanPath(relative);
    if (relative.isEmpty() || relative.startsWith(QLatin1String("..")) || relative.startsWith(QLatin1Char('/'))
        || webFilesIn(base, relative).isEmpty())
        return QString();
    return relative;
}

void webFilesAppendUnique(QStringList &files, const QString &relative)
{
    if (relative.isEmpty())
        return;
    for (const QString &file : qAsConst(files))
        if (file.compare(relative, Qt::CaseInsensitive) == 0)
            return;
    files.append(relative);
}

// The item's row in web_files, for a path "swf/<folder>/<file>".
bool webFilesReadSet(const QString &path, int webFilesId, const QString &base, WebFileSet &set)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() != 3 || parts.at(0).toLower() != QLatin1String("swf") || !isPlainFileName(parts.at(1))
        || !isPlainFileName(parts.at(2)))
        return false;
    const QString connection = QLatin1String(QSqlDatabase::defaultConnection);
    if (!QSqlDatabase::contains(connection))
        return false;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.prepare(QStringLiteral("select files, tmpl, xml from web_files where id = ?;")))
        return false;
    query.addBindValue(webFilesId);
    if (!query.exec() || !query.next())
        return false;
    set.exercise = QStringLiteral("swf/") + parts.at(1) + QLatin1Char('/');
    set.tmpl = query.value(1).toString();
    webFilesAppendUnique(set.files, webFilesTitleRelative(parts.join(QLatin1Char('/')), QString(), base));
    if (set.files.isEmpty())
        return false;
    for (int column : {0, 2}) {
        const QStringList names = query.value(column).toString().split(QLatin1Char(':'), Qt::SkipEmptyParts);
        for (const QString &name : names)
            webFilesAppendUnique(set.files, webFilesTitleRelative(name, set.exercise, base));
    }
    return true;
}

// The last file (index) missing below root, -1 when none is.
int webFilesLastMissing(const QStringList &files, const QString &root)
{
    for (int i = files.size() - 1; i >= 0; --i)
        if (!webFilesExists(root, files.at(i)))
            return i;
    return -1;
}

// A web item's page is there, and an exercise player page does not stand
// alone in its folder (it is what a broken download leaves).
bool webFilesComplete(const QString &target)
{
    if (target.isEmpty() || !QFileInfo::exists(target))
        return false;
    const QFileInfo info(target);
    if (info.fileName() != QLatin1String("swfplay.html"))
        return true;
    return QDir(info.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted).size() > 1;
}

bool webFilesCompleteNow(const QString &target, bool existedBefore)
{
    if (target.isEmpty())
        return false;
    if (!existedBefore)
        return QFileInfo::exists(target);
    return QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted).size()
        > 1;
}

// One path of a server's listing: relative, "/"-separated, without empty,
// "." or ".." parts.
bool webFilesSafeListed(const QString &entry)
{
    if (entry.isEmpty() || entry.contains(QLatin1Char('\\')) || entry.contains(QChar(0))
        || entry.startsWith(QLatin1Char('/')))
        return false;
    const QStringList parts = entry.split(QLatin1Char('/'));
    for (const QString &part : parts)
        if (!isPlainFileName(part))
            return false;
    return true;
}

int webFilesCopyFromMirror(const QString &mirrorFolder, const QString &destRoot, const QString &folder, int depth)
{
    if (depth > webFilesMirrorDepth)
        return 0;
    int flags = 0;
    const QDir source(mirrorFolder);
    const QFileInfoList files = source.entryInfoList(
        QDir::Files | QDir::Readable | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        if (file.isSymLink())
            continue;
        const QString dest = resolveInside(destRoot, folder + QLatin1Char('/') + file.fileName());
        if (dest.isEmpty())
            continue;
        if (QFileInfo::exists(dest) || QFileInfo(dest).isSymLink()) {
            flags |= 1;
            continue;
        }
        if (makePath(QFileInfo(dest).path()) && vq::copyFile(file.filePath(), dest))
            flags |= 7;
        else
            flags |= 3;
    }
    const QFileInfoList folders = source.entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo &sub : folders) {
        if (sub.isSymLink())
            continue;
        flags |= webFilesCopyFromMirror(sub.filePath(), destRoot, folder + QLatin1Char('/') + sub.fileName(),
                                        depth + 1);
    }
    return flags;
}

} // namespace

bool NetUtils::parseFolderListing(const QByteArray &body, QStringList &entries)
{
    entries.clear();
    if (body.size() > webFilesListingCap)
        return false;
    const int zero = body.indexOf('\0');
    QString text = QString::fromLatin1(zero < 0 ? body : body.left(zero));
    const int last = text.lastIndexOf(QLatin1Char(';'));
    if (last < 0)
        return false;
    text.truncate(last);
    const QStringList fields = text.split(QLatin1Char(';'));
    if (fields.size() < 2)
        return false;
    for (int i = 1; i < fields.size(); ++i)
        if (webFilesSafeListed(fields.at(i)))
            entries.append(fields.at(i));
    return true;
}

int NetUtils::downloadWebFiles(QString &path, const QString &createdBy, int webFilesId, int pageId, int itemId,
                               bool skipVideo, bool recheck)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString base = titlecontext::docFolder();
    const bool author = openTitle && createdBy == openTitleAuthor();
    WebFileSet set;
    const bool hasSet = author && webFilesId > 0 && !base.isEmpty() && webFilesReadSet(path, webFilesId, base, set);
    if (!hasSet)
        webFilesId = 0;
    const int mode = MainWindow::homeModeFor(createdBy);
    const int state = DownloadGroup::stateFor(path, webFilesId);
    if (state == 1) {
        if (pageId != 0 || itemId != 0) {
            if (DownloadGroup *group = DownloadGroup::findFor(path, webFilesId)) {
                if (pageId != 0)
                    group->addPage(pageId, path);
                if (itemId != 0)
                    group->addItem(itemId, path);
            }
        }
        return -1;
    }
    if (state != 0 || !author) {
        if (mode >= 0)
            return mode;
        if (!recheck)
            return 0;
    }
    if (base.isEmpty())
        return webFilesAnswer(mode);
    const QString folder = mode == 1 ? titlecontext::homeFolderFor(base) : base;
    WebFilesCall call{path, base, folder, mode, state, author, webFilesId, pageId, itemId, skipVideo};
    if (hasSet)
        return downloadFileSet(call, set.files, set.exercise, set.tmpl);
    return downloadFolder(call);
}

int NetUtils::downloadFileSet(const WebFilesCall &call, QStringList files, const QString &exercise,
                              const QString &tmpl)
{
    const int mode = call.mode;
    const QString prefix = call.folder + QLatin1Char('/');
    const int lastMissing = webFilesLastMissing(files, call.folder);
    if (lastMissing < 0)
        return mode == 1 ? 1 : 0;
    QVector<quint8> marks(files.size(), 0);
    const QString home = titlecontext::homeFolderFor(call.base);
    const QString homePrefix = home + QLatin1Char('/');
    if (mode == -1) {
        if (call.state != 0)
            return 1;
        const int lastHomeMissing = webFilesLastMissing(files, home);
        if (lastHomeMissing < 0)
            return 1;
        for (int k = 0; k <= lastHomeMissing; ++k)
            if (!webFilesExists(home, files.at(k)))
                marks[k] |= 2;
    }
    for (int k = 0; k <= lastMissing; ++k)
        if (!webFilesExists(call.folder, files.at(k)))
            marks[k] |= 1;

    quint8 folderOutcome = 0;
    quint8 homeOutcome = 0;
    ResourceZip archive;
    const int exerciseLength = exercise.length();
    if (tmpl.startsWith(QLatin1String("tmpl"))) {
        const QList<ZipEntryInfo> entries = html5ExcFiles(tmpl);
        bool folderGap = false;
        bool homeGap = false;
        bool anyInArchive = false;
        for (int k = 0; k < files.size() && !entries.isEmpty(); ++k) {
            if (!marks.at(k))
                continue;
            const QString &file = files.at(k);
            if (file.startsWith(exercise, Qt::CaseInsensitive)
                && html5ExcHasFile(entries, file.mid(exerciseLength))) {
                if (marks.at(k) & 1)
                    marks[k] |= 4;
                if (marks.at(k) & 2)
                    marks[k] |= 8;
                anyInArchive = true;
            } else {
                folderGap = folderGap || (marks.at(k) & 1);
                homeGap = homeGap || (marks.at(k) & 2);
            }
        }
        if (anyInArchive && !archive.open(html5ExcZipPath(tmpl))) {
            for (quint8 &mark : marks)
                mark &= quint8(~12);
        } else if (anyInArchive) {
            if (!folderGap
                && archive.extractMarked(folderOutcome, marks, 4, 250, files, exerciseLength,
                                         QDir(prefix + exercise)))
                return mode == 1 ? 1 : 0;
            if (mode == -1 && !homeGap
                && archive.extractMarked(homeOutcome, marks, 8, 245, files, exerciseLength,
                                         QDir(homePrefix + exercise)))
                return 1;
        }
    }

    const QString mirror = prefs.localDocRootMirror;
    const QString mirrorPrefix = mirror + QLatin1Char('/') + QFileInfo(call.base).fileName() + QLatin1Char('/');
    bool homeFetched = false;
    if (mirror.isEmpty()) {
        if (archive.isOpen())
            archive.extractMarked(folderOutcome, marks, 4, 250, files, exerciseLength, QDir(prefix + exercise));
    } else {
        int gaps = 0;
        for (int k = 0; k < files.size(); ++k) {
            if (!marks.at(k))
                continue;
            if (webFilesExists(mirrorPrefix, files.at(k))) {
                marks[k] |= 16;
                continue;
            }
            if ((marks.at(k) & 1) && !(marks.at(k) & 4))
                gaps |= 1;
            if ((marks.at(k) & 2) && !(marks.at(k) & 8))
                gaps |= 2;
        }
        if (mode == -1 && gaps == 1) {
            homeFetched = true;
            if (archive.extractOrCopyMarked(homeOutcome, marks, 2, files, exercise, mirrorPrefix, homePrefix))
                return 1;
        }
        if (archive.extractOrCopyMarked(folderOutcome, marks, 1, files, exercise, mirrorPrefix, prefix))
            return mode == 1 ? 1 : 0;
    }

    quint8 bit = 1;
    QString root = call.folder;
    if (mode < 0) {
        const bool folderDone = (folderOutcome & 1) && !(folderOutcome & 2);
        const bool failuresOnly = (folderOutcome & 2) && !(folderOutcome & 1);
        root = call.base;
        if (!folderDone
            && (failuresOnly
                || !isFolderWritableFor(prefix, exercise, uint(QDateTime::currentMSecsSinceEpoch()), files))) {
            bit = 2;
            root = home;
            if (!mirror.isEmpty() && !homeFetched) {
                if (archive.extractOrCopyMarked(homeOutcome, marks, 2, files, exercise, mirrorPrefix, homePrefix))
                    return 1;
            } else if (mirror.isEmpty() && archive.isOpen()) {
                archive.extractMarked(homeOutcome, marks, 8, 245, files, exerciseLength,
                                      QDir(homePrefix + exercise));
            }
        }
    }
    archive.close();

    QStringList wanted;
    for (int k = 0; k < files.size(); ++k)
        if (marks.at(k) & bit)
            wanted.append(files.at(k));
    const QString groupFolder = DownloadGroup::folderOf(call.path);
    if (groupFolder.isEmpty() || wanted.isEmpty())
        return webFilesAnswer(mode);
    auto *group = new DownloadGroup(call.base, mode, groupFolder, call.webFilesId);
    group->init(wanted.size(), QString(), QString());
    const QString keyPrefix = QFileInfo(call.base).fileName() + QLatin1Char('/');
    for (int k = 0; k < wanted.size(); ++k) {
        if (!startFileDownload(keyPrefix + wanted.at(k), root, false, wanted.at(k), false, 0, nullptr, group, k, 0)
            && group->markDone(k)) {
            delete group;
            return webFilesAnswer(mode);
        }
    }
    if (call.pageId != 0)
        group->addPage(call.pageId, call.path);
    if (call.itemId != 0)
        group->addItem(call.itemId, call.path);
    return -1;
}

int NetUtils::downloadFolder(const WebFilesCall &call)
{
    const int mode = call.mode;
    const QString target = webFilesIn(call.folder, call.path);
    if (target.isEmpty())
        return webFilesAnswer(mode);
    const bool existed = QFileInfo::exists(target);
    if (webFilesComplete(target))
        return mode == 1 ? 1 : 0;
    const QString home = titlecontext::homeFolderFor(call.base);
    const QString homeTarget = webFilesIn(home, call.path);
    const bool homeExisted = !homeTarget.isEmpty() && QFileInfo::exists(homeTarget);
    if (mode == -1) {
        if (call.state != 0 || !call.author)
            return 1;
        if (webFilesComplete(homeTarget))
            return 1;
    }
    const QString groupFolder = DownloadGroup::folderOf(call.path);
    const QStringList groupParts = groupFolder.split(QLatin1Char('/'));
    if (groupFolder.isEmpty() || groupParts.size() != 2 || !isPlainFileName(groupParts.at(0))
        || !isPlainFileName(groupParts.at(1)))
        return webFilesAnswer(mode);
    const int flags = copyFolderFromMirror(call.folder, groupFolder);
    if (flags & 2) {
        if (flags & 4) {
            if (webFilesCompleteNow(target, existed))
                return mode == 1 ? 1 : 0;
        } else if (mode == -1) {
            if ((copyFolderFromMirror(home, groupFolder) & 4) && webFilesCompleteNow(homeTarget, homeExisted))
                return 1;
        }
    }
    auto *group = new DownloadGroup(call.base, mode, groupFolder, 0);
    if (call.pageId != 0)
        group->addPage(call.pageId, call.path);
    if (call.itemId != 0)
        group->addItem(call.itemId, call.path);

    // The folder goes as one query value: a name with "#", "&" or "%" stays
    // the name it is.
    const QByteArray address = WsClient::serviceBaseUrl() + "/folderContRecur?path="
        + QUrl::toPercentEncoding(QFileInfo(call.base).fileName() + QLatin1Char('/') + groupFolder, "/");
    QNetworkReply *reply = httpGet(QNetworkRequest(QUrl::fromEncoded(address, QUrl::StrictMode)));
    if (!reply) {
        DownloadGroup::finishNow(call.base, mode, groupFolder, 0);
        return webFilesAnswer(mode);
    }
    reply->setProperty("d", call.base);
    reply->setProperty("h", mode);
    reply->setProperty("f", groupFolder);
    reply->setProperty("s", QFileInfo(call.path).fileName());
    reply->setProperty("x", call.skipVideo);
    if (mode == -1) {
        const qint64 t = (flags & 2) ? ((flags & 4) ? 0 : 1) : QDateTime::currentMSecsSinceEpoch();
        reply->setProperty("t", t);
    }
    // A listing that grows past the cap is given up while it arrives.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > webFilesListingCap)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, &NetUtils::folderDownloadSlot);
    return -1;
}

void NetUtils::folderDownloadSlot()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    const QString d = reply->property("d").toString();
    const int h = reply->property("h").toInt();
    const QString f = reply->property("f").toString();
    const QString s = reply->property("s").toString();
    const bool x = reply->property("x").toBool();
    const qint64 t = reply->property("t").toLongLong();
    QStringList entries;
    bool listed = false;
    if (reply->error() == QNetworkReply::NoError && reply->bytesAvailable() <= webFilesListingCap)
        listed = parseFolderListing(reply->read(webFilesListingCap + 1), entries);
    deleteReplyLater(reply);
    if (!listed) {
        DownloadGroup::finishNow(d, h, f, 0);
        return;
    }
    if (x) {
        skipVideoEntries(entries, f);
        if (entries.isEmpty()) {
            DownloadGroup::finishNow(d, h, f, 0);
            return;
        }
    }
    QString root = d;
    if (h == 1 || (h < 0 && t == 1))
        root = titlecontext::homeFolderFor(d);
    else if (h < 0 && t != 0 && !isFolderWritable(QDir(d + QLatin1Char('/') + f), uint(t), entries))
        root = titlecontext::homeFolderFor(d);
    const QString folder = webFilesIn(root, f);
    if (folder.isEmpty()) {
        DownloadGroup::finishNow(d, h, f, 0);
        return;
    }
    const QString prefix = folder + QLatin1Char('/');
    QString keep;
    for (int i = entries.size() - 1; i >= 0; --i) {
        const QString local = resolveInside(folder, entries.at(i));
        if (local.isEmpty()) {
            entries.removeAt(i);
            continue;
        }
        if (QFileInfo::exists(local) || QFileInfo(local).isSymLink()) {
            if (QDir::cleanPath(entries.at(i)) == QDir::cleanPath(s))
                keep = local;
            entries.removeAt(i);
        }
    }
    if (entries.isEmpty()) {
        DownloadGroup::finishNow(d, h, f, 0);
        return;
    }
    const int n = entries.size();
    int boundary = n;
    QString temp;
    if (!keep.isEmpty()) {
        for (int j = 0;; ++j) {
            const QString number = QString::number(j);
            bool listedName = false;
            for (const QString &entry : qAsConst(entries))
                if (entry.section(QLatin1Char('/'), 0, 0) == number)
                    listedName = true;
            if (!listedName && !QFileInfo::exists(prefix + number) && !QFileInfo(prefix + number).isSymLink()) {
                temp = prefix + number;
                break;
            }
        }
        if (!QFile::rename(keep, temp)) {
            keep.clear();
            temp.clear();
        }
    } else {
        for (int i = n - 1; i >= 0; --i) {
            if (entries.at(i).toLower() == s.toLower()) {
                --boundary;
                entries.swapItemsAt(i, boundary);
            }
        }
    }
    DownloadGroup *group = DownloadGroup::find(d, h, f, 0);
    if (!group) {
        if (!temp.isEmpty())
            QFile::rename(temp, keep);
        return;
    }
    group->init(n, temp, keep);
    const QString keyPrefix = QFileInfo(d).fileName() + QLatin1Char('/');
    for (int l = 0; l < n; ++l) {
        const QString rel = f + QLatin1Char('/') + entries.at(l);
        if (!startFileDownload(keyPrefix + rel, root, false, rel, false, l < boundary ? 1 : 0, nullptr, group, l, 0)
            && group->markDone(l)) {
            delete group;
            return;
        }
    }
}

int NetUtils::copyFolderFromMirror(const QString &destRoot, const QString &folder)
{
    const QString mirror = prefs.localDocRootMirror;
    if (mirror.isEmpty())
        return 0;
    const QString source = resolveInside(mirror, QFileInfo(destRoot).fileName() + QLatin1Char('/') + folder);
    if (source.isEmpty() || !QFileInfo(source).isDir() || QFileInfo(source).isSymLink())
        return 0;
    return webFilesCopyFromMirror(source, destRoot, folder, 0);
}

bool NetUtils::isFolderWritableFor(const QString &base, const QString &sub, uint nameMix, const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        if (path.startsWith(sub, Qt::CaseInsensitive))
            names.append(path.mid(sub.length()));
    return isFolderWritable(QDir(base + sub), nameMix, names);
}

void NetUtils::skipVideoEntries(QStringList &entries, const QString &folder)
{
    for (int i = entries.size() - 1; i >= 0; --i) {
        const QString lower = entries.at(i).toLower();
        if (lower.endsWith(QLatin1String(".flv")) || lower.endsWith(QLatin1String(".f4v"))) {
            entries.removeAt(i);
        } else if (lower.endsWith(QLatin1String(".webm"))) {
            const QString relative = MainWindow::docRelativePath();
            QString skipped = relative.left(relative.lastIndexOf(QLatin1Char('/')) + 1);
            if (!folder.isEmpty())
                skipped += folder + QLatin1Char('/');
            skipped += entries.takeAt(i);
            if (!skippedWebmFiles.contains(skipped))
                skippedWebmFiles.append(skipped);
        }
    }
}

} // namespace vq
