#ifndef VQ_SEARCHLETTERCOORDSDATA_H
#define VQ_SEARCHLETTERCOORDSDATA_H

#include "util/SortTreeData.h"

#include <QString>

namespace vq {

class VarnelFile;

// One hit of the search in the printed text of a page (the page's letters)
// or in an SVG text item, as a node of the sort tree.
class SearchLetterCoordsData : public BalancedSortTreeData
{
public:
    // A hit in the printed text: the index of its first letter in the page's
    // letters and its offset from the beginning of its word.
    SearchLetterCoordsData(int firstLetter, int offsetInWord, const QString &text, int pageId, bool rightHalf,
                           int x, int y);
    // A hit in an SVG text item: the item id and the hit's first fragment,
    // last fragment, first character and last character.
    SearchLetterCoordsData(int itemId, const int range[4], const QString &text, int pageId, bool rightHalf, int x,
                           int y);
    ~SearchLetterCoordsData() override;

    // The order packs up to three criteria, one per 4 bits, the lowest first:
    // 2 the context text, 5 the chapter, any other the position on the pages.
    int compare(const BalancedSortTreeData *other, int order) const override;
    // The chapter of the hit's page half in the title, -1 for none.
    int chapter(const VarnelFile *title) const;

    bool inPrintedText = true;
    int index = 0;
    int range[4] = {0, 0, 0, 0};
    QString text;
    int pageId = -1;
    bool rightHalf = false;
    int position[2] = {0, 0};
    // Set when the hit's page left the title or was hidden.
    bool hidden = false;

private:
    int comparePosition(const SearchLetterCoordsData &other) const;
};

} // namespace vq

#endif
