#ifndef VQ_SHOWWORDSLISTTVH_H
#define VQ_SHOWWORDSLISTTVH_H

#include "lists/ListHeaderStripView.h"

namespace vq {

class ShowWordsList;

// The header strip above the word list: strip column 2k + 1 stands over
// word column k, 2k + 2 is the one-pixel border after it. A click on a
// label sorts by it (again: the other way), a press on a border drags the
// word column's width. It keeps the sort-order word: five 4-bit keys, the
// lowest the first, bits 0 to 2 the column (0 word, 1 frequency, 2 to 4 the
// shares), bit 3 descending.
class ShowWordsListTVH : public ListHeaderStripView
{
    Q_OBJECT

public:
    static constexpr int initialSortOrder = 0xCBA09;
    enum Hit { HitNothing, HitBorder, HitLabel };

    explicit ShowWordsListTVH(ShowWordsList *dialog);

    // HitBorder with the word column, HitLabel with the label, or HitNothing.
    Hit hitTest(const QPoint &pos, int &out) const;
    // Makes key j the first; when it is first already, reverses it.
    static void promoteSortKey(int &sortOrder, int j);

    int labelWidths[5] = {};
    ShowWordsList *dialog;
    int sortOrder = initialSortOrder;

protected:
    // Only the seven word columns have borders to drag.
    bool hasBorder(int k) const override;
    int sortLabelAt(int column) const override;
    int sortLabelWidth(int label) const override;
    void focusDialog() override;
    void sortByLabel(int label) override;
    void startBorderDrag(int k) override;
    void dragBorder(int dx) override;
};

} // namespace vq

#endif
