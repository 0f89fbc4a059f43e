#ifndef VQ_PHOTODBSEARCHDIALOGTVH_H
#define VQ_PHOTODBSEARCHDIALOGTVH_H

#include <QTableView>

namespace vq {

class PhotodbSearchDialog;
class PhotodbSearchDialogModelH;

// The strip above the image bank's result table: its underlined labels sort
// the results (a second click on the first key reverses it), the gray lines
// between them are the table's column borders, dragged to resize.
class PhotodbSearchDialogTVH : public QTableView
{
    Q_OBJECT

public:
    static constexpr int initialSortOrder = 0x54321;
    enum Hit { HitNothing = -1, HitBorder = 0, HitLabel = 1 };

    explicit PhotodbSearchDialogTVH(PhotodbSearchDialog *dialog);
    ~PhotodbSearchDialogTVH() override;

    bool event(QEvent *event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // HitBorder with the result column, HitLabel with the sort key, or HitNothing.
    Hit hitTest(const QPoint &pos, int &number) const;
    void updateCursor(const QPoint &pos);

    PhotodbSearchDialog *dialog;
    // Six 4-bit sort keys, the first in the lowest bits: 1 path, 2 name,
    // 3 created, 4 changed, 5 type, 0 id; bit 3 descending.
    int sortOrder = initialSortOrder;
    int labelWidths[6] = {};
    bool resizing = false;
    int pressX = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int nearestVisibleBorder(int column) const;

    PhotodbSearchDialogModelH *headerModel = nullptr;
};

} // namespace vq

#endif
