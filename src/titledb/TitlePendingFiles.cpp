#include "titledb/TitlePendingFiles.h"

#include "titledb/TitleMediaList.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/SafeFileWriter.h"
#include "util/TitleSideFiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <QtDebug>

#include <sys/stat.h>

namespace vq {

namespace {

const char pendingListHead[] = "folvex pending files 1";

// The names of the kinds in the list file, in the order of Kind.
// New kinds go at the end, so that lists written before still read.
const char *const pendingKindNames[] = {"file",     "exercise-file", "exercise-folder", "new-folder",
                                        "outdated", "saving",        "new-file",        "original-saving"};
const int pendingKindCount = int(sizeof pendingKindNames / sizeof *pendingKindNames);

// Paths stay readable; tabs, line breaks and "%" do not break the lines.
QByteArray pendingEncoded(const QString &text)
{
    return QUrl::toPercentEncoding(text, "/");
}

QString pendingDecoded(const QByteArray &text)
{
    return QUrl::fromPercentEncoding(text);
}

// The only folders an import makes: what VarnelFile::newExerciseFolder names,
// and the picture folder of a page the XML import makes.
bool pendingIsImportFolder(const QString &relative)
{
    static const QRegularExpression form(QStringLiteral("^(swf/user_swf/exc|images/pg)[0-9]{4,}$"));
    return form.match(relative).hasMatch();
}

// The form store() writes: relative, cleaned, no "." or ".." part, no
// doubled or closing "/", no backslash or NUL.
bool pendingIsCleanPath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('/'))
        || path.contains(QLatin1Char('\\')) || path.contains(QChar(0)) || QDir::cleanPath(path) != path)
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (!isPlainFileName(part))
            return false;
    }
    return true;
}

// The folders the program writes for a title.
const char *const pendingProgramFolders[] = {"images", "swf", "video", "ext", "audio"};

bool pendingStartsWithFolder(const QString &lower, const char *folder)
{
    const QLatin1String name(folder);
    return lower.size() > name.size() + 1 && lower.startsWith(name) && lower.at(name.size()) == QLatin1Char('/');
}

bool pendingIsInProgramFolder(const QString &lower)
{
    // The title's icon is the one file of its own at the top.
    if (lower == QLatin1String("index.png"))
        return true;
    for (const char *folder : pendingProgramFolders) {
        if (pendingStartsWithFolder(lower, folder))
            return true;
    }
    return false;
}

// A title or workbook file, or a side file of one (its journal, WAL, SHM or
// this very list), anywhere on the path; ".vq" before "-" also covers a
// list set aside.
bool pendingNamesTitleFile(const QString &lower)
{
    static const QRegularExpression form(QStringLiteral("\\.vq($|-|/)"));
    return form.match(lower).hasMatch() || isTitleOrWorkbookFile(lower) || isTitleSideFile(lower);
}

// A file copied for an insert: directly in one of the folders the program
// copies a user's own pictures, sounds and videos into
// ("images/user_images/a.png"), never that folder nor an exercise folder of
// the user's.
bool pendingIsUserItemFile(const QString &lower)
{
    return lower.count(QLatin1Char('/')) == 2 && isUserItemFolderPath(lower)
           && !lower.startsWith(QLatin1String("swf/"));
}

// An exercise folder of the upgrade's lists: "swf/<folder>".
bool pendingIsExerciseFolder(const QString &lower)
{
    return lower.startsWith(QLatin1String("swf/")) && lower.count(QLatin1Char('/')) == 1;
}

QString pendingSetAsidePath(const QString &listPath)
{
    return listPath + QStringLiteral(".odlozeno-")
           + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
}

// What lstat says of the path: 0 nothing there, 1 a plain file, -1 else.
int pendingPlainFileState(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return S_ISREG(status.st_mode) ? 1 : -1;
}

} // namespace

TitlePendingFiles::TitlePendingFiles(const QString &titleFile)
    : titleFile(QFileInfo(titleFile).absoluteFilePath())
{
    titleFolder = QFileInfo(this->titleFile).absolutePath() + QLatin1Char('/');
}

QString TitlePendingFiles::listPath(const QString &titleFile)
{
    return QFileInfo(titleFile).absoluteFilePath() + QStringLiteral("-files");
}

void TitlePendingFiles::setOriginalFolder(const QString &folder)
{
    const QString clean = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
    // The title's own folder is no other folder.
    if (clean.isEmpty() || isSameFolder(clean, titleFolder))
        originalTitleFolder.clear();
    else
        originalTitleFolder = clean + QLatin1Char('/');
}

QString TitlePendingFiles::relativeInside(const QString &base, const QString &path)
{
    if (base.isEmpty())
        return QString();
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString relative = QDir(base).relativeFilePath(clean);
    if (relative.isEmpty() || resolveInside(base, relative) != clean)
        return QString();
    return relative;
}

QString TitlePendingFiles::baseFolder(const Entry &entry) const
{
    return entry.kind == Kind::OriginalSaving ? originalTitleFolder : titleFolder;
}

bool TitlePendingFiles::isAllowed(const Entry &entry)
{
    if (!pendingIsCleanPath(entry.path))
        return false;
    const QString lower = entry.path.toLower();
    if (pendingNamesTitleFile(lower))
        return false;
    switch (entry.kind) {
    case Kind::NewFolder:
        return pendingIsImportFolder(entry.path);
    case Kind::NewFile:
        return pendingIsUserItemFile(lower);
    case Kind::ExerciseFolder:
        return pendingIsExerciseFolder(lower) && !isUserItemFolderPath(lower);
    case Kind::Outdated:
        // An outdated copy is a publisher's file: never one of the user's
        // own items.
        return pendingIsInProgramFolder(lower) && !isUserItemFolderPath(lower);
    case Kind::Saving:
    case Kind::OriginalSaving:
        // The writer's temporary file of exactly that file, or none at all
        // (a list of an older run, which named no temporary file and knew
        // no saves in the original folder).
        if (entry.before.isEmpty() ? entry.kind == Kind::OriginalSaving
                                   : !SafeFileWriter::isTemporaryName(entry.before, QFileInfo(entry.path).fileName()))
            return false;
        return pendingIsInProgramFolder(lower);
    default:
        return pendingIsInProgramFolder(lower);
    }
}

QString TitlePendingFiles::entryKey(const Entry &entry)
{
    return QString::number(int(entry.kind)) + QLatin1Char('\t') + entry.path + QLatin1Char('\t') + entry.before
           + QLatin1Char('\t') + entry.after;
}

bool TitlePendingFiles::append(const Entry &entry, QSet<QString> *known)
{
    if (!isAllowed(entry))
        return false;
    if (known) {
        if (known->contains(entryKey(entry)))
            return true;
    } else {
        for (const Entry &other : qAsConst(entries)) {
            if (other.kind == entry.kind && other.path == entry.path && other.before == entry.before
                && other.after == entry.after)
                return true;
        }
    }
    if (entries.size() >= maxEntries)
        return false;
    entries.append(entry);
    if (known)
        known->insert(entryKey(entry));
    return true;
}

bool TitlePendingFiles::addNewFolder(const QString &path)
{
    return addNewFolders({path});
}

bool TitlePendingFiles::addNewFolders(const QStringList &paths)
{
    bool all = true;
    int added = 0;
    for (const QString &path : paths) {
        if (!append({Kind::NewFolder, relativeInside(path), QString(), QString()})) {
            all = false;
            continue;
        }
        ++added;
    }
    if (added == 0)
        return all;
    return store() && all;
}

bool TitlePendingFiles::addNewFile(const QString &path)
{
    if (!append({Kind::NewFile, relativeInside(path), QString(), QString()}))
        return false;
    return store();
}

void TitlePendingFiles::discardNewFiles(const QStringList &paths)
{
    bool changed = false;
    for (const QString &path : paths) {
        const QString relative = relativeInside(path);
        for (int i = entries.size() - 1; i >= 0; --i) {
            const Entry &entry = entries.at(i);
            if (entry.kind != Kind::NewFile || entry.path != relative)
                continue;
            // Only what this run noted, at the path it resolves to.
            if (resolvedRelative(titleFolder, entry.path) == entry.path)
                remove(entry);
            entries.removeAt(i);
            changed = true;
            break;
        }
    }
    if (changed)
        store();
}

void TitlePendingFiles::forgetUnmadeFolders(const QStringList &paths)
{
    forgetUnmade(Kind::NewFolder, paths);
}

void TitlePendingFiles::forgetUnmadeFiles(const QStringList &paths)
{
    forgetUnmade(Kind::NewFile, paths);
}

void TitlePendingFiles::forgetUnmade(Kind kind, const QStringList &paths)
{
    bool changed = false;
    for (const QString &path : paths) {
        if (isPathTaken(path))
            continue;
        const QString relative = relativeInside(path);
        for (int i = entries.size() - 1; i >= 0; --i) {
            if (entries.at(i).kind == kind && entries.at(i).path == relative) {
                entries.removeAt(i);
                changed = true;
                break;
            }
        }
    }
    if (changed)
        store();
}

bool TitlePendingFiles::addUpgrade(const QString &listsFolder, const QStringList &files,
                                   const QStringList &exerciseFiles, const QStringList &exerciseFolders,
                                   const QStringList &outdated, const QString &versionBefore,
                                   const QString &versionAfter)
{
    if (!isSameFolder(listsFolder, titleFolder))
        return false;
    // A path of another form, or outside the folders the program writes,
    // is not noted: that file stays. An upgrade of a large title hands
    // tens of thousands of paths: each is looked up once.
    QSet<QString> known;
    for (const Entry &entry : qAsConst(entries))
        known.insert(entryKey(entry));
    for (const QString &path : files)
        append({Kind::File, path, QString(), QString()}, &known);
    for (const QString &path : exerciseFiles)
        append({Kind::ExerciseFile, path, QString(), QString()}, &known);
    for (const QString &path : exerciseFolders)
        append({Kind::ExerciseFolder, path, QString(), QString()}, &known);
    for (const QString &path : outdated)
        append({Kind::Outdated, path, versionBefore, versionAfter}, &known);
    return store();
}

bool TitlePendingFiles::isOutdated(const QString &relative) const
{
    const QString wanted = QDir::cleanPath(relative);
    for (const Entry &entry : entries) {
        if (entry.kind == Kind::Outdated && entry.path == wanted)
            return true;
    }
    return false;
}

bool TitlePendingFiles::addSaving(const QString &path, const QString &temporaryPath)
{
    Kind kind = Kind::Saving;
    QString relative = relativeInside(path);
    if (relative.isEmpty()) {
        kind = Kind::OriginalSaving;
        relative = relativeInside(originalTitleFolder, path);
    }
    const QString temporary = QFileInfo(temporaryPath).fileName();
    if (relative.isEmpty() || QFileInfo(temporaryPath).absolutePath() != QFileInfo(path).absolutePath()
        || !append({kind, relative, temporary, QString()}))
        return false;
    store();
    return true;
}

void TitlePendingFiles::doneSaving(const QString &path, const QString &temporaryPath)
{
    const QString relative = relativeInside(path);
    const QString original = relativeInside(originalTitleFolder, path);
    const QString temporary = QFileInfo(temporaryPath).fileName();
    for (int i = entries.size() - 1; i >= 0; --i) {
        const Entry &entry = entries.at(i);
        const bool same = (entry.kind == Kind::Saving && !relative.isEmpty() && entry.path == relative)
                          || (entry.kind == Kind::OriginalSaving && !original.isEmpty() && entry.path == original);
        if (same && entry.before == temporary) {
            entries.removeAt(i);
            store();
            return;
        }
    }
}

bool TitlePendingFiles::store()
{
    const QString path = listPath(titleFile);
    if (entries.isEmpty()) {
        // Only a plain file is ours to remove; a link or folder planted at
        // the list's name stays (load has set a planted list aside).
        if (pendingPlainFileState(path) > 0)
            QFile::remove(path);
        return !isPathTaken(path);
    }
    QByteArray text = QByteArray(pendingListHead) + '\n';
    for (const Entry &entry : qAsConst(entries)) {
        text += QByteArray(pendingKindNames[int(entry.kind)]) + '\t' + pendingEncoded(entry.path);
        if (entry.kind == Kind::Outdated)
            text += '\t' + pendingEncoded(entry.before) + '\t' + pendingEncoded(entry.after);
        else if (isSaving(entry.kind) && !entry.before.isEmpty())
            text += '\t' + pendingEncoded(entry.before);
        text += '\n';
    }
    return writeFileInside(titleFolder, path, text);
}

void TitlePendingFiles::removeOwnWriteLeftovers() const
{
    // A write of the list cut short leaves the writer's temporary file; a
    // file of that name is the list's own only when it starts as the list.
    const QFileInfo list(listPath(titleFile));
    const QDir dir(list.absolutePath());
    const QStringList names = dir.entryList({list.fileName() + QStringLiteral(".*")},
                                            QDir::Files | QDir::System | QDir::Hidden, QDir::Unsorted);
    for (const QString &name : names) {
        if (!SafeFileWriter::isTemporaryName(name, list.fileName()))
            continue;
        const QString leftover = dir.filePath(name);
        QByteArray head;
        if (pendingPlainFileState(leftover) > 0
            && readFileInside(titleFolder, leftover, maxListBytes, &head)
            && (head.startsWith(QByteArray(pendingListHead) + '\n') || head.isEmpty()))
            QFile::remove(leftover);
    }
}

void TitlePendingFiles::setAside(const QString &why) const
{
    const QString path = listPath(titleFile);
    const QString aside = pendingSetAsidePath(path);
    // The name moves, a link as a link: nothing of it is removed.
    const bool moved = ::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0;
    qWarning().noquote() << "The pending files list" << path << why << "and removes nothing;"
                         << (moved ? QStringLiteral("set aside as %1").arg(aside)
                                   : QStringLiteral("it could not be set aside"));
}

bool TitlePendingFiles::load()
{
    removeOwnWriteLeftovers();
    const QString path = listPath(titleFile);
    const int state = pendingPlainFileState(path);
    if (state == 0)
        return false;
    if (state < 0) {
        setAside(QStringLiteral("is no plain file"));
        return false;
    }
    QByteArray text;
    if (!readFileInside(titleFolder, path, maxListBytes, &text)) {
        setAside(QStringLiteral("could not be read whole or is too long"));
        return false;
    }
    const QList<QByteArray> lines = text.split('\n');
    if (lines.value(0) != QByteArray(pendingListHead)) {
        setAside(QStringLiteral("is of no known form"));
        return false;
    }
    QList<Entry> read;
    QSet<QByteArray> seen;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        // The last line ends with a line break.
        if (line.isEmpty() && i == lines.size() - 1)
            break;
        if (seen.contains(line))
            continue;
        seen.insert(line);
        const QList<QByteArray> fields = line.split('\t');
        int kind = -1;
        for (int k = 0; k < pendingKindCount; ++k) {
            if (fields.value(0) == pendingKindNames[k])
                kind = k;
        }
        const int wanted = Kind(kind) == Kind::Outdated ? 4 : isSaving(Kind(kind)) ? 3 : 2;
        // A saving entry of an older run names no temporary file.
        const bool fieldsFit = fields.size() == wanted || (Kind(kind) == Kind::Saving && fields.size() == 2);
        const Entry entry{Kind(qMax(kind, 0)), pendingDecoded(fields.value(1)), pendingDecoded(fields.value(2)),
                          pendingDecoded(fields.value(3))};
        if (kind < 0 || !fieldsFit || !isAllowed(entry)) {
            setAside(QStringLiteral("holds an entry the program never writes (line %1)").arg(i + 1));
            return false;
        }
        if (read.size() >= maxEntries) {
            setAside(QStringLiteral("holds more than %1 entries").arg(maxEntries));
            return false;
        }
        read.append(entry);
    }
    entries = read;
    return !entries.isEmpty();
}

QString TitlePendingFiles::resolvedRelative(const QString &base, const QString &path)
{
    if (base.isEmpty())
        return QString();
    const QString resolved = resolveEntryInside(base, path);
    if (resolved.isEmpty())
        return QString();
    const QString physicalFolder = QFileInfo(base).canonicalFilePath();
    if (physicalFolder.isEmpty())
        return QString();
    const QString physicalParent = QFileInfo(QFileInfo(resolved).absolutePath()).canonicalFilePath();
    if (physicalParent.isEmpty())
        return QString();
    const QString relative = QDir(physicalFolder).relativeFilePath(physicalParent);
    return (relative == QLatin1String(".") ? QString() : relative + QLatin1Char('/'))
           + QFileInfo(resolved).fileName();
}

bool TitlePendingFiles::goes(const Entry &entry, Outcome outcome, const TitleMediaList &inventory,
                             const QString &version) const
{
    // Decided on the path that would go: the entry's folder part resolved
    // as the system resolves it. An entry reached through a link names a
    // file the program never wrote there, and stays.
    if (resolvedRelative(baseFolder(entry), entry.path) != entry.path)
        return false;
    switch (entry.kind) {
    case Kind::NewFolder:
        return !inventory.usesFolder(entry.path);
    case Kind::NewFile:
        return !inventory.containsFileName(entry.path);
    case Kind::Outdated:
        // A copy that a row still shows stays until the update's own copy
        // has arrived and replaced it; a list read from the folder is only
        // its writer's word, and the title's version is there for anyone to
        // read.
        if (inventory.containsFileName(entry.path))
            return false;
        if (outcome == Outcome::Reopened)
            return version == entry.after && entry.after != entry.before;
        return outcome == Outcome::Saved;
    case Kind::Saving:
    case Kind::OriginalSaving:
        return outcome == Outcome::Reopened;
    default:
        break;
    }
    // Files the upgrade dropped were named by the rows rolled back to.
    if (outcome == Outcome::RolledBack)
        return false;
    if (entry.kind == Kind::File)
        return !inventory.containsFileName(entry.path);
    if (entry.kind == Kind::ExerciseFile)
        return !inventory.needsExerciseFile(entry.path);
    return !inventory.needsExerciseFolder(entry.path);
}

void TitlePendingFiles::remove(const Entry &entry) const
{
    const QString base = baseFolder(entry);
    if (base.isEmpty())
        return;
    const QString path = resolveEntryInside(base, entry.path);
    if (path.isEmpty() || isSameFolder(path, base))
        return;
    if (isSaving(entry.kind)) {
        // The file itself is whole (its old version or its new one); only
        // the writer's own temporary file beside it goes, and only as the
        // plain file the writer made.
        if (entry.before.isEmpty())
            return;
        const QString leftover = QFileInfo(path).absolutePath() + QLatin1Char('/') + entry.before;
        if (pendingPlainFileState(leftover) > 0)
            QFile::remove(leftover);
        return;
    }
    const QFileInfo info(path);
    if (entry.kind == Kind::ExerciseFolder || entry.kind == Kind::NewFolder) {
        if (info.isDir() && !info.isSymLink())
            removeDirRecursive(path);
    } else if (pendingPlainFileState(path) > 0) {
        removeFile(path);
    }
}

QString TitlePendingFiles::storedVersion(QSqlDatabase *db)
{
    QSqlQuery query(db ? *db : QSqlDatabase::database());
    if (!query.exec(QStringLiteral("select updated_on from documents where id = 1;")) || !query.next())
        return QString();
    return query.value(0).toString();
}

void TitlePendingFiles::settle(Outcome outcome, QSqlDatabase *db)
{
    if (entries.isEmpty())
        return;
    const QString version = outcome == Outcome::Reopened ? storedVersion(db) : QString();
    bool read = false;
    const TitleMediaList inventory(&read, db, 0, QString());
    // Without the rows nothing can be decided: everything waits.
    if (!read)
        return;
    QList<Entry> kept;
    for (const Entry &entry : qAsConst(entries)) {
        if (goes(entry, outcome, inventory, version))
            remove(entry);
        else if (isSaving(entry.kind) && outcome != Outcome::Reopened)
            kept.append(entry);
        // Only an open that gives the original folder decides its saves.
        else if (entry.kind == Kind::OriginalSaving && originalTitleFolder.isEmpty())
            kept.append(entry);
    }
    entries = kept;
    store();
}

} // namespace vq
