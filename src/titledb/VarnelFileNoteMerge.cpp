// Notes that the web service keeps for a user, merged into the open title's
// note layers after they were fetched.
#include "titledb/VarnelFile.h"

namespace vq {

namespace {

bool noteMergeSame(const ServerNote &a, const ServerNote &b)
{
    return a.id == b.id && a.owner == b.owner && a.pageId == b.pageId && a.type == b.type
        && a.src == b.src && a.prevImg == b.prevImg && a.styles == b.styles && a.name == b.name
        && a.posX == b.posX && a.posY == b.posY;
}

} // namespace

bool VarnelFile::mergeNoteList(int noteUserId, const QString &relativePath,
                               const QList<ServerNote> &notes, int activePageId)
{
    noteChangedOnPage = false;
    // Notes belong to a title of the documents folder; a title outside it
    // has none.
    if (relativePath.isEmpty() || notes.isEmpty())
        return false;
    QList<ServerNote> &layer = serverNotes.byUser[noteUserId];
    bool changed = false;
    for (const ServerNote &note : notes) {
        int found = -1;
        for (int i = 0; i < layer.size(); ++i) {
            if (layer.at(i).id == note.id && layer.at(i).owner == note.owner) {
                found = i;
                break;
            }
        }
        if (found >= 0 && noteMergeSame(layer.at(found), note))
            continue;
        if (found >= 0) {
            if (layer.at(found).pageId == activePageId)
                noteChangedOnPage = true;
            layer[found] = note;
        } else {
            layer.append(note);
        }
        if (note.pageId == activePageId)
            noteChangedOnPage = true;
        changed = true;
    }
    return changed;
}

} // namespace vq
