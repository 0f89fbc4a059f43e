// The shared-note cache of the open title and its notes.
#include "titledb/NoteCache.h"

#include "titledb/TitleContext.h"
#include "net/GenericRequest.h"
#include "titledb/VarnelFile.h"
#include "users/UserRegistry.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/ProtectedBytes.h"
#include "util/QuotedList.h"
#include "util/SafeFileWriter.h"
#include "util/TitleLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace vq {

namespace {

const char noteCacheQuote = '"';

// value is written even when the text is no number, so callers must go by the result.
bool noteCacheInt(const QByteArray &text, qint32 &value)
{
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

// Sorted and without duplicates, two id lists compare equal when they hold the same ids: 7,3,7
// becomes 3,7.
QList<qint32> noteCacheSortedIds(const QList<qint32> &ids)
{
    QList<qint32> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

} // namespace

// --- CachedNote

bool CachedNote::parse()
{
    // Undoes setFromNote in reverse order on a copy, so entryText keeps the stored bytes that save
    // writes back.
    QByteArray plain = entryText;
    if (!scrambleBytes(plain, false) || !unprotectBytes(plain))
        return false;
    const int quote = plain.indexOf(noteCacheQuote);
    if (quote <= 0)
        return false;
    const QList<QByteArray> numbers = plain.left(quote).split(',');
    // Text such as 12,3,4,100,200 before the first quote gives id 12, user 3, page 4 and position
    // 100,200. Fields are filled while they are checked, so a failed parse can leave the note half
    // set, and load deletes it.
    if (numbers.size() < 5 || !noteCacheInt(numbers.at(0), id) || !noteCacheInt(numbers.at(1), userId)
        || !noteCacheInt(numbers.at(2), pageId) || !noteCacheInt(numbers.at(3), posX)
        || !noteCacheInt(numbers.at(4), posY))
        return false;
    const QList<QByteArray> texts = splitQuotedBytes(plain.mid(quote), noteCacheQuote);
    if (texts.size() < 9)
        return false;
    // The order must match the list in setFromNote, or stored texts land in the wrong fields.
    QString *const fields[] = {&userName, &login2, &type, &src, &prevImg, &styles, &name, &created, &modified};
    for (int i = 0; i < 9; ++i)
        *fields[i] = QString::fromUtf8(texts.at(i));
    return true;
}

// Copies the note and rebuilds entryText from the same values. save writes only entryText, so a
// field changed without this would be lost on the next load.
void CachedNote::setFromNote(const NoteRec &note)
{
    id = note.id;
    userId = note.userId;
    userName = note.userName;
    login2 = note.login2;
    pageId = note.pageId;
    type = note.type;
    src = note.src;
    prevImg = note.prevImg;
    styles = note.styles;
    name = note.name;
    posX = note.posX;
    posY = note.posY;
    created = note.created;
    modified = note.modified;
    QByteArray plain = QByteArray::number(id) + ',' + QByteArray::number(userId) + ','
                       + QByteArray::number(pageId) + ',' + QByteArray::number(posX) + ','
                       + QByteArray::number(posY);
    QList<QByteArray> texts;
    for (const QString *text : {&userName, &login2, &type, &src, &prevImg, &styles, &name, &created, &modified})
        texts.append(text->toUtf8());
    plain += joinQuotedBytes(texts, noteCacheQuote);
    protectBytes(plain);
    scrambleBytes(plain, true);
    entryText = plain;
}

// Returns whether anything differed; an equal note is not encoded again, and update uses the
// result to tell a real change from a repeat.
bool CachedNote::updateFrom(const NoteRec &note)
{
    const bool same = id == note.id && userId == note.userId && userName == note.userName
                      && login2 == note.login2 && pageId == note.pageId && type == note.type && src == note.src
                      && prevImg == note.prevImg && styles == note.styles && name == note.name
                      && posX == note.posX && posY == note.posY && created == note.created
                      && modified == note.modified;
    if (same)
        return false;
    setFromNote(note);
    return true;
}

// --- NoteCache

NoteCache::~NoteCache()
{
    clear();
}

QString NoteCache::filePath()
{
    const QString relative = titlecontext::docRelativePath();
    // An empty path makes load and save do nothing. For maths/Unit1.VQ the cache is
    // maths/Unit1.VQ_cache, as the ending is tested in lower case but kept as written.
    if (relative.isEmpty() || !relative.toLower().endsWith(QLatin1String(".vq")))
        return QString();
    // The cache stays under the home documents folder whatever the path says.
    const QString path = resolveInside(titlecontext::homeDocumentsDir(), relative + QStringLiteral("_cache"));
    return path.isEmpty() ? QString() : path;
}

void NoteCache::clear()
{
    // The cache owns its notes, so pointers handed out by notesOfPage or notesOfViewer are dead
    // after this.
    qDeleteAll(notes);
    notes.clear();
    viewerIndex.clear();
    otherEntries.clear();
}

void NoteCache::load()
{
    // Cleared before any early return, so a title without a readable cache does not show the notes
    // of the one before.
    clear();
    const QString path = filePath();
    if (path.isEmpty())
        return;
    QFile file(path);
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly) || !readLimitedFile(file, maxTitleTextBytes, &bytes))
        return;
    const QList<QByteArray> entries = splitQuotedBytes(bytes, noteCacheQuote);
    for (const QByteArray &entry : entries) {
        if (entry.startsWith("0:")) {
            auto *note = new CachedNote;
            note->entryText = entry.mid(2);
            // The first entry of an id wins.
            if (note->parse() && !notes.contains(note->id))
                notes.insert(note->id, note);
            else
                delete note;
        } else if (entry.startsWith("1:")) {
            // The entry 1:7:12,15 lists notes 12 and 15 for viewer 7. An id is not checked against
            // notes here, so the readers skip ids without a note.
            const int colon = entry.indexOf(':', 2);
            qint32 viewer = 0;
            if (colon <= 2 || !noteCacheInt(entry.mid(2, colon - 2), viewer))
                continue;
            const QList<QByteArray> ids = entry.mid(colon + 1).split(',');
            for (const QByteArray &text : ids) {
                qint32 id = 0;
                if (noteCacheInt(text, id))
                    viewerIndex.insert(viewer, id);
            }
        } else {
            // Entries of another kind are kept as they are, and save writes them back.
            otherEntries.append(entry);
        }
    }
}

void NoteCache::save()
{
    const QString path = filePath();
    if (path.isEmpty() || !makePath(QFileInfo(path).absolutePath()))
        return;
    QList<QByteArray> entries = otherEntries;
    for (const CachedNote *note : qAsConst(notes))
        entries.append("0:" + note->entryText);
    // uniqueKeys gives each viewer one entry however many ids it has; a viewer without ids gets
    // none.
    const QList<qint32> viewers = viewerIndex.uniqueKeys();
    for (const qint32 viewer : viewers) {
        QList<QByteArray> ids;
        const QList<qint32> listed = viewerIndex.values(viewer);
        for (const qint32 id : listed)
            ids.append(QByteArray::number(id));
        entries.append("1:" + QByteArray::number(viewer) + ':' + ids.join(','));
    }
    // Written whole or not at all: a failed write keeps the old cache.
    writeFileInside(titlecontext::homeDocumentsDir(), path, joinQuotedBytes(entries, noteCacheQuote));
}

QList<CachedNote *> NoteCache::notesOfPage(int viewer, int pageId) const
{
    QList<CachedNote *> found;
    const QList<qint32> ids = viewerIndex.values(viewer);
    for (const qint32 id : ids) {
        CachedNote *note = notes.value(id, nullptr);
        if (note && note->pageId == pageId)
            found.append(note);
    }
    return found;
}

QList<CachedNote *> NoteCache::notesOfViewer(int viewer) const
{
    QList<CachedNote *> found;
    const QList<qint32> ids = viewerIndex.values(viewer);
    for (const qint32 id : ids) {
        if (CachedNote *note = notes.value(id, nullptr))
            found.append(note);
    }
    return found;
}

QStringList NoteCache::authorNames(int viewer) const
{
    QSet<QString> names;
    const QList<qint32> ids = viewerIndex.values(viewer);
    for (const qint32 id : ids) {
        const CachedNote *note = notes.value(id, nullptr);
        if (note && !note->userName.isEmpty())
            names.insert(note->userName);
    }
    // Sorted, so that update can compare the lists from before and after.
    QStringList sorted = names.values();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

void NoteCache::dropNote(qint32 id)
{
    delete notes.take(id);
    // The index is keyed by viewer, so the whole of it is walked to take the id from each viewer's
    // list.
    for (auto it = viewerIndex.begin(); it != viewerIndex.end();) {
        if (it.value() == id)
            it = viewerIndex.erase(it);
        else
            ++it;
    }
}

// True only when the active page's notes or the viewer's list of author names changed; a change on
// another page is saved but returns false. A list is taken whole or refused before any note is
// touched.
bool NoteCache::update(int viewer, const QString &titlePath, const QList<NoteRec> &incoming, int activePageId)
{
    QHash<QString, QString> names;
    for (const NoteRec &note : incoming) {
        if (!note.userName.isEmpty() && !note.login2.isEmpty())
            names.insert(note.userName, note.login2);
    }
    // Names are merged before the title checks, so a refused list still supplies them.
    mergeDisplayNames(names);

    // A list of another title, or one that arrives after the title closed.
    const QString title = titlePath.toLower();
    if (!openTitle || !openTitle->hasConnection() || titlecontext::docRelativePath().toLower() != title)
        return false;
    for (const NoteRec &note : incoming) {
        if (note.resource.toLower() != title)
            return false;
    }

    // Taken before notes and index change, for the comparisons below.
    const QStringList oldNames = authorNames(viewer);
    const QList<qint32> oldIds = noteCacheSortedIds(viewerIndex.values(viewer));
    QList<qint32> newIds;
    for (const NoteRec &note : incoming)
        newIds.append(note.id);
    newIds = noteCacheSortedIds(newIds);
    bool activeChanged = false;
    bool otherChanged = false;

    for (const NoteRec &note : incoming) {
        if (CachedNote *stored = notes.value(note.id, nullptr)) {
            // Read before updateFrom overwrites it, so a note moved off the active page counts as
            // a change there.
            const int oldPage = stored->pageId;
            if (stored->updateFrom(note)) {
                if (oldPage == activePageId || note.pageId == activePageId)
                    activeChanged = true;
                else
                    otherChanged = true;
            }
            continue;
        }
        auto *added = new CachedNote;
        added->setFromNote(note);
        notes.insert(added->id, added);
        if (added->pageId == activePageId)
            activeChanged = true;
        else
            otherChanged = true;
    }

    const auto onActivePage = [&](qint32 id) {
        const CachedNote *note = notes.value(id, nullptr);
        return note && note->pageId == activePageId;
    };
    if (!activeChanged) {
        // Notes that left the viewer's list must be looked up here, while dropNote has not yet
        // deleted them.
        for (const qint32 id : oldIds) {
            if (!newIds.contains(id) && onActivePage(id))
                activeChanged = true;
        }
        if (!activeChanged && !otherChanged && oldIds == newIds)
            return false;
    }

    viewerIndex.remove(viewer);
    for (const qint32 id : qAsConst(newIds)) {
        viewerIndex.insert(viewer, id);
        // A note cached earlier for another viewer is no new note above, but it is new to this
        // viewer's page.
        if (!oldIds.contains(id) && onActivePage(id))
            activeChanged = true;
    }

    // Notes the service no longer lists for their author or for the title's
    // author are gone for everyone.
    const QString titleAuthor = openTitle->document().createdBy;
    // A copy of the keys, as dropNote removes from notes during the loop.
    const QList<qint32> storedIds = notes.keys();
    for (const qint32 id : storedIds) {
        const CachedNote *note = notes.value(id);
        // With viewer 7 and listed ids 3 and 5, a stored note 4 of user 7 is dropped for every
        // viewer, while note 6 of user 9 stays unless its userName is the title's author. An empty
        // author matches nobody.
        const bool byAuthor = !titleAuthor.isEmpty() && note->userName == titleAuthor;
        if ((note->userId == viewer || byAuthor) && !newIds.contains(id))
            dropNote(id);
    }

    save();
    return activeChanged || authorNames(viewer) != oldNames;
}

} // namespace vq
