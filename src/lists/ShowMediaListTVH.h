#ifndef VQ_SHOWMEDIALISTTVH_H
#define VQ_SHOWMEDIALISTTVH_H

#include <QPointer>
#include <QTableView>

class QRadioButton;

namespace vq {

class ShowMediaListHost;
class ShowMediaListModelH;

// The header strip above the object manager's table: a click on a column
// title sorts by that column, a press on a grip or at a title's border drags
// the column's width. List column k lies under strip column 2k + 1.
class ShowMediaListTVH : public QTableView
{
public:
    static constexpr int defaultItemSortKey = 0x75132406;
    static constexpr int defaultTextSortKey = 0x74310526;
    // What a point of the strip does.
    enum Hit { HitNothing = -1, HitResize = 0, HitSort = 1 };

    ShowMediaListTVH(ShowMediaListHost *host, QRadioButton *textModeButton, QWidget *parentWidget = nullptr);
    ~ShowMediaListTVH() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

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
    bool dragging = false;
    int dragX = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    int stripColumnAt(int x) const;
    void updateCursor(const QPoint &p);

    ShowMediaListHost *host;
    QPointer<QRadioButton> textModeButton;
    ShowMediaListModelH *headerModel;
};

} // namespace vq

#endif
