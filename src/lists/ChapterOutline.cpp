/*
 * Turns the rows of the chapter tree into plain (chapter id, depth) pairs, keeping their order; a
 * null title gives an empty list.
 */
#include "lists/ChapterOutline.h"

#include "lists/ChapterTree.h"

namespace vq {

QList<QPair<int, int>> chapterOutline(const VarnelFile *title)
{
    QList<QPair<int, int>> outline;
    const QList<ChapterRow> rows = chapterTree(title);
    outline.reserve(rows.size());
    for (const ChapterRow &row : rows)
        outline.append(qMakePair(row.chapterId, row.depth));
    return outline;
}

} // namespace vq
