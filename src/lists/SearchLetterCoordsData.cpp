/*
 * Orders search hits by text, chapter or page position, as the packed key asks. The two
 * constructors fill the same fields for both kinds of hit, so that hits of both kinds can be
 * compared in one tree.
 */
#include "lists/SearchLetterCoordsData.h"

#include "titledb/VarnelFile.h"

namespace vq {

SearchLetterCoordsData::SearchLetterCoordsData(int firstLetter, int offsetInWord, const QString &text_, int pageId_,
                                               bool rightHalf_, int x, int y)
    : inPrintedText(true), index(firstLetter), text(text_), pageId(pageId_), rightHalf(rightHalf_)
{
    // A printed hit uses only the first element; the others stay 0.
    range[0] = offsetInWord;
    position[0] = x;
    position[1] = y;
}

SearchLetterCoordsData::SearchLetterCoordsData(int itemId, const int range_[4], const QString &text_, int pageId_,
                                               bool rightHalf_, int x, int y)
    : inPrintedText(false), index(itemId), text(text_), pageId(pageId_), rightHalf(rightHalf_)
{
    // A null range counts as four zeros.
    for (int i = 0; i < 4; ++i)
        range[i] = range_ ? range_[i] : 0;
    position[0] = x;
    position[1] = y;
}

SearchLetterCoordsData::~SearchLetterCoordsData() = default;

int SearchLetterCoordsData::chapter(const VarnelFile *title) const
{
    return title ? title->chapterOfPageHalf(pageId, rightHalf) : -1;
}

// Goes from coarse to fine: page, left half before right, y before x. Pages follow the title's
// order while one is open, otherwise their ids.
int SearchLetterCoordsData::comparePosition(const SearchLetterCoordsData &other) const
{
    if (openTitle) {
        if (const int pages = openTitle->comparePages(pageId, other.pageId))
            return pages;
    } else if (pageId != other.pageId) {
        return pageId < other.pageId ? -1 : 1;
    }
    if (rightHalf != other.rightHalf)
        return rightHalf ? 1 : -1;
    if (position[1] != other.position[1])
        return position[1] < other.position[1] ? -1 : 1;
    if (position[0] != other.position[0])
        return position[0] < other.position[0] ? -1 : 1;
    // At the same spot an SVG hit comes before a printed one.
    if (inPrintedText != other.inPrintedText)
        return inPrintedText ? 1 : -1;
    if (index != other.index)
        return index < other.index ? -1 : 1;
    if (inPrintedText)
        return 0;
    // The start of the hit, fragment and then character, decides before its end.
    for (const int i : {0, 2, 1, 3}) {
        if (range[i] != other.range[i])
            return range[i] < other.range[i] ? -1 : 1;
    }
    return 0;
}

int SearchLetterCoordsData::compare(const BalancedSortTreeData *otherData, int order) const
{
    const auto *other = dynamic_cast<const SearchLetterCoordsData *>(otherData);
    if (!other)
        return -1;
    // The lowest four bits decide first: 0x025 compares chapters, then texts, then positions.
    // Unused steps read as 0 and so compare positions.
    for (int step = 0; step < 3; ++step, order >>= 4) {
        int result = 0;
        switch (order & 0xF) {
        case 2:
            result = QString::localeAwareCompare(text, other->text);
            break;
        case 5: {
            const int a = chapter(openTitle);
            const int b = other->chapter(openTitle);
            // A hit without a chapter goes last: a = -1 and b = 3 give 1. Two valid chapters also
            // imply an open title, since chapter() gives -1 without one.
            if (a < 0 || b < 0)
                result = (a < 0) - (b < 0);
            else if (a != b)
                result = openTitle->compareChapters(a, b);
            break;
        }
        default:
            result = comparePosition(*other);
            break;
        }
        if (result != 0)
            return result < 0 ? -1 : 1;
    }
    return 0;
}

} // namespace vq
