/*
 * Collects the paths that the item rows and the web_files table name, then answers lookups from
 * memory. The constructor runs build, which fills files, swfFolders, folderTemplates and
 * webFileLists, and then sorts pointers to the entries of files by name. Lookups by full path
 * search that sorted array for the name and compare whole paths within the run of equal names. The
 * marks in swfFolders decide whether an exercise folder is judged file by file or as a whole. The
 * lists must stay unchanged after construction, since the sorted array points into files.
 */
#include "titledb/TitleMediaList.h"

#include "titledb/FileItemCache.h"
#include "titledb/SqlText.h"
#include "util/ResourceZip.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString mediaListSlashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The filter of the item rows; the author is bound as :author. A row without
// an owner (NULL) is an anonymous row, as one of ''.
QString mediaListFilter(unsigned options)
{
    // NULL <> 1 is not true in SQL, so rows without a home value need the explicit null test. The
    // brackets put around each condition below keep its "or" apart from the "and": ExcludeHome
    // with OnlyAuthor gives " where (home is null or home <> 1) and (ifnull(created_by,
    // '')=:author)".
    QStringList conditions;
    if (options & vq::TitleMediaList::ExcludeHome)
        conditions << QStringLiteral("home is null or home <> 1");
    if (options & vq::TitleMediaList::OnlyAuthor)
        conditions << QStringLiteral("ifnull(created_by, '')=:author");
    else if (options & vq::TitleMediaList::ExceptAuthor)
        conditions << QStringLiteral("ifnull(created_by, '')<>:author");
    QString filter;
    for (int i = 0; i < conditions.size(); ++i)
        filter += (i == 0 ? QStringLiteral(" where (") : QStringLiteral(" and (")) + conditions.at(i)
                  + QLatin1Char(')');
    return filter;
}

// The src of the rows whose src is their content, not a file, is not read:
// a text of 60 MB would be read whole (twice over, once as the database's
// own form) only to be passed by.
QString mediaListSrcColumn()
{
    // Two kinds would give "case when type in (:kind0,:kind1) then null else src end".
    // mediaListRunItems binds the same names by the same index, so both must walk contentSrcKinds
    // alike.
    QStringList kinds;
    for (int i = 0; i < vq::FileItemCache::contentSrcKinds().size(); ++i)
        kinds << QStringLiteral(":kind%1").arg(i);
    return QStringLiteral("case when type in (%1) then null else src end").arg(kinds.join(QLatin1Char(',')));
}

// Fixes the column order that build reads: 0 id, 1 type, 2 src, then the given columns from 3 on.
// False also when a named column does not exist, which build uses to try again with fewer columns.
bool mediaListRunItems(QSqlQuery &query, const QString &columns, const QString &filter,
                       const QString &author)
{
    if (!query.prepare(QStringLiteral("select id, type, ") + mediaListSrcColumn() + QStringLiteral(", ") + columns
                       + QStringLiteral(" from items") + filter))
        return false;
    const QStringList &kinds = vq::FileItemCache::contentSrcKinds();
    for (int i = 0; i < kinds.size(); ++i)
        query.bindValue(QStringLiteral(":kind%1").arg(i), kinds.at(i));
    if (filter.contains(QLatin1String(":author")))
        query.bindValue(QStringLiteral(":author"), vq::sqlTextValue(author));
    return query.exec();
}

// File lists of the exercise items by item id: the files and the xml joined
// by ":", then the template name. Empty for titles without the table.
QHash<int, QStringList> mediaListWebFiles(QSqlQuery &query)
{
    // A failed select leaves the map empty, and addItemSrc then marks exercise folders as whole
    // instead of listed. With files "a.js:b.png" and xml "data.xml" the first string becomes
    // "a.js:b.png:data.xml". Each value holds exactly two strings, which addListedFiles reads by
    // index.
    QHash<int, QStringList> rows;
    if (!query.exec(QStringLiteral("select id, files, tmpl, xml from web_files;")))
        return rows;
    while (query.next()) {
        QString files = query.value(1).toString();
        const QString xml = query.value(3).toString();
        if (!xml.isEmpty()) {
            if (!files.isEmpty())
                files += QLatin1Char(':');
            files += xml;
        }
        rows.insert(query.value(0).toInt(), {files, query.value(2).toString()});
    }
    return rows;
}

int mediaListPartCount(const QString &path)
{
    // Empty parts are skipped, so "swf/exc1/swfplay.html" and "swf//exc1/swfplay.html" both count
    // 3.
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts).size();
}

} // namespace

namespace vq {

TitleMediaList::TitleMediaList(bool *ok, QSqlDatabase *db, unsigned options, const QString &author)
{
    build(ok, db, options, author);
    // With no entries, after a failed build too, sortedFiles stays null; containsFileName tests
    // for that, and the loops bounded by files.size() never reach it.
    if (files.isEmpty())
        return;
    // The nodes are addresses of the entries inside files, not copies. Adding to, removing from or
    // reordering files after this point would leave sortedFiles pointing at the wrong entries or
    // at freed ones.
    QList<BalancedSortTreeData *> nodes;
    nodes.reserve(files.size());
    for (BalancedSortTreeInt64DirString &entry : files)
        nodes.append(&entry);
    // The order is by name without regard to case: the compare of order 1.
    sortedFiles = balancedSort(nodes, 1);
}

TitleMediaList::~TitleMediaList()
{
    // Only the array of pointers is freed here; the entries belong to files.
    delete[] sortedFiles;
}

void TitleMediaList::build(bool *ok, QSqlDatabase *db, unsigned options, const QString &author)
{
    bool dummy = false;
    bool &success = ok ? *ok : dummy;
    success = false;
    // No row can be both by the author and by someone else, so this pair of options is refused: ok
    // stays false and the inventory empty.
    if ((options & OnlyAuthor) && (options & ExceptAuthor))
        return;
    const QString filter = mediaListFilter(options);
    QSqlQuery query(db ? *db : QSqlDatabase::database());
    // Each row is read once, in order: no copy of the rows read so far.
    query.setForwardOnly(true);
    // Read to its end before the item rows, because the same query object then runs the item
    // select and loses this result.
    const QHash<int, QStringList> webFiles = mediaListWebFiles(query);

    bool highRes = true;
    if (!mediaListRunItems(query, QStringLiteral("prev_img, highres_img"), filter, author)) {
        highRes = false;
        // Titles whose items table has no highres_img fail the first select. The second asks
        // without it, and highRes keeps column 4 from being read below.
        if (!mediaListRunItems(query, QStringLiteral("prev_img"), filter, author))
            return;
    }
    success = true;
    while (query.next()) {
        const QString type = query.value(1).toString();
        const QString src = query.value(2).toString();
        // The src of a content kind arrives as null and is skipped as empty; the srcKind test
        // passes on only a src for which it gives a negative number.
        if (!src.isEmpty() && FileItemCache::srcKind(type, src) < 0)
            addItemSrc(query.value(0).toInt(), type, src, webFiles);
        const QString prevImg = query.value(3).toString();
        // The preview of an image item is left out of the inventory; other types add theirs.
        if (!prevImg.isEmpty() && !FileItemCache::isImageType(type))
            addEntry(mediaListSlashes(prevImg));
        const QString highresImg = highRes ? query.value(4).toString() : QString();
        if (!highresImg.isEmpty())
            addEntry(mediaListSlashes(highresImg));
    }
}

void TitleMediaList::addEntry(const QString &path)
{
    const QFileInfo info(path);
    files.append(BalancedSortTreeInt64DirString(0, QDir(info.path()), info.fileName()));
}

void TitleMediaList::addItemSrc(int id, const QString &type, QString src,
                                const QHash<int, QStringList> &webFiles)
{
    Q_UNUSED(type)
    src = mediaListSlashes(src);
    // The src and its companions are entered before any test of the folder, so a video's ".vtt" is
    // known wherever the video lies.
    addEntry(src);
    for (const QString &companion : companionFiles(src))
        addEntry(companion);
    if (src.left(4).toLower() != QLatin1String("swf/"))
        return;
    const QStringList parts = src.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // "swf/index.html" has two parts and names no exercise folder, so it gets no mark.
    if (parts.size() <= 2)
        return;
    const QString folderName = parts.at(1).toLower();
    const auto row = webFiles.constFind(id);
    // A page directly in its folder ("swf/Exc1/index.html") with a web_files row makes "exc1" a
    // listed folder. A deeper page, or one without a row, makes it whole. WholeFolder wins in
    // either order of the rows: it overwrites ListedFolder, while ListedFolder is set only where
    // no mark exists yet.
    if (parts.size() == 3 && row != webFiles.constEnd()) {
        addListedFiles(src, folderName, row.value());
        if (!swfFolders.contains(folderName))
            swfFolders.insert(folderName, ListedFolder);
    } else {
        swfFolders.insert(folderName, WholeFolder);
    }
}

void TitleMediaList::addListedFiles(const QString &src, const QString &folderName,
                                    const QStringList &row)
{
    const QString srcFolder = QFileInfo(src).path();
    QStringList list{src.toLower()};
    const QStringList pieces = row.at(0).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        // Pieces are relative to the folder of src: for "swf/exc1/index.html" the piece
        // "img\a.png" becomes "swf/exc1/img/a.png". cleanPath also resolves "..", so a piece can
        // end up in another folder.
        const QString path = QDir::cleanPath(srcFolder + QLatin1Char('/') + mediaListSlashes(piece));
        addEntry(path);
        const QString lower = path.toLower();
        if (!list.contains(lower))
            list.append(lower);
    }
    webFileLists.append(list);
    const QString tmpl = row.at(1);
    // A folder may collect several templates when more than one item uses it; the test keeps each
    // pair of folder and template single.
    if (tmpl.startsWith(QLatin1String("tmpl")) && !folderTemplates.contains(folderName, tmpl))
        folderTemplates.insert(folderName, tmpl);
}

QStringList TitleMediaList::companionFiles(const QString &src)
{
    const QFileInfo info(mediaListSlashes(src));
    if (info.suffix().toLower() != QLatin1String("webm"))
        return QStringList();
    // completeBaseName drops only the last suffix: "video/a.b.webm" gives "video/a.b.vtt". A file
    // without a folder gives the bare name, not "./" and the name.
    const QString name = info.completeBaseName() + QStringLiteral(".vtt");
    const QString folder = info.path();
    return {folder == QLatin1String(".") ? name : folder + QLatin1Char('/') + name};
}

QString TitleMediaList::entryPath(const BalancedSortTreeInt64DirString &entry)
{
    return entry.folder.path() + QLatin1Char('/') + entry.name;
}

// Binary search for the first name not less than the wanted one, then a walk over the equal ones.
// It relies on the constructor's sort ignoring case as this compare does, and on sortedFiles not
// being null. For a.png, B.png, b.png, c.png and the name "b.png" the run is first 1, end 3; for
// an unknown name first equals end.
void TitleMediaList::nameRun(const QString &name, int &first, int &end) const
{
    const int n = files.size();
    int low = 0;
    int high = n;
    while (low < high) {
        const int mid = (low + high) / 2;
        const auto *entry = static_cast<const BalancedSortTreeInt64DirString *>(sortedFiles[mid]);
        if (QString::compare(entry->name, name, Qt::CaseInsensitive) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    first = low;
    end = low;
    while (end < n
           && QString::compare(static_cast<const BalancedSortTreeInt64DirString *>(sortedFiles[end])->name,
                               name, Qt::CaseInsensitive) == 0)
        ++end;
}

bool TitleMediaList::containsFileName(const QString &path) const
{
    if (!sortedFiles)
        return false;
    int first = 0;
    int end = 0;
    nameRun(QFileInfo(path).fileName(), first, end);
    const QString lower = path.toLower();
    for (int i = first; i < end; ++i) {
        if (entryPath(*static_cast<const BalancedSortTreeInt64DirString *>(sortedFiles[i])).toLower() == lower)
            return true;
    }
    return false;
}

QStringList TitleMediaList::filesInFolder(bool *deeper, const QString &folder) const
{
    const QString wanted = mediaListSlashes(folder).toLower();
    // The added "/" keeps "images2" from counting as a subfolder of "images".
    const QString below = wanted + QLatin1Char('/');
    QStringList names;
    if (deeper)
        *deeper = false;
    // Walks from the last entry to the first, so names come in reverse order of entry. Folders are
    // compared without regard to case, but names differing only in case are both kept.
    for (int i = files.size() - 1; i >= 0; --i) {
        const BalancedSortTreeInt64DirString &entry = files.at(i);
        const QString entryFolder = mediaListSlashes(entry.folder.path()).toLower();
        if (entryFolder == wanted) {
            if (!names.contains(entry.name))
                names.append(entry.name);
        } else if (deeper && entryFolder.startsWith(below)) {
            *deeper = true;
        }
    }
    return names;
}

bool TitleMediaList::usesFolder(const QString &folder) const
{
    bool deeper = false;
    // cleanPath drops a trailing "/", with which filesInFolder would match no entry's folder.
    return !filesInFolder(&deeper, QDir::cleanPath(folder)).isEmpty() || deeper;
}

bool TitleMediaList::needsExerciseFile(const QString &path) const
{
    const QString lower = path.toLower();
    if (!lower.startsWith(QLatin1String("swf/")))
        return true;
    const int slash = lower.indexOf(QLatin1Char('/'), 4);
    // Covers both a file directly in "swf/" (no second slash, -1) and an empty folder name
    // ("swf//a.js", 4). In "swf/exc1/a.js" the slash is at 8 and the key is "exc1".
    if (slash <= 4)
        return true;
    const quint8 flag = swfFolders.value(lower.mid(4, slash - 4), 0);
    return flag != 0 && (flag != ListedFolder || containsFileName(path));
}

bool TitleMediaList::needsExerciseFolder(const QString &folder) const
{
    const QString lower = folder.toLower();
    return !lower.startsWith(QLatin1String("swf/")) || swfFolders.contains(lower.mid(4));
}

void TitleMediaList::swfPlayPages(QStringList &out) const
{
    for (int i = 0; i < files.size(); ++i) {
        const auto *entry = static_cast<const BalancedSortTreeInt64DirString *>(sortedFiles[i]);
        const QString path = mediaListSlashes(entryPath(*entry));
        // The test against out also skips pages that the caller's list already held.
        if (mediaListPartCount(path) == 3 && path.left(4).toLower() == QLatin1String("swf/")
            && entry->name.toLower() == QLatin1String("swfplay.html") && !out.contains(path))
            out.append(path);
    }
}

void TitleMediaList::classify(QStringList &other, QStringList &listed, QStringList &wholeFolders) const
{
    const int n = files.size();
    for (int i = 0; i < n; ++i) {
        const auto *entry = static_cast<const BalancedSortTreeInt64DirString *>(sortedFiles[i]);
        const QString path = mediaListSlashes(entryPath(*entry));
        const QString clean = QDir::cleanPath(path);
        bool duplicate = false;
        // Equal names lie side by side, so the search ends at the first other name. An entry is a
        // duplicate when a later one has the same cleaned path, which leaves the last of them to
        // be reported. Paths are compared with regard to case here.
        for (int j = i + 1; j < n && !duplicate; ++j) {
            const auto *later = static_cast<const BalancedSortTreeInt64DirString *>(sortedFiles[j]);
            if (QString::compare(later->name, entry->name, Qt::CaseInsensitive) != 0)
                break;
            duplicate = QDir::cleanPath(mediaListSlashes(entryPath(*later))) == clean;
        }
        const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (path.left(4).toLower() == QLatin1String("swf/") && parts.size() > 2) {
            // A folder without a mark, such as one holding only an item's preview, is reported
            // whole like a WholeFolder one.
            if (swfFolders.value(parts.at(1).toLower()) == ListedFolder) {
                if (!duplicate)
                    listed.append(path);
            } else {
                // The folder keeps the spelling of the entry's path, although swfFolders is asked
                // in lower case.
                const QString folder = QStringLiteral("swf/") + parts.at(1);
                bool known = false;
                for (const QString &held : qAsConst(wholeFolders))
                    known = known || QDir::cleanPath(held) == folder;
                if (!known)
                    wholeFolders.append(folder);
            }
        } else if (!duplicate) {
            other.append(path);
        }
    }
}

QString TitleMediaList::templateOfFile(const QString &path, qint64 size, const QByteArray &md5) const
{
    if (path.left(4).toLower() != QLatin1String("swf/"))
        return QString();
    const int slash = path.indexOf(QLatin1Char('/'), 4);
    if (slash < 0)
        return QString();
    // "swf/Exc1/js/app.js" splits into the key "exc1" and the rest "js/app.js". The rest keeps its
    // case because it must equal the archive's entry name exactly.
    const QString rest = path.mid(slash + 1);
    const QString folder = path.mid(4, slash - 4).toLower();
    const QStringList templates = folderTemplates.values(folder);
    for (const QString &tmpl : templates) {
        const QList<ZipEntryInfo> entries = html5ExcFiles(tmpl);
        for (const ZipEntryInfo &entry : entries) {
            // Name, size and MD5 must all agree, so a player file whose contents were changed
            // matches no template.
            if (entry.name == rest && entry.size == size && entry.md5 == md5)
                return tmpl;
        }
    }
    return QString();
}

} // namespace vq
