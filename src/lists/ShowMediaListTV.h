#ifndef VQ_SHOWMEDIALISTTV_H
#define VQ_SHOWMEDIALISTTV_H

#include <QTableView>

namespace vq {

class QsKineticScroller;

// The table view of the list dialogs: vertical flick scrolling, and column
// widths dragged at a cell border (never narrower than 16 pixels).
class ShowMediaListTV : public QTableView
{
    Q_OBJECT

public:
    static constexpr int minimumColumnWidth = 16;

    ShowMediaListTV();
    ~ShowMediaListTV() override;

    // The column whose right border lies at the point (the pressed cell's
    // column near its right border, the column before near its left one),
    // or -1; none on a cell that holds a push button.
    int borderColumnAt(const QPoint &p) const;

    // Set once the user has dragged a column width.
    bool columnsExplicitlyResized = false;
    int resizeColumn = -1;
    int pressX = 0;
    int startWidth = 0;

    // Watches the viewport ahead of the kinetic scroller: a press at a
    // border holds the scroller and the moves set the column's width.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signalColumnExplicitlyResized();

private:
    void borderPressed(const QPoint &pos);
    void borderMoved(const QPoint &pos);
    void borderReleased();

    QsKineticScroller *scroller = nullptr;
};

} // namespace vq

#endif
