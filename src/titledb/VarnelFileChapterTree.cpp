// Questions asked of the chapter tree: which chapter a page or an item
// belongs to, where a chapter's span ends and which of two chapters comes
// first. A chapter has only a start (a page and its left or right part); its
// span runs to the start of the next chapter at its own or an enclosing level.
#include "titledb/VarnelFile.h"

#include "titledb/FileChapter.h"
#include "titledb/FileItem.h"
#include "titledb/FilePage.h"

#include <functional>

namespace vq {

namespace {

// Where the search for a page's chapter stands on its page.
struct ChapterSearchPage
{
    int ord = 0;
    bool found = false;
};

// The page a chapter search starts from: a sub-page counts as its master.
ChapterSearchPage chapterSearchPage(const VarnelFile &title, int pageId, bool *isSubPage)
{
    ChapterSearchPage result;
    const FilePage *page = title.cachedPage(pageId);
    if (!page)
        return result;
    if (isSubPage)
        *isSubPage = page->masterId > 0;
    if (page->masterId > 0) {
        page = title.cachedPage(page->masterId);
        if (!page)
            return result;
    }
    result.ord = page->ord;
    result.found = true;
    return result;
}

// The descent through the tree shared by the three chapter searches.
// rightQualifies says whether a chapter starting in the right part of the
// page itself holds what is looked for (asked at most once); preferRight says
// whether, among children with the same start ord, the right part wins.
int chapterDescent(const VarnelFile &title, int ord, const std::function<bool()> &rightQualifies,
                          const std::function<bool(int)> &preferRight)
{
    int result = -1;
    int current = 1;
    // A damaged tree (a chapter among its own ancestors) must not loop.
    for (int depth = 0; depth <= title.chapterCount(); ++depth) {
        const QList<int> children = title.childChapters(current);
        if (children.isEmpty())
            return result;
        int best = -1;
        int bestOrd = 0;
        bool bestRight = false;
        for (const int child : children) {
            const FileChapter *chapter = title.cachedChapter(child);
            const FilePage *start = chapter ? title.cachedPage(chapter->pageId) : nullptr;
            if (!start || start->ord > ord)
                continue;
            if (start->ord == ord && chapter->rightPart && !rightQualifies())
                continue;
            if (best < 0 || start->ord > bestOrd) {
                best = child;
                bestOrd = start->ord;
                bestRight = chapter->rightPart;
            } else if (start->ord == bestOrd && bestRight != chapter->rightPart
                       && chapter->rightPart == preferRight(start->ord)) {
                best = child;
                bestRight = chapter->rightPart;
            }
        }
        if (best < 0)
            return result;
        if (title.cachedChapter(best)->showInPanel)
            result = best;
        current = best;
    }
    return result;
}

} // namespace

int VarnelFile::chapterOfPage(int pageId) const
{
    const ChapterSearchPage page = chapterSearchPage(*this, pageId, nullptr);
    if (!page.found)
        return -1;
    const int ord = page.ord;
    return chapterDescent(*this, ord, [] { return true; }, [ord](int startOrd) { return startOrd < ord; });
}

// The item and side searches: a sub-page answers as its master page does;
// on a main page a right-part start qualifies as rightSide says, and the
// right part wins among equal starts.
static int chapterOfSide(const VarnelFile &title, int pageId,
                         const std::function<bool(const FilePage &)> &rightSide)
{
    bool isSubPage = false;
    const ChapterSearchPage page = chapterSearchPage(title, pageId, &isSubPage);
    if (!page.found)
        return -1;
    const FilePage *own = title.cachedPage(pageId);
    if (isSubPage)
        return title.chapterOfPage(own->masterId);
    bool known = false;
    bool right = false;
    const auto qualifies = [&]() {
        if (!known) {
            right = rightSide(*own);
            known = true;
        }
        return right;
    };
    return chapterDescent(title, page.ord, qualifies, [](int) { return true; });
}

int VarnelFile::chapterOfItem(int pageId, int itemLeft, const QString &itemRegion) const
{
    const int documentWidth = document().width;
    return chapterOfSide(*this, pageId, [&](const FilePage &page) {
        const double width = page.width > 0 ? page.width : documentWidth;
        return itemLeftmostX(itemLeft, itemRegion) >= 0.5 * width;
    });
}

int VarnelFile::chapterOfPageSide(int pageId, bool rightSide) const
{
    return chapterOfSide(*this, pageId, [rightSide](const FilePage &) { return rightSide; });
}

bool VarnelFile::activeChapterName(QString &name) const
{
    const int chapterId = chapterOfPage(activePageId());
    if (const FileChapter *chapter = chapterId >= 0 ? cachedChapter(chapterId) : nullptr) {
        name = chapter->desc;
        return true;
    }
    const FilePage *page = cachedPage(activePageId());
    if (!page || page->hidden)
        return false;
    name = tr("Neznámá kapitola");
    return true;
}

void VarnelFile::nextChapterStart(int &ord, bool &right, int chapterId) const
{
    ord = -1;
    right = false;
    const FileChapter *chapter = cachedChapter(chapterId);
    const FilePage *start = chapter ? cachedPage(chapter->pageId) : nullptr;
    if (!start)
        return;
    const int startOrd = start->ord;
    const bool startRight = chapter->rightPart;
    int level = chapter->parentId;
    for (int depth = 0; depth <= chapterCount(); ++depth) {
        int best = -1;
        int bestOrd = 0;
        bool bestRight = false;
        for (const int sibling : childChapters(level)) {
            const FileChapter *other = cachedChapter(sibling);
            const FilePage *otherStart = other ? cachedPage(other->pageId) : nullptr;
            if (!otherStart)
                continue;
            const bool after = otherStart->ord > startOrd
                               || (otherStart->ord == startOrd && !startRight && other->rightPart);
            if (!after)
                continue;
            if (best < 0 || otherStart->ord < bestOrd) {
                best = sibling;
                bestOrd = otherStart->ord;
                bestRight = other->rightPart;
            } else if (otherStart->ord == bestOrd && bestRight && !other->rightPart) {
                best = sibling;
                bestRight = false;
            }
        }
        if (best >= 0) {
            ord = bestOrd;
            right = bestRight;
            return;
        }
        if (level == 1)
            return;
        const FileChapter *parent = cachedChapter(level);
        if (!parent)
            return;
        level = parent->parentId;
    }
}

int VarnelFile::chapterDepth(const FileChapter &chapter) const
{
    int depth = 0;
    int parentId = chapter.parentId;
    // A chain that never reaches the root ends where it breaks or repeats.
    while (parentId != 1 && depth <= chapterCount()) {
        const FileChapter *parent = cachedChapter(parentId);
        if (!parent)
            break;
        parentId = parent->parentId;
        ++depth;
    }
    return depth;
}

int VarnelFile::compareChapters(int chapterA, int chapterB) const
{
    const FileChapter *a = cachedChapter(chapterA);
    const FileChapter *b = cachedChapter(chapterB);
    if (!a || !b)
        return 0;
    const int depthA = chapterDepth(*a);
    const int depthB = chapterDepth(*b);
    const int difference = depthA - depthB;
    int idA = chapterA;
    int idB = chapterB;
    for (int step = 0; step < qAbs(difference); ++step) {
        int &deeper = difference > 0 ? idA : idB;
        const FileChapter *chapter = cachedChapter(deeper);
        if (!chapter || !cachedChapter(chapter->parentId))
            return 0;
        deeper = chapter->parentId;
    }
    for (int step = 0; step < qMin(depthA, depthB); ++step) {
        const FileChapter *currentA = cachedChapter(idA);
        const FileChapter *currentB = cachedChapter(idB);
        if (currentA->parentId == currentB->parentId)
            break;
        if (!cachedChapter(currentA->parentId) || !cachedChapter(currentB->parentId))
            return 0;
        idA = currentA->parentId;
        idB = currentB->parentId;
    }
    const FileChapter *currentA = cachedChapter(idA);
    const FileChapter *currentB = cachedChapter(idB);
    const FilePage *startA = cachedPage(currentA->pageId);
    const FilePage *startB = cachedPage(currentB->pageId);
    if (!startA || !startB)
        return 0;
    if (startA->ord != startB->ord)
        return startA->ord < startB->ord ? -1 : 1;
    if (currentA->rightPart != currentB->rightPart)
        return currentA->rightPart ? 1 : -1;
    const int byId = idA - idB;
    return byId != 0 ? byId : difference;
}

} // namespace vq
