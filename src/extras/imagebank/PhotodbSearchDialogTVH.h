#ifndef VQ_PHOTODBSEARCHDIALOGTVH_H
#define VQ_PHOTODBSEARCHDIALOGTVH_H

#include "lists/ListHeaderStripView.h"

namespace vq {

class PhotodbSearchDialog;

// The strip above the image bank's result table: its underlined labels sort
// the results (a second click on the first key reverses it), the gray lines
// between them are the table's column borders, dragged to resize.
class PhotodbSearchDialogTVH : public ListHeaderStripView
{
    Q_OBJECT

public:
    static constexpr int initialSortOrder = 0x54321;
    enum Hit { HitNothing = -1, HitBorder = 0, HitLabel = 1 };

    explicit PhotodbSearchDialogTVH(PhotodbSearchDialog *dialog);

    // HitBorder with the result column, HitLabel with the sort key, or HitNothing.
    Hit hitTest(const QPoint &pos, int &number) const;

    PhotodbSearchDialog *dialog;
    // Six 4-bit sort keys, the first in the lowest bits: 1 path, 2 name,
    // 3 created, 4 changed, 5 type, 0 id; bit 3 descending.
    int sortOrder = initialSortOrder;
    int labelWidths[6] = {};

protected:
    int sortLabelAt(int column) const override;
    int sortLabelWidth(int k) const override;
    void focusDialog() override;
    void sortByLabel(int k) override;
    void startBorderDrag(int k) override;
    void dragBorder(int dx) override;
};

} // namespace vq

#endif
