/*
 * Lists chapters by a recursive depth-first walk: the children of a parent are sorted, and each
 * one shown is appended before the walk goes down into its own children. One visited set is passed
 * through the whole recursion, which is what ends it on looping data.
 */
#include "lists/ChapterTree.h"

#include "titledb/FileChapter.h"
#include "titledb/VarnelFile.h"

#include <QSet>

#include <algorithm>
#include <tuple>

namespace vq {

namespace {

// The chapter table is a tree by design; in a damaged title whose chapters
// form a loop each chapter is still listed once.
void chapterTreeAppend(QList<ChapterRow> &rows, const VarnelFile *title, int parentId, int depth,
                       QSet<int> &visited)
{
    QList<int> ids = title->childChapters(parentId);
    // Tuples compare left to right and false sorts before true, so (3, false, 9) comes before (3,
    // true, 4). The id at the end settles ties and keeps the order the same on each run.
    const auto key = [title](int id) {
        const FileChapter *chapter = title->cachedChapter(id);
        return std::make_tuple(title->pageOrd(chapter ? chapter->pageId : -1), chapter && chapter->rightPart, id);
    };
    std::sort(ids.begin(), ids.end(), [&key](int a, int b) { return key(a) < key(b); });
    for (const int id : qAsConst(ids)) {
        if (visited.contains(id))
            continue;
        visited.insert(id);
        const FileChapter *chapter = title->cachedChapter(id);
        if (chapter && chapter->showInPanel)
            rows.append(ChapterRow{id, depth});
        chapterTreeAppend(rows, title, id, depth + 1, visited);
    }
}

} // namespace

QList<ChapterRow> chapterTree(const VarnelFile *title)
{
    QList<ChapterRow> rows;
    appendChapterTree(rows, title, 1, 0);
    return rows;
}

void appendChapterTree(QList<ChapterRow> &rows, const VarnelFile *title, int parentId, int depth)
{
    if (!title)
        return;
    // The starting parent counts as visited, so a loop leading back to it does not list it below
    // itself.
    QSet<int> visited{parentId};
    chapterTreeAppend(rows, title, parentId, depth, visited);
}

} // namespace vq
