#ifndef VQ_LISTHEADERSTRIPVIEW_H
#define VQ_LISTHEADERSTRIPVIEW_H

#include <QTableView>

class QAbstractItemModel;
class QFont;
class QString;

namespace vq {

// The header strip above a list dialog's table, a table view of its own:
// list column k lies under strip column 2k + 1, strip column 2k + 2 is the
// border after it. A press on a sort label sorts, a press at a border drags
// the list column's width; the cursor shows which of the two a point does,
// and the strip's model belongs to it. The strips differ in their labels,
// their heights and what a press tells their dialog.
class ListHeaderStripView : public QTableView
{
public:
    ~ListHeaderStripView() override;

    bool event(QEvent *event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Width of the text in the font, as the label's bounding rectangle.
    static int labelTextWidth(const QFont &font, const QString &text);
    // The cursor of what the point does: a pointing hand over a sort
    // label, a sizing arrow at a border, none elsewhere.
    void updateCursor(const QPoint &pos);

    // A border drag is under way; x of the press that started it.
    bool resizing = false;
    int pressX = 0;

protected:
    enum StripHit { StripNothing, StripBorder, StripLabel };

    // hintHeight is the strip's size hint; with hitRow >= 0 only that row
    // has labels and borders to hit.
    ListHeaderStripView(int hintHeight, int hitRow, QWidget *parentWidget);

    // Sets the model, which the strip deletes with itself.
    void setOwnedModel(QAbstractItemModel *model);
    // The column widths of the strip set up for the model's columns up to
    // lastColumn: that one is hidden and holds the current index, so that no
    // visible cell shows a focus frame; the one before it fills the rest;
    // the even columns from 2 on are the 1-pixel borders.
    void setUpColumns(int lastColumn);

    // StripBorder with the list column whose width a drag changes,
    // StripLabel with the sort label, or StripNothing (number untouched).
    StripHit stripHitTest(const QPoint &pos, int &number) const;
    // The same, told in the caller's codes for the three results.
    int stripHitCode(const QPoint &pos, int &number, int nothing, int border, int label) const;

    // The strip column at x, -1 for none.
    virtual int cellAt(int x) const;
    // Whether x lies beyond the border of the strip column.
    virtual bool crossesBorder(int x, int column) const;
    // Whether list column k has a border to drag.
    virtual bool hasBorder(int k) const;
    // The sort label of the odd strip column, -1 where a click does not sort.
    virtual int sortLabelAt(int column) const = 0;
    virtual int sortLabelWidth(int label) const = 0;
    // The widget whose cursor shows the hit.
    virtual QWidget *cursorWidget();
    virtual bool swallowsKeyEvent(QEvent *event) const;

    // What a press tells the dialog: always the focus first, then a sort or
    // the start of a drag; a drag's moves give the distance from the press.
    virtual void focusDialog() = 0;
    virtual void sortByLabel(int label) = 0;
    virtual void startBorderDrag(int k) = 0;
    virtual void dragBorder(int dx) = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    StripHit borderOf(int k, int &number) const;
    int nearestVisibleBorder(int column) const;

    const int hintHeight;
    const int hitRow;
    QAbstractItemModel *ownedModel = nullptr;
};

} // namespace vq

#endif
