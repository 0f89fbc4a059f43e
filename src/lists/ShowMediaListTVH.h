#ifndef VQ_SHOWMEDIALISTTVH_H
#define VQ_SHOWMEDIALISTTVH_H

#include "lists/ListHeaderStripView.h"

#include <QPointer>

class QRadioButton;

namespace vq {

class ShowMediaListHost;

// The header strip above the object manager's table: a click on a column
// title sorts by that column, a press on a grip or at a title's border drags
// the column's width. List column k lies under strip column 2k + 1.
class ShowMediaListTVH : public ListHeaderStripView
{
public:
    static constexpr int defaultItemSortKey = 0x75132406;
    static constexpr int defaultTextSortKey = 0x74310526;
    // What a point of the strip does.
    enum Hit { HitNothing = -1, HitResize = 0, HitSort = 1 };

    ShowMediaListTVH(ShowMediaListHost *host, QRadioButton *textModeButton, QWidget *parentWidget = nullptr);

    bool textMode() const;
    // The key of the shown mode.
    int sortKey() const;
    void setSortKey(int key);
    // Title width of criterion d (0 to 7) in the shown mode.
    int titleWidth(int criterion) const;
    // Where p falls: HitResize with the list column whose width a drag
    // changes, HitSort with the criterion to sort by, or HitNothing. Hidden
    // columns and points outside the strip are nothing.
    int hitTest(const QPoint &p, int &listColumn, int &criterion) const;

    int itemSortKey = defaultItemSortKey;
    int textSortKey = defaultTextSortKey;
    int titleWidths[8][2] = {};
    // A grip drag is under way.
    const bool &dragging = resizing;

protected:
    // Outside the strip, and on a hidden column, there is no cell and no
    // border to cross; a hidden list column's grip resizes nothing.
    int cellAt(int x) const override;
    bool crossesBorder(int x, int column) const override;
    bool hasBorder(int k) const override;
    int sortLabelAt(int column) const override;
    int sortLabelWidth(int criterion) const override;
    // This strip sets its own cursor, which its viewport shows; the other
    // strips set the viewport's.
    QWidget *cursorWidget() override;
    bool swallowsKeyEvent(QEvent *event) const override;
    void focusDialog() override;
    void sortByLabel(int criterion) override;
    void startBorderDrag(int k) override;
    void dragBorder(int dx) override;

    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    ShowMediaListHost *host;
    QPointer<QRadioButton> textModeButton;
};

} // namespace vq

#endif
