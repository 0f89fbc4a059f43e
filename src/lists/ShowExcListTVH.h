#ifndef VQ_SHOWEXCLISTTVH_H
#define VQ_SHOWEXCLISTTVH_H

#include <QTableView>

namespace vq {

class ShowExcList;
class ShowExcListModelH;

// The header strip above the exercise list's table. Data column k lies
// under strip column 2k + 1; strip column 2k + 2 is a 1-pixel separator. A
// click on a title's text makes its column the first sort criterion, a
// press at a border drags the data column's width. It holds the sort key.
class ShowExcListTVH : public QTableView
{
    Q_OBJECT

public:
    static constexpr int defaultSortKey = 0x501243;
    // What a point of the strip does.
    enum Hit { HitNothing = -1, HitBorder = 0, HitTitle = 1 };

    explicit ShowExcListTVH(ShowExcList *list);
    ~ShowExcListTVH() override;

    bool event(QEvent *event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // HitBorder with the data column to resize, HitTitle with the criterion
    // to sort by, or HitNothing.
    int hitTest(const QPoint &pos, int &out) const;

    ShowExcList *list;
    int titleWidths[6] = {};
    int sortKey = defaultSortKey;
    bool resizing = false;
    int pressX = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void followCursor(const QPoint &pos);

    ShowExcListModelH *headerModel = nullptr;
};

} // namespace vq

#endif
