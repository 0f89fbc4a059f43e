#ifndef VQ_SHOWEXCLISTTVH_H
#define VQ_SHOWEXCLISTTVH_H

#include "lists/ListHeaderStripView.h"

namespace vq {

class ShowExcList;

// The header strip above the exercise list's table. Data column k lies
// under strip column 2k + 1; strip column 2k + 2 is a 1-pixel separator. A
// click on a title's text makes its column the first sort criterion, a
// press at a border drags the data column's width. It holds the sort key.
class ShowExcListTVH : public ListHeaderStripView
{
    Q_OBJECT

public:
    static constexpr int defaultSortKey = 0x501243;
    // What a point of the strip does.
    enum Hit { HitNothing = -1, HitBorder = 0, HitTitle = 1 };

    explicit ShowExcListTVH(ShowExcList *list);

    // HitBorder with the data column to resize, HitTitle with the criterion
    // to sort by, or HitNothing.
    int hitTest(const QPoint &pos, int &out) const;

    ShowExcList *list;
    int titleWidths[6] = {};
    int sortKey = defaultSortKey;

protected:
    // The filler after the last data column has no border to drag.
    bool hasBorder(int k) const override;
    int sortLabelAt(int column) const override;
    int sortLabelWidth(int criterion) const override;
    void focusDialog() override;
    void sortByLabel(int criterion) override;
    void startBorderDrag(int k) override;
    void dragBorder(int dx) override;
};

} // namespace vq

#endif
