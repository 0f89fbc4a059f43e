#ifndef VQ_NOTECACHE_H
#define VQ_NOTECACHE_H

#include "titledb/CachedNote.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>
#include <QStringList>

namespace vq {

struct NoteRec;

// The shared notes of the open title kept on disk beside the user's
// documents, so that they show from the moment the title opens, before or
// without an answer of the web service. Notes are shared among viewers; each
// viewer (a user id) has the list the service last gave for them.
class NoteCache
{
public:
    NoteCache() = default;
    ~NoteCache();
    NoteCache(const NoteCache &) = delete;
    NoteCache &operator=(const NoteCache &) = delete;

    // The cache file of the open title: <home documents>/<title path relative
    // to the documents folder>_cache. Null when no title is open, the title
    // lies outside the documents folder or is no ".vq" file.
    static QString filePath();
    // Empties the cache and reads the file; a missing or unreadable file
    // gives an empty cache.
    void load();
    // Writes the file whole; a failed write keeps the old file.
    void save();
    void clear();
    // The viewer's notes on the page; the cache keeps owning them.
    QList<CachedNote *> notesOfPage(int viewer, int pageId) const;
    // The distinct non-empty author names of the viewer's notes, sorted.
    QStringList authorNames(int viewer) const;
    // Every note of the viewer, and the viewers the cache holds lists for.
    QList<CachedNote *> notesOfViewer(int viewer) const;
    QList<qint32> viewers() const { return viewerIndex.uniqueKeys(); }
    // Merges the note list the service gave for the viewer on the title of
    // titlePath (relative to the documents folder) and saves when anything
    // changed. True when a note on the active page changed, came or went, or
    // the author names changed; false (nothing changed) for a list of
    // another title.
    bool update(int viewer, const QString &titlePath, const QList<NoteRec> &incoming, int activePageId);

    int noteCount() const { return notes.size(); }

private:
    void dropNote(qint32 id);

    QHash<qint32, CachedNote *> notes;
    QMultiHash<qint32, qint32> viewerIndex;
    QList<QByteArray> otherEntries;
};

} // namespace vq

#endif
