#ifndef VQ_CHAPTERTREE_H
#define VQ_CHAPTERTREE_H

#include <QList>

namespace vq {

class VarnelFile;

// One listed chapter and its depth below the root chapter (0 for the root's
// children).
struct ChapterRow {
    int chapterId = -1;
    int depth = 0;
};

// The chapters of the whole title in listing order: children by the ord of
// their first page (uncached pages first), then left half before right
// half, then id. Chapters hidden from the panel are left out, their
// children are not. The root chapter 1 is never listed.
QList<ChapterRow> chapterTree(const VarnelFile *title);
void appendChapterTree(QList<ChapterRow> &rows, const VarnelFile *title, int parentId, int depth);

} // namespace vq

#endif
