#include "titledb/TitlePendingFiles.h"

#include "titledb/DatabaseStamp.h"
#include "titledb/TitleFolderNames.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/SafeFileWriter.h"
#include "util/TitleSideFiles.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QRandomGenerator>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QtDebug>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

// The names of the kinds in the record, in the order of Kind.
const char *const pendingKindNames[] = {"file",   "exercise-folder", "new-folder",     "outdated",
                                        "saving", "new-file",        "original-saving"};
const int pendingKindCount = int(sizeof pendingKindNames / sizeof *pendingKindNames);

// The last word of the note of an insert's copy whose write had begun, as
// older runs noted it: its identity is the writer's file as it was begun
// (its contents still to come). Such a note removes nothing.
const char pendingBegunWord[] = "begun";

// The last word of the note of an import's folder whose contents were
// noted: the lines of its files and folders follow it.
const char pendingListedWord[] = "listed";
// The last word of the note of an import's folder made and not yet done
// with.
const char pendingFillingWord[] = "filling";
// The kind of such a line.
const char pendingItemKind[] = "new-folder-item";

// The infix of the name an import's folder is made under beside its own
// name, before it takes that name: "exc0001.folvex-new-" and eight
// hexadecimal digits.
const char pendingAsideInfix[] = ".folvex-new-";
constexpr int pendingAsideDigits = 8;

// Records of other titles looked at with each open, once the open is
// over: they concern no title on the screen.
constexpr int pendingSweepCount = 8;
constexpr int pendingSweepDelayMs = 2000;

qint64 pendingNowNs()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000 * 1000;
}

// Paths stay readable; tabs, line breaks and "%" do not break the lines.
QByteArray pendingEncoded(const QString &text)
{
    return QUrl::toPercentEncoding(text, "/");
}

// A record holds tens of thousands of lines when an upgrade noted its
// files: they are read without a copy on the way.
QString pendingDecoded(const char *text, int size)
{
    if (!std::memchr(text, '%', size_t(size)))
        return QString::fromUtf8(text, size);
    return QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray::fromRawData(text, size)));
}

// The fields of a line, split at its tabs; count is past the largest when
// there are more of them than any kind has.
struct PendingFields
{
    static constexpr int most = 7;
    const char *at[most] = {};
    int size[most] = {};
    int count = 0;

    QString text(int i) const { return i < count ? pendingDecoded(at[i], size[i]) : QString(); }
    bool is(int i, const char *word) const
    {
        return i < count && int(std::strlen(word)) == size[i] && std::memcmp(at[i], word, size_t(size[i])) == 0;
    }
};

PendingFields pendingSplit(const QByteArray &line)
{
    PendingFields fields;
    const char *text = line.constData();
    const int size = line.size();
    int start = 0;
    for (int i = 0; i <= size; ++i) {
        if (i < size && text[i] != '\t')
            continue;
        if (fields.count == PendingFields::most) {
            ++fields.count;
            break;
        }
        fields.at[fields.count] = text + start;
        fields.size[fields.count] = i - start;
        ++fields.count;
        start = i + 1;
    }
    return fields;
}

bool pendingStartsWith(const QString &path, const char *start)
{
    return path.startsWith(QLatin1String(start));
}

// The digits of at least four places from the index to the end.
bool pendingEndsInNumber(const QString &path, int from)
{
    if (path.size() - from < 4)
        return false;
    for (int i = from; i < path.size(); ++i) {
        if (path.at(i) < QLatin1Char('0') || path.at(i) > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The only folders an import makes: what VarnelFile::newExerciseFolder names
// ("swf/user_swf/exc0001"), and the picture folder of a page the XML import
// makes ("images/pg0001").
bool pendingIsImportFolder(const QString &relative)
{
    static const QLatin1String exercise("swf/user_swf/exc");
    static const QLatin1String page("images/pg");
    if (relative.startsWith(exercise))
        return pendingEndsInNumber(relative, exercise.size());
    return relative.startsWith(page) && pendingEndsInNumber(relative, page.size());
}

// The form the program writes: relative, plain names joined by single
// "/", none of them "." or "..", no backslash or NUL.
bool pendingIsCleanPath(const QString &path)
{
    const int size = path.size();
    int start = 0;
    for (int i = 0; i <= size; ++i) {
        const QChar c = i < size ? path.at(i) : QLatin1Char('/');
        if (c == QLatin1Char('\\') || c.isNull())
            return false;
        if (c != QLatin1Char('/'))
            continue;
        const int length = i - start;
        if (length == 0 || (length == 1 && path.at(start) == QLatin1Char('.'))
            || (length == 2 && path.at(start) == QLatin1Char('.') && path.at(start + 1) == QLatin1Char('.')))
            return false;
        start = i + 1;
    }
    return true;
}

// The folders the program writes for a title, spelt as it writes them.
const char *const pendingProgramFolders[] = {"images/", "swf/", "video/", "ext/", "audio/"};

bool pendingIsInProgramFolder(const QString &path)
{
    for (const char *folder : pendingProgramFolders) {
        if (pendingStartsWith(path, folder) && path.size() > int(std::strlen(folder)))
            return true;
    }
    return false;
}

// Below "swf/" in any spelling: a file there lies in an exercise folder.
bool pendingIsInExerciseFolder(const QString &path)
{
    return path.startsWith(QLatin1String("swf/"), Qt::CaseInsensitive);
}

// A title or workbook file, or a side file of one (its journal, WAL, SHM, an
// old list or one set aside), anywhere on the path, in any spelling: ".vq"
// at the end of a name or before "-", or a last name that ends as a
// workbook's without its suffix ("kniha_PS") once the dots and blanks some
// systems drop are left off.
bool pendingNamesDatabase(const QString &path)
{
    static const QLatin1String suffix(".vq");
    for (int at = path.indexOf(suffix, 0, Qt::CaseInsensitive); at >= 0;
         at = path.indexOf(suffix, at + 1, Qt::CaseInsensitive)) {
        const int next = at + suffix.size();
        if (next == path.size() || path.at(next) == QLatin1Char('-') || path.at(next) == QLatin1Char('/')
            || path.at(next) == QLatin1Char('.') || path.at(next) == QLatin1Char(' '))
            return true;
    }
    int end = path.size();
    while (end > 0 && (path.at(end - 1) == QLatin1Char('.') || path.at(end - 1) == QLatin1Char(' ')))
        --end;
    const QStringRef last = path.midRef(0, end);
    return last.endsWith(QLatin1String("_ps"), Qt::CaseInsensitive)
           || last.endsWith(QLatin1String("_pl"), Qt::CaseInsensitive);
}

// "<kind>/user_<kind>/..." in any spelling: the user's own items.
bool pendingIsUserItemPath(const QString &path)
{
    const int slash = path.indexOf(QLatin1Char('/'));
    if (slash <= 0)
        return false;
    const QStringRef kind = path.midRef(0, slash);
    const QStringRef second = path.midRef(slash + 1, path.indexOf(QLatin1Char('/'), slash + 1) - slash - 1);
    return second.size() == kind.size() + 5 && second.startsWith(QLatin1String("user_"), Qt::CaseInsensitive)
           && second.mid(5).compare(kind, Qt::CaseInsensitive) == 0;
}

// A file copied for an insert: directly in one of the folders the program
// copies a user's own pictures, sounds and videos into
// ("images/user_images/a.png"), spelt as it writes them; never that folder
// nor an exercise folder of the user's.
bool pendingIsUserItemFile(const QString &path)
{
    if (path.count(QLatin1Char('/')) != 2 || pendingStartsWith(path, "swf/"))
        return false;
    const QStringRef folder = path.midRef(0, path.lastIndexOf(QLatin1Char('/')));
    for (const QString &own : userItemFolders()) {
        if (folder == own)
            return true;
    }
    return false;
}

// An exercise folder of the upgrade's lists: "swf/<folder>", never the
// user's own exercises.
bool pendingIsExerciseFolder(const QString &path)
{
    return pendingStartsWith(path, "swf/") && path.count(QLatin1Char('/')) == 1 && !pendingIsUserItemPath(path);
}

QString pendingSetAsidePath(const QString &listPath)
{
    return listPath + QStringLiteral(".odlozeno-")
           + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
}

// A new name to make the folder named name under, beside it.
QString pendingAsideName(const QString &name)
{
    return name + QLatin1String(pendingAsideInfix)
           + QString::number(QRandomGenerator::global()->generate(), 16)
                 .rightJustified(pendingAsideDigits, QLatin1Char('0'));
}

// True when aside is a name pendingAsideName gives for the folder path.
bool pendingIsAsideName(const QString &aside, const QString &path)
{
    const QString head = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1) + QLatin1String(pendingAsideInfix);
    if (aside.size() != head.size() + pendingAsideDigits || !aside.startsWith(head))
        return false;
    for (int i = head.size(); i < aside.size(); ++i) {
        const QChar c = aside.at(i);
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

// Renames within the folder without ever replacing what lies at the new
// name. Where the file system cannot refuse that in the call, the name is
// looked at first: a folder's rename replaces nothing but an empty folder.
bool pendingRenameNoReplace(int folder, const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(folder, from.constData(), folder, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    struct stat status;
    if (::fstatat(folder, to.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) {
        errno = EEXIST;
        return false;
    }
    return ::renameat(folder, from.constData(), folder, to.constData()) == 0;
}

// The folder part of a relative path with its "/", empty at the top.
QString pendingFolderPart(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

} // namespace

struct TitlePendingFiles::Settling
{
    QString connection;
    std::unique_ptr<TitleFolderNames> names;
    // The names of the original folder, when a save there waits to go.
    std::unique_ptr<TitleFolderNames> originalNames;
    DatabaseStamp stamp;
    int next = 0;
    int end = 0;
};

TitlePendingFiles::TitlePendingFiles(const QString &titleFile)
    : titleFile(QFileInfo(titleFile).absoluteFilePath())
    , record(titleFile)
{
    titleFolder = QFileInfo(this->titleFile).absolutePath() + QLatin1Char('/');
    sliceTimer.setSingleShot(true);
    QObject::connect(&sliceTimer, &QTimer::timeout, [this]() { runSettling(QDeadlineTimer(sliceMs), true); });
}

TitlePendingFiles::~TitlePendingFiles()
{
    // What the settle has not reached waits for the next open.
    if (settling)
        finishSettling();
}

QString TitlePendingFiles::recordPath(const QString &titleFile)
{
    return TitlePendingRecord::pathFor(titleFile);
}

QString TitlePendingFiles::oldListPath(const QString &titleFile)
{
    return QFileInfo(titleFile).absoluteFilePath() + QStringLiteral("-files");
}

void TitlePendingFiles::setOriginalFolder(const QString &folder)
{
    const QString clean = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
    // The title's own folder is no other folder.
    if (clean.isEmpty() || isSameFolder(clean, titleFolder)) {
        originalTitleFolder.clear();
        originalCanonical.clear();
    } else {
        originalTitleFolder = clean + QLatin1Char('/');
        originalCanonical = QFileInfo(clean).canonicalFilePath();
    }
}

bool TitlePendingFiles::isEmpty() const
{
    for (const Entry &entry : entries) {
        if (entry.live)
            return false;
    }
    return true;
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
    if (entry.kind != Kind::OriginalSaving)
        return titleFolder;
    return !originalCanonical.isEmpty() && entry.after == originalCanonical ? originalTitleFolder : QString();
}

bool TitlePendingFiles::isAllowed(const Entry &entry)
{
    if (!pendingIsCleanPath(entry.path) || pendingNamesDatabase(entry.path))
        return false;
    switch (entry.kind) {
    case Kind::NewFolder:
        return pendingIsImportFolder(entry.path)
               && (entry.before.isEmpty() || pendingIsAsideName(entry.before, entry.path));
    case Kind::NewFile:
        return pendingIsUserItemFile(entry.path);
    case Kind::ExerciseFolder:
        return pendingIsExerciseFolder(entry.path);
    case Kind::File:
        // A file of an exercise folder goes only with its folder, and the
        // title's icon only as an outdated copy.
        return pendingIsInProgramFolder(entry.path) && !pendingIsInExerciseFolder(entry.path);
    case Kind::Outdated:
        // An outdated copy is a publisher's file: never one of the user's
        // own items nor one inside an exercise folder.
        return (pendingIsInProgramFolder(entry.path) || entry.path == QLatin1String("index.png"))
               && !pendingIsUserItemPath(entry.path) && !pendingIsInExerciseFolder(entry.path);
    case Kind::Saving:
    case Kind::OriginalSaving:
        // The writer's temporary file of exactly that file.
        if (!SafeFileWriter::isTemporaryName(entry.before, QFileInfo(entry.path).fileName()))
            return false;
        if (entry.kind == Kind::OriginalSaving && !QDir::isAbsolutePath(entry.after))
            return false;
        return pendingIsInProgramFolder(entry.path) || entry.path == QLatin1String("index.png");
    }
    return false;
}

QString TitlePendingFiles::entryKey(const Entry &entry)
{
    return QString::number(int(entry.kind)) + QLatin1Char('\t') + entry.path + QLatin1Char('\t') + entry.before
           + QLatin1Char('\t') + entry.after;
}

QByteArray TitlePendingFiles::entryLine(const Entry &entry)
{
    QByteArray line = QByteArray(pendingKindNames[int(entry.kind)]) + '\t' + pendingEncoded(entry.path);
    if (isSaving(entry.kind)) {
        line += '\t' + pendingEncoded(entry.before) + '\t' + QByteArray::number(entry.owner) + '\t'
                + QByteArray::number(entry.notedNs);
        if (entry.kind == Kind::OriginalSaving)
            line += '\t' + pendingEncoded(entry.after);
        return line;
    }
    line += '\t' + (entry.identity.exists() ? entry.identity.text() : QByteArray("-"));
    if (isNew(entry.kind))
        line += '\t' + QByteArray::number(entry.owner) + '\t' + QByteArray::number(entry.notedNs);
    if (entry.begun)
        line += '\t' + QByteArray(pendingBegunWord);
    if (entry.kind == Kind::NewFolder && !entry.before.isEmpty())
        line += '\t' + pendingEncoded(entry.before);
    if (entry.kind == Kind::NewFolder && entry.listed) {
        line += '\t' + QByteArray(pendingListedWord);
        for (const FolderItem &item : entry.items)
            line += '\n' + QByteArray(pendingItemKind) + '\t' + pendingEncoded(item.path) + '\t'
                    + item.identity.text();
    } else if (entry.kind == Kind::NewFolder && entry.identity.exists()) {
        line += '\t' + QByteArray(pendingFillingWord);
    }
    if (entry.kind == Kind::Outdated)
        line += '\t' + pendingEncoded(entry.before) + '\t' + pendingEncoded(entry.after);
    return line;
}

bool TitlePendingFiles::parseLine(const QByteArray &line, Entry *entry)
{
    const PendingFields fields = pendingSplit(line);
    int kind = -1;
    for (int k = 0; k < pendingKindCount && kind < 0; ++k) {
        if (fields.is(0, pendingKindNames[k]))
            kind = k;
    }
    if (kind < 0)
        return false;
    entry->kind = Kind(kind);
    entry->path = fields.text(1);
    if (isSaving(entry->kind)) {
        if (fields.count != (entry->kind == Kind::OriginalSaving ? 6 : 5))
            return false;
        bool ownerRead = false;
        bool timeRead = false;
        entry->before = fields.text(2);
        entry->owner = QByteArray(fields.at[3], fields.size[3]).toUInt(&ownerRead);
        entry->notedNs = QByteArray(fields.at[4], fields.size[4]).toLongLong(&timeRead);
        if (entry->kind == Kind::OriginalSaving)
            entry->after = fields.text(5);
        return ownerRead && timeRead && entry->notedNs > 0;
    }
    // An insert's copy noted as its write began carries a word more.
    entry->begun = entry->kind == Kind::NewFile && fields.count == 6 && fields.is(5, pendingBegunWord);
    // An import's folder carries the name it is made under first, and a
    // word more once its contents were noted.
    const bool folder = entry->kind == Kind::NewFolder && fields.count >= 6;
    entry->listed = folder && fields.is(fields.count - 1, pendingListedWord);
    entry->filling = folder && fields.is(fields.count - 1, pendingFillingWord);
    const bool state = entry->listed || entry->filling;
    const bool aside = entry->kind == Kind::NewFolder && fields.count - (state ? 1 : 0) == 6;
    if (fields.count
        != (entry->kind == Kind::Outdated || isNew(entry->kind) ? 5 : 3) + (entry->begun || aside ? 1 : 0)
               + (state ? 1 : 0))
        return false;
    if (aside) {
        entry->before = fields.text(5);
        if (entry->before.isEmpty())
            return false;
    }
    entry->identity = FileIdentity::fromText(fields.at[2], fields.size[2]);
    if (entry->kind == Kind::Outdated) {
        entry->before = fields.text(3);
        entry->after = fields.text(4);
    }
    if (isNew(entry->kind)) {
        bool ownerRead = false;
        bool timeRead = false;
        entry->owner = QByteArray(fields.at[3], fields.size[3]).toUInt(&ownerRead);
        entry->notedNs = QByteArray(fields.at[4], fields.size[4]).toLongLong(&timeRead);
        if (!ownerRead || !timeRead || entry->notedNs <= 0)
            return false;
        // Noted before the make, with no identity yet.
        if (!entry->identity.exists())
            return !entry->begun && !state && fields.is(2, "-");
    }
    return isFolderKind(entry->kind) ? entry->identity.isFolder() : entry->identity.isFile();
}

bool TitlePendingFiles::isAllowedItem(const Entry &folder, const QString &path)
{
    return folder.kind == Kind::NewFolder && !path.isEmpty() && pendingIsCleanPath(path)
           && !pendingNamesDatabase(folder.path + QLatin1Char('/') + path);
}

bool TitlePendingFiles::parseItemLine(const QByteArray &line, Entry *folder)
{
    const PendingFields fields = pendingSplit(line);
    if (fields.count != 3 || !fields.is(0, pendingItemKind) || folder->kind != Kind::NewFolder || !folder->listed)
        return false;
    FolderItem item{fields.text(1), FileIdentity::fromText(fields.at[2], fields.size[2])};
    if (!(item.identity.isFile() || item.identity.isFolder()) || !isAllowedItem(*folder, item.path))
        return false;
    folder->items.append(item);
    return true;
}

bool TitlePendingFiles::noteItem(Entry &folder, const QString &path, const FileIdentity &identity)
{
    if (!isAllowedItem(folder, path))
        return false;
    for (FolderItem &item : folder.items) {
        if (item.path == path) {
            item.identity = identity;
            return true;
        }
    }
    if (notesHeld() >= maxEntries)
        return false;
    folder.items.append(FolderItem{path, identity});
    ++itemCount;
    return true;
}

bool TitlePendingFiles::append(const Entry &entry, QSet<QString> *known)
{
    if (!isAllowed(entry))
        return false;
    if (known) {
        const QString key = entryKey(entry);
        if (known->contains(key))
            return true;
        if (notesHeld() >= maxEntries)
            return false;
        known->insert(key);
        entries.append(entry);
        return true;
    }
    for (int i = entries.size() - 1; i >= 0; --i) {
        Entry &other = entries[i];
        if (other.live && other.kind == entry.kind && other.path == entry.path && other.before == entry.before
            && other.after == entry.after) {
            // Noted again: the new note's fate is its own.
            itemCount -= other.items.size();
            other = entry;
            itemCount += other.items.size();
            return true;
        }
    }
    if (notesHeld() >= maxEntries)
        return false;
    entries.append(entry);
    return true;
}

FileIdentity TitlePendingFiles::ownIdentity(const QString &path)
{
    const FileIdentity identity = FileIdentity::of(path);
    return identity.exists() && identity.owner() == ::getuid() ? identity : FileIdentity();
}

bool TitlePendingFiles::stillMade(const Entry &entry, const FileIdentity &now)
{
    // A copy an older run noted as its write began, and never as written:
    // what lies there may be the program's copy or a picture copied over
    // it since, the same file either way. It stays.
    if (entry.begun)
        return false;
    // A name only noted holds nothing: what lies there may have come by
    // any way since (copied there by hand after a run that ended before
    // the program made its own).
    return entry.identity.exists() && now.holds(entry.identity);
}

void TitlePendingFiles::noteNew(Kind kind, const QStringList &paths, bool *all, int *added)
{
    for (const QString &path : paths) {
        Entry entry(kind, relativeInside(path));
        if (kind == Kind::NewFolder)
            entry.before = pendingAsideName(QFileInfo(entry.path).fileName());
        entry.owner = ::getuid();
        entry.notedNs = pendingNowNs();
        if (!append(entry)) {
            *all = false;
            continue;
        }
        ++*added;
    }
}

bool TitlePendingFiles::addNewFolders(const QStringList &paths)
{
    bool all = true;
    int added = 0;
    noteNew(Kind::NewFolder, paths, &all, &added);
    if (added == 0)
        return all;
    return store() && all;
}

bool TitlePendingFiles::addNewFile(const QString &path)
{
    bool all = true;
    int added = 0;
    noteNew(Kind::NewFile, {path}, &all, &added);
    return added > 0 && store() && all;
}

void TitlePendingFiles::madeNewFiles(const QStringList &paths)
{
    bool changed = false;
    for (const QString &path : paths) {
        const QString relative = relativeInside(path);
        if (relative.isEmpty())
            continue;
        for (Entry &entry : entries) {
            // Its writer never came to the end: nothing at its name is the
            // insert's.
            if (entry.live && entry.kind == Kind::NewFile && entry.path == relative && !entry.identity.exists()) {
                entry.live = false;
                changed = true;
            }
        }
    }
    if (changed) {
        compact();
        store();
    }
}

TitlePendingFiles::Entry *TitlePendingFiles::unmadeFolder(const QString &relative)
{
    for (int i = entries.size() - 1; i >= 0; --i) {
        Entry &entry = entries[i];
        if (entry.live && entry.kind == Kind::NewFolder && entry.path == relative && !entry.identity.exists()
            && !entry.before.isEmpty())
            return &entry;
    }
    return nullptr;
}

QString TitlePendingFiles::nameInTitleFolder(const QString &path) const
{
    // Told by the name alone: whatever lies at the name now (a link above
    // all) does not make the note another folder's.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return clean.startsWith(titleFolder) ? clean.mid(titleFolder.size()) : QString();
}

TitlePendingFiles::Entry *TitlePendingFiles::asideFolder(const QString &relative)
{
    for (int i = entries.size() - 1; i >= 0; --i) {
        Entry &entry = entries[i];
        if (entry.live && entry.kind == Kind::NewFolder && entry.path == relative && !entry.asideIn.isEmpty())
            return &entry;
    }
    return nullptr;
}

int TitlePendingFiles::openNewFolderParent(const QString &relative, QString *physical, FolderMaking *made)
{
    // Its parents are made only inside the title's folder and never through
    // a link; the folder is then made and renamed in the parent held open,
    // never through a link put in its place meanwhile. With no link below
    // the title's folder the parent lies where its name says below the
    // folder's own place.
    const QString part = pendingFolderPart(relative);
    const QString base = QFileInfo(titleFolder).canonicalFilePath();
    const int folder = base.isEmpty() ? -1 : openFolderInside(titleFolder, titleFolder + part, made);
    // Told of the folder the parent was made for.
    made->folder = QDir::cleanPath(titleFolder + relative);
    if (base.isEmpty()) {
        made->refusal = FolderMaking::Refusal::Failed;
        made->error = ENOENT;
        made->at = QDir::cleanPath(titleFolder);
    }
    if (folder < 0) {
        qWarning().noquote() << "The folder" << made->folder
                             << "cannot be made inside the title's folder: refused at" << made->at;
        return -1;
    }
    *physical = QDir::cleanPath(base + QLatin1Char('/') + part);
    return folder;
}

bool TitlePendingFiles::makeNewFolder(const QString &path, FolderMaking *made)
{
    FolderMaking own;
    FolderMaking *result = made ? made : &own;
    *result = FolderMaking();
    result->folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString relative = nameInTitleFolder(path);
    if (Entry *aside = relative.isEmpty() ? nullptr : asideFolder(relative)) {
        if (nameAside(aside))
            return true;
        result->refusal = FolderMaking::Refusal::Failed;
        result->at = result->folder;
        return false;
    }
    Entry *entry = relative.isEmpty() ? nullptr : unmadeFolder(relative);
    if (!entry) {
        // Not noted: inside the folder of the title it lies in, by its name.
        const QString clean = result->folder;
        const QString within = !relative.isEmpty() ? titleFolder
                               : !originalTitleFolder.isEmpty() && clean.startsWith(originalTitleFolder)
                                   ? originalTitleFolder
                                   : QString();
        *result = makeFolderInside(within, clean);
        return result->ok();
    }
    // The name it is made under reaches the disk before the folder.
    if (heldChange)
        storeNow();
    QString physical;
    const int folder = openNewFolderParent(relative, &physical, result);
    if (folder < 0)
        return false;
    bool named = makeAside(folder, physical + QLatin1Char('/'), entry);
    if (named) {
        storeNow();
        named = takeName(folder, entry);
    }
    ::close(folder);
    if (named) {
        result->made.append(result->folder);
    } else {
        result->refusal = FolderMaking::Refusal::Failed;
        result->at = result->folder;
    }
    return named;
}

bool TitlePendingFiles::makeNewFoldersAside(const QStringList &paths)
{
    // The names they are made under reach the disk before the folders.
    if (heldChange)
        storeNow();
    bool made = false;
    for (const QString &path : paths) {
        const QString relative = nameInTitleFolder(path);
        Entry *entry = relative.isEmpty() ? nullptr : unmadeFolder(relative);
        QString physical;
        FolderMaking parent;
        const int folder = entry ? openNewFolderParent(relative, &physical, &parent) : -1;
        if (folder < 0)
            continue;
        struct stat held;
        if (::fstat(folder, &held) == 0 && makeAside(folder, physical + QLatin1Char('/'), entry)) {
            entry->asideIn = physical + QLatin1Char('/');
            entry->asideDevice = quint64(held.st_dev);
            entry->asideInode = quint64(held.st_ino);
            made = true;
        }
        ::close(folder);
    }
    return !made || storeNow();
}

bool TitlePendingFiles::nameAside(Entry *entry)
{
    const QString in = entry->asideIn;
    entry->asideIn.clear();
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    const int folder = ::open(QFile::encodeName(in).constData(), flags);
    struct stat now;
    // Another folder at that path now: the made one stays beside its name
    // there, noted, and goes with the note's outcome.
    if (folder < 0 || ::fstat(folder, &now) != 0 || quint64(now.st_dev) != entry->asideDevice
        || quint64(now.st_ino) != entry->asideInode) {
        qWarning().noquote() << "The folder" << titleFolder + entry->path
                             << "cannot take its name: the folder it was made in was replaced";
        if (folder >= 0)
            ::close(folder);
        return false;
    }
    const bool named = takeName(folder, entry);
    ::close(folder);
    return named;
}

bool TitlePendingFiles::makeAside(int folder, const QString &physical, Entry *entry)
{
    const QByteArray aside = QFile::encodeName(entry->before);
    if (::mkdirat(folder, aside.constData(), 0777) != 0) {
        qWarning().noquote() << "The folder" << titleFolder + entry->path
                             << "cannot be made:" << qt_error_string(errno);
        return false;
    }
    // From here on the note holds to this folder, whatever name it has.
    entry->identity = ownIdentity(physical + entry->before);
    if (!entry->identity.isFolder()) {
        ::unlinkat(folder, aside.constData(), AT_REMOVEDIR);
        entry->identity = FileIdentity();
        qWarning().noquote() << "The folder" << titleFolder + entry->path
                             << "was not made as this user's folder:" << qt_error_string(EPERM);
        return false;
    }
    return true;
}

bool TitlePendingFiles::takeName(int folder, Entry *entry)
{
    const QByteArray aside = QFile::encodeName(entry->before);
    if (pendingRenameNoReplace(folder, aside, QFile::encodeName(QFileInfo(entry->path).fileName())))
        return true;
    const int error = errno;
    qWarning().noquote() << "The folder" << titleFolder + entry->path << "cannot take its name:"
                         << qt_error_string(error);
    // Something came to the name meanwhile: it stays, and nothing of the
    // program's is left beside it. The entry goes from the list here.
    ::unlinkat(folder, aside.constData(), AT_REMOVEDIR);
    entry->live = false;
    compact();
    store();
    return false;
}

void TitlePendingFiles::writingFile(const QString &path, const FileIdentity &written)
{
    const QString relative = relativeInside(path);
    if (relative.isEmpty() || !written.isFile() || written.owner() != ::getuid())
        return;
    bool changed = false;
    for (Entry &entry : entries) {
        if (!entry.live || entry.earlier)
            continue;
        if (entry.kind == Kind::NewFile && entry.path == relative && !entry.identity.exists()) {
            entry.identity = written;
            changed = true;
        } else if (entry.kind == Kind::NewFolder && entry.listed
                   && relative.startsWith(entry.path + QLatin1Char('/'))) {
            changed = noteItem(entry, relative.mid(entry.path.size() + 1), written) || changed;
        }
    }
    if (changed)
        store();
}

void TitlePendingFiles::discardNewFiles(const QStringList &paths)
{
    bool changed = false;
    for (const QString &path : paths) {
        const QString relative = relativeInside(path);
        if (relative.isEmpty())
            continue;
        for (Entry &entry : entries) {
            if (!entry.live || entry.kind != Kind::NewFile || entry.path != relative)
                continue;
            // Only what this insert made, at the path it resolves to.
            if (resolvedRelative(titleFolder, entry.path) == entry.path
                && stillMade(entry, FileIdentity::of(titleFolder + entry.path)))
                removeFile(titleFolder + entry.path);
            entry.live = false;
            changed = true;
        }
    }
    if (changed) {
        compact();
        store();
    }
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
        for (Entry &entry : entries) {
            if (entry.live && entry.kind == kind && entry.path == relative) {
                // Made beside its name and never named: it goes with its
                // note while it is empty.
                if (!entry.asideIn.isEmpty())
                    removeAside(entry, titleFolder);
                entry.live = false;
                changed = true;
            }
        }
    }
    if (changed) {
        compact();
        store();
    }
}

bool TitlePendingFiles::addUpgrade(const QString &listsFolder, const QStringList &files,
                                   const QStringList &exerciseFolders, const QStringList &outdated,
                                   const QString &versionBefore, const QString &versionAfter)
{
    if (!isSameFolder(listsFolder, titleFolder))
        return false;
    // A path of another form, outside the folders the program writes, or
    // not this user's file as it is now, is not noted: that file stays. An
    // upgrade of a large title hands tens of thousands of paths: each is
    // looked up once.
    QSet<QString> known;
    for (const Entry &entry : qAsConst(entries)) {
        if (entry.live)
            known.insert(entryKey(entry));
    }
    const auto note = [&](Kind kind, const QString &path, const QString &before, const QString &after) {
        Entry entry{kind, path, before, after};
        if (!isAllowed(entry))
            return;
        entry.identity = ownIdentity(titleFolder + path);
        if (isFolderKind(kind) ? entry.identity.isFolder() : entry.identity.isFile())
            append(entry, &known);
    };
    for (const QString &path : files)
        note(Kind::File, path, QString(), QString());
    for (const QString &path : exerciseFolders)
        note(Kind::ExerciseFolder, path, QString(), QString());
    for (const QString &path : outdated)
        note(Kind::Outdated, path, versionBefore, versionAfter);
    return store();
}

bool TitlePendingFiles::addSaving(const QString &path, const QString &temporaryPath)
{
    Kind kind = Kind::Saving;
    QString relative = relativeInside(path);
    if (relative.isEmpty()) {
        kind = Kind::OriginalSaving;
        relative = relativeInside(originalTitleFolder, path);
    }
    if (relative.isEmpty() || QFileInfo(temporaryPath).absolutePath() != QFileInfo(path).absolutePath())
        return false;
    Entry entry{kind, relative, QFileInfo(temporaryPath).fileName(),
                kind == Kind::OriginalSaving ? originalCanonical : QString()};
    entry.owner = ::getuid();
    entry.notedNs = pendingNowNs();
    if (!append(entry))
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
        Entry &entry = entries[i];
        const bool same = (entry.kind == Kind::Saving && !relative.isEmpty() && entry.path == relative)
                          || (entry.kind == Kind::OriginalSaving && !original.isEmpty() && entry.path == original);
        if (entry.live && same && entry.before == temporary) {
            entry.live = false;
            compact();
            store();
            return;
        }
    }
}

void TitlePendingFiles::compact()
{
    // Entries keep their places while a settle walks them.
    if (settling)
        return;
    for (int i = entries.size() - 1; i >= 0; --i) {
        if (!entries.at(i).live)
            entries.removeAt(i);
    }
    countItems();
}

void TitlePendingFiles::countItems()
{
    itemCount = 0;
    for (const Entry &entry : qAsConst(entries))
        itemCount += entry.items.size();
}

void TitlePendingFiles::holdWrites()
{
    ++holds;
}

bool TitlePendingFiles::writeHeld()
{
    if (holds > 0 && --holds > 0)
        return true;
    if (!heldChange)
        return true;
    heldChange = false;
    return store();
}

bool TitlePendingFiles::storeNow()
{
    const int held = holds;
    holds = 0;
    heldChange = false;
    const bool stored = store();
    holds = held;
    return stored;
}

bool TitlePendingFiles::store()
{
    if (holds > 0) {
        heldChange = true;
        return true;
    }
    QByteArray lines;
    for (const Entry &entry : qAsConst(entries)) {
        if (entry.live)
            lines += entryLine(entry) + '\n';
    }
    return record.write(lines);
}

void TitlePendingFiles::setAsideOldList() const
{
    const QString path = oldListPath(titleFile);
    if (!isPathTaken(path))
        return;
    const QString aside = pendingSetAsidePath(path);
    // The name moves, a link as a link: nothing of it is read or removed.
    const bool moved = std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0;
    qWarning().noquote() << "The list" << path
                         << "beside the title is never read: the program keeps its own records in the user's"
                            " folder, and removes nothing it names;"
                         << (moved ? QStringLiteral("set aside as %1").arg(aside)
                                   : QStringLiteral("it could not be set aside"));
}

bool TitlePendingFiles::load()
{
    // The open waits for this and the settle after it together.
    openClock.start();
    setAsideOldList();
    if (QCoreApplication *application = QCoreApplication::instance())
        QTimer::singleShot(pendingSweepDelayMs, application, [] { TitlePendingRecord::sweep(pendingSweepCount); });
    const QList<QByteArray> lines = record.read(&recordWrittenNs);
    if (lines.isEmpty())
        return false;
    const auto drop = [this](const QString &why) {
        qWarning().noquote() << "The program's record" << record.path() << why
                             << "and is dropped unread; nothing it names is removed";
        record.write(QByteArray());
        return false;
    };
    if (lines.size() > maxEntries)
        return drop(QStringLiteral("holds more than %1 entries").arg(maxEntries));
    QList<Entry> read;
    read.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(QByteArray(pendingItemKind) + '\t')) {
            if (read.isEmpty() || !parseItemLine(lines.at(i), &read.last()))
                return drop(QStringLiteral("holds an entry the program never writes (line %1)").arg(i + 3));
            continue;
        }
        Entry entry{Kind::File, QString(), QString(), QString()};
        if (!parseLine(lines.at(i), &entry) || !isAllowed(entry))
            return drop(QStringLiteral("holds an entry the program never writes (line %1)").arg(i + 3));
        entry.earlier = true;
        read.append(entry);
    }
    entries = read;
    countItems();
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

TitlePendingFiles::Fate TitlePendingFiles::fate(const Entry &entry, Outcome outcome, const QString &version) const
{
    switch (entry.kind) {
    case Kind::NewFolder:
        // A note by the name alone, as older runs wrote them: nothing at
        // that name is known to be the program's.
        return entry.identity.exists() || !entry.before.isEmpty() ? Fate::Goes : Fate::Stays;
    case Kind::NewFile:
        // A name noted by a run that ended before its copy's write began:
        // whatever lies there now is not known to be the program's.
        return entry.identity.exists() ? Fate::Goes : Fate::Stays;
    case Kind::File:
    case Kind::ExerciseFolder:
        // Files the upgrade dropped were named by the rows rolled back to.
        return outcome == Outcome::RolledBack ? Fate::Stays : Fate::Goes;
    case Kind::Outdated:
        // A copy that a row still shows stays until the update's own copy
        // has arrived and replaced it (the names decide that).
        if (outcome == Outcome::Reopened)
            return version == entry.after && entry.after != entry.before ? Fate::Goes : Fate::Stays;
        return outcome == Outcome::Saved ? Fate::Goes : Fate::Stays;
    case Kind::Saving:
    case Kind::OriginalSaving:
        // The file itself is whole (its old version or its new one); only a
        // temporary file of a run that ended inside the write goes, and one
        // in the original folder only when this open knows that folder.
        if (outcome != Outcome::Reopened || !entry.earlier)
            return Fate::Waits;
        return baseFolder(entry).isEmpty() ? Fate::Waits : Fate::Goes;
    }
    return Fate::Stays;
}

void TitlePendingFiles::settle(Outcome outcome, QSqlDatabase *db)
{
    const qint64 waited = outcome == Outcome::Reopened && openClock.isValid() ? openClock.elapsed() : 0;
    openClock.invalidate();
    const QDeadlineTimer deadline(qMax<qint64>(0, settleWaitMs - waited));
    // What a settle before this one has not reached keeps its marks.
    if (settling)
        finishSettling();
    const QString version = outcome == Outcome::Reopened ? storedVersion(db) : QString();
    bool anyGoes = false;
    bool changed = false;
    bool original = false;
    for (Entry &entry : entries) {
        if (!entry.live)
            continue;
        if (!entry.decided) {
            const Fate decided = fate(entry, outcome, version);
            if (decided == Fate::Stays) {
                entry.live = false;
                changed = true;
                continue;
            }
            entry.decided = decided == Fate::Goes;
        }
        anyGoes = anyGoes || entry.decided;
        original = original || (entry.decided && entry.kind == Kind::OriginalSaving);
    }
    if (!anyGoes) {
        if (changed) {
            compact();
            store();
        }
        return;
    }
    const QSqlDatabase connection = db ? *db : QSqlDatabase::database();
    settling = std::make_unique<Settling>();
    settling->connection = connection.connectionName();
    settling->names = std::make_unique<TitleFolderNames>(titleFolder, settling->connection, titleFile);
    if (original && !originalTitleFolder.isEmpty())
        settling->originalNames = std::make_unique<TitleFolderNames>(originalTitleFolder, QString(), QString());
    // The title's own rows are read whole now, before anything of this run
    // writes them: a read left to a later slice would see the rows of an
    // edit or an update under way (an open transaction drops the rows that
    // still name the old files) and take those files for unused. Only the
    // other databases of the folder wait for the slices.
    if (!settling->connection.isEmpty())
        settling->names->readNext(QDeadlineTimer(QDeadlineTimer::Forever));
    QSqlQuery kept(connection);
    settling->stamp = DatabaseStamp::of(connection, kept);
    settling->end = entries.size();
    runSettling(deadline, false);
}

void TitlePendingFiles::runSettling(const QDeadlineTimer &deadline, bool inSlice)
{
    if (!settling)
        return;
    Settling &work = *settling;
    {
        const QSqlDatabase connection = QSqlDatabase::database(work.connection, false);
        if (!connection.isOpen()) {
            finishSettling();
            return;
        }
        // The title's rows changed since they were read: they are read
        // again, and a file goes only when neither state names it.
        QSqlQuery kept(connection);
        const DatabaseStamp now = DatabaseStamp::of(connection, kept);
        if (!now.sameAs(work.stamp)) {
            work.names->readOpenTitleAgain();
            work.stamp = now;
        }
    }
    // A read of a database is one piece of work: in a slice of the event
    // loop it may take its whole time (maxReadMs), while the caller waits
    // it is given up at the deadline and read again in a slice.
    const QDeadlineTimer readUntil = inSlice ? QDeadlineTimer(QDeadlineTimer::Forever) : deadline;
    while (!deadline.hasExpired()) {
        if (!work.names->isDone()) {
            work.names->readNext(readUntil);
            continue;
        }
        if (work.originalNames && !work.originalNames->isDone()) {
            work.originalNames->readNext(readUntil);
            continue;
        }
        if (!work.names->isComplete()) {
            qWarning().noquote() << "What the program made in" << titleFolder
                                 << "waits: a database there cannot be read," << work.names->failure();
            finishSettling();
            return;
        }
        if (work.next >= work.end) {
            finishSettling();
            return;
        }
        Entry &entry = entries[work.next++];
        if (!entry.live || !entry.decided)
            continue;
        if (entry.kind != Kind::OriginalSaving) {
            settleEntry(entry, *work.names);
        } else if (work.originalNames && work.originalNames->isComplete()) {
            settleEntry(entry, *work.originalNames);
        }
    }
    sliceTimer.start(0);
}

void TitlePendingFiles::finishSettling()
{
    sliceTimer.stop();
    settling.reset();
    compact();
    store();
}

void TitlePendingFiles::settleEntry(Entry &entry, const TitleFolderNames &names) const
{
    // Decided now, whatever becomes of its file.
    entry.live = false;
    const QString base = baseFolder(entry);
    if (base.isEmpty())
        return;
    if (isSaving(entry.kind)) {
        // Only the writer's own temporary file beside the file goes, as the
        // plain file that user made after the note.
        const QString temporary = pendingFolderPart(entry.path) + entry.before;
        if (names.namesFile(temporary) || resolvedRelative(base, temporary) != temporary)
            return;
        const FileIdentity now = FileIdentity::of(base + temporary);
        if (now.isFile() && now.owner() == entry.owner && now.madeNs() >= entry.notedNs - timeSlackNs)
            removeFile(base + temporary);
        return;
    }
    if (entry.kind == Kind::NewFolder && !entry.before.isEmpty())
        removeAside(entry, base);
    if (isFolderKind(entry.kind) ? names.usesFolder(entry.path) : names.namesFile(entry.path))
        return;
    // Decided on the path that would go: its folder part resolved as the
    // system resolves it. An entry reached through a link names a file the
    // program never made there.
    if (resolvedRelative(base, entry.path) != entry.path)
        return;
    const QString path = base + entry.path;
    const FileIdentity now = FileIdentity::of(path);
    if (!stillMade(entry, now))
        return;
    if (now.isFolder() && entry.kind == Kind::NewFolder)
        removeNewFolder(entry, path);
    else if (now.isFolder())
        removeDirRecursive(path);
    else if (now.isFile())
        removeFile(path);
}

void TitlePendingFiles::removeAside(const Entry &entry, const QString &base)
{
    // A run that ended before the folder took its name: no row names a
    // folder of that name, and it is empty (nothing is ever written into it
    // there), so it goes only while it is.
    const QString aside = pendingFolderPart(entry.path) + entry.before;
    if (resolvedRelative(base, aside) != aside)
        return;
    const FileIdentity now = FileIdentity::of(base + aside);
    if (!now.isFolder())
        return;
    const bool made = entry.identity.exists()
                          ? now.sameObject(entry.identity)
                          : now.owner() == entry.owner && now.madeNs() >= entry.notedNs - timeSlackNs;
    if (made)
        ::rmdir(QFile::encodeName(base + aside).constData());
}

QString TitlePendingFiles::storedVersion(QSqlDatabase *db)
{
    QSqlQuery query(db ? *db : QSqlDatabase::database());
    if (!query.exec(QStringLiteral("select updated_on from documents where id = 1;")) || !query.next())
        return QString();
    return query.value(0).toString();
}

} // namespace vq
