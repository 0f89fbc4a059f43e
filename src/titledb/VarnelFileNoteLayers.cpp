// The user's note layers of the open title: the notes kept in the note cache
// beside the user's documents, shown as server notes of each notes user id.
#include "titledb/VarnelFile.h"

#include "net/GenericRequest.h"

namespace vq {

namespace {

ServerNote noteLayerEntry(const CachedNote &cached)
{
    ServerNote note;
    note.id = cached.id;
    note.owner = cached.userName;
    note.pageId = cached.pageId;
    note.type = cached.type;
    note.src = cached.src;
    note.prevImg = cached.prevImg;
    note.styles = cached.styles;
    note.name = cached.name;
    note.posX = cached.posX;
    note.posY = cached.posY;
    return note;
}

// The shown notes of one notes user id become those of the cache.
void refillNoteLayer(ServerNotes &shown, const NoteCache &cache, int noteUserId)
{
    QList<ServerNote> &layer = shown.byUser[noteUserId];
    layer.clear();
    const QList<CachedNote *> cached = cache.notesOfViewer(noteUserId);
    for (const CachedNote *note : cached)
        layer.append(noteLayerEntry(*note));
}

} // namespace

void VarnelFile::loadNoteLayers()
{
    noteCache.load();
    serverNotes.byUser.clear();
    const QList<qint32> viewers = noteCache.viewers();
    for (const qint32 viewer : viewers)
        refillNoteLayer(serverNotes, noteCache, viewer);
}

QStringList VarnelFile::noteAuthors(int noteUserId) const
{
    return noteCache.authorNames(noteUserId);
}

bool VarnelFile::mergeServerNotes(int noteUserId, const QString &relativePath, const QList<NoteRec> &notes,
                                  int activePageId)
{
    if (relativePath.isEmpty())
        return false;
    const QStringList authorsBefore = noteCache.authorNames(noteUserId);
    noteCache.update(noteUserId, relativePath, notes, activePageId);
    refillNoteLayer(serverNotes, noteCache, noteUserId);
    return noteCache.authorNames(noteUserId) != authorsBefore;
}

} // namespace vq
