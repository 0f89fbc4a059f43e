// What an import put into the folders it made: noted once it is done with
// them, and removed with the folder only while each is still as it was made.

#include "titledb/TitlePendingFiles.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vq {

namespace {

// Folders are opened where they are, never through a link at their name.
constexpr int contentsFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Deeper than any page an import copies: what lies below is not looked at
// (and stays, with the folders that hold it).
constexpr int contentsMostDepth = 32;

using ContentsFound = QList<std::pair<QString, FileIdentity>>;

// The names in the open folder, "." and ".." left out.
QList<QByteArray> contentsNames(int folder)
{
    QList<QByteArray> names;
    const int copy = ::dup(folder);
    DIR *listing = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!listing) {
        if (copy >= 0)
            ::close(copy);
        return names;
    }
    // The copy shares its place in the listing with the folder's own
    // descriptor: from the start each time.
    ::rewinddir(listing);
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(listing);
    return names;
}

// True when what lies in a folder of the import was made there by this
// user since from.
bool contentsMadeSince(const FileIdentity &now, qint64 from)
{
    return (now.isFile() || now.isFolder()) && now.owner() == ::getuid() && now.madeNs() >= from;
}

// Appends what the open folder holds, a folder before what it holds, with
// paths after prefix: this user's files and folders made since from. False
// when more than budget are found or the tree is deeper than any import
// makes it.
bool contentsWalk(int folder, const QString &prefix, qint64 from, int budget, int depth, ContentsFound *found)
{
    for (const QByteArray &name : contentsNames(folder)) {
        const FileIdentity now = FileIdentity::at(folder, name.constData());
        if (!contentsMadeSince(now, from))
            continue;
        if (found->size() >= budget)
            return false;
        const QString path = prefix + QFile::decodeName(name);
        found->append({path, now});
        if (!now.isFolder())
            continue;
        if (depth >= contentsMostDepth)
            return false;
        const int inner = ::openat(folder, name.constData(), contentsFolderFlags);
        if (inner < 0)
            return false;
        const bool whole = FileIdentity::ofOpen(inner).sameObject(now)
                           && contentsWalk(inner, path + QLatin1Char('/'), from, budget, depth + 1, found);
        ::close(inner);
        if (!whole)
            return false;
    }
    return true;
}

// Removes the file or folder at path below the open folder while it is
// what was made there: a file with its size and time, a folder only when
// it is empty. Each folder on the way is reached without a link.
void contentsRemoveItem(int folder, const QString &path, const FileIdentity &made)
{
    const QList<QByteArray> parts = QFile::encodeName(path).split('/');
    int at = folder;
    for (int i = 0; i + 1 < parts.size() && at >= 0; ++i) {
        const int inner = ::openat(at, parts.at(i).constData(), contentsFolderFlags);
        if (at != folder)
            ::close(at);
        at = inner;
    }
    if (at < 0)
        return;
    const QByteArray &name = parts.last();
    const FileIdentity now = FileIdentity::at(at, name.constData());
    if (made.isFile() && now.holds(made))
        ::unlinkat(at, name.constData(), 0);
    else if (made.isFolder() && now.sameObject(made))
        ::unlinkat(at, name.constData(), AT_REMOVEDIR);
    if (at != folder)
        ::close(at);
}

// Removes from the open folder what this user made there since from and
// that has not changed after until: files, and folders once they are
// empty then.
void contentsRemoveMade(int folder, qint64 from, qint64 until, int depth)
{
    for (const QByteArray &name : contentsNames(folder)) {
        const FileIdentity now = FileIdentity::at(folder, name.constData());
        if (!contentsMadeSince(now, from) || now.madeNs() > until)
            continue;
        if (now.isFile()) {
            if (now.modifiedNs() <= until)
                ::unlinkat(folder, name.constData(), 0);
            continue;
        }
        if (depth >= contentsMostDepth)
            continue;
        const int inner = ::openat(folder, name.constData(), contentsFolderFlags);
        if (inner < 0)
            continue;
        const bool same = FileIdentity::ofOpen(inner).sameObject(now);
        if (same)
            contentsRemoveMade(inner, from, until, depth + 1);
        ::close(inner);
        if (same && FileIdentity::at(folder, name.constData()).sameObject(now))
            ::unlinkat(folder, name.constData(), AT_REMOVEDIR);
    }
}

} // namespace

void TitlePendingFiles::madeFolderContents()
{
    bool changed = false;
    for (Entry &entry : entries) {
        // Only this run's folders, made and named.
        if (!entry.live || entry.earlier || entry.kind != Kind::NewFolder || entry.listed
            || !entry.identity.isFolder() || !entry.asideIn.isEmpty())
            continue;
        if (listFolder(entry, maxEntries - notesHeld())) {
            entry.listed = true;
            itemCount += entry.items.size();
            changed = true;
        }
    }
    if (changed)
        store();
}

bool TitlePendingFiles::listFolder(Entry &entry, int budget) const
{
    entry.items.clear();
    if (budget <= 0 || resolvedRelative(titleFolder, entry.path) != entry.path)
        return false;
    const int folder = ::open(QFile::encodeName(titleFolder + entry.path).constData(), contentsFolderFlags);
    if (folder < 0)
        return false;
    ContentsFound found;
    const bool whole = FileIdentity::ofOpen(folder).sameObject(entry.identity)
                       && contentsWalk(folder, QString(), entry.notedNs - timeSlackNs, budget, 0, &found);
    ::close(folder);
    if (!whole)
        return false;
    // A name the program would never write stays, and the folder with it.
    for (const auto &made : qAsConst(found)) {
        if (isAllowedItem(entry, made.first))
            entry.items.append(FolderItem{made.first, made.second});
    }
    return true;
}

void TitlePendingFiles::removeNewFolder(const Entry &entry, const QString &path) const
{
    const QByteArray name = QFile::encodeName(path);
    const int folder = ::open(name.constData(), contentsFolderFlags);
    if (folder < 0)
        return;
    if (FileIdentity::ofOpen(folder).sameObject(entry.identity)) {
        if (entry.listed) {
            // What a folder holds is listed after it: the deepest first.
            for (int i = entry.items.size() - 1; i >= 0; --i)
                contentsRemoveItem(folder, entry.items.at(i).path, entry.items.at(i).identity);
        } else {
            // Its import never came to the end: all this user made there
            // since the note was its doing. A note of an older version
            // tells nothing of what its folder held: what the record, as
            // last written, can vouch for (and nothing when it cannot
            // tell when that was). Anything changed after was not that
            // run's doing.
            const bool older = entry.earlier && !entry.filling;
            const qint64 until = older ? recordWrittenNs : std::numeric_limits<qint64>::max();
            contentsRemoveMade(folder, entry.notedNs - timeSlackNs, until, 0);
        }
    }
    ::close(folder);
    // The folder itself only once nothing else is left in it.
    if (FileIdentity::of(path).sameObject(entry.identity))
        ::rmdir(name.constData());
}

} // namespace vq
