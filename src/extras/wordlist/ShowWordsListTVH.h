#ifndef VQ_SHOWWORDSLISTTVH_H
#define VQ_SHOWWORDSLISTTVH_H

#include <QTableView>

namespace vq {

class ShowWordsList;
class ShowWordsListModelH;

// The header strip above the word list: strip column 2k + 1 stands over
// word column k, 2k + 2 is the one-pixel border after it. A click on a
// label sorts by it (again: the other way), a press on a border drags the
// word column's width. It keeps the sort-order word: five 4-bit keys, the
// lowest the first, bits 0 to 2 the column (0 word, 1 frequency, 2 to 4 the
// shares), bit 3 descending.
class ShowWordsListTVH : public QTableView
{
    Q_OBJECT

public:
    static constexpr int initialSortOrder = 0xCBA09;
    enum Hit { HitNothing, HitBorder, HitLabel };

    explicit ShowWordsListTVH(ShowWordsList *dialog);
    ~ShowWordsListTVH() override;

    bool event(QEvent *event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // HitBorder with the word column, HitLabel with the label, or HitNothing.
    Hit hitTest(const QPoint &pos, int &out) const;
    // Makes key j the first; when it is first already, reverses it.
    static void promoteSortKey(int &sortOrder, int j);

    int labelWidths[5] = {};
    ShowWordsList *dialog;
    int sortOrder = initialSortOrder;
    bool resizing = false;
    int pressX = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void updateCursor(const QPoint &pos);
    int nearestVisibleBorder(int column) const;

    ShowWordsListModelH *headerModel = nullptr;
};

} // namespace vq

#endif
