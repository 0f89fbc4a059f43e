#ifndef VQ_ALBUMLISTTVH_H
#define VQ_ALBUMLISTTVH_H

#include <QTableView>

namespace vq {

class AlbumList;

// The header row of the album list: a click on "Název" or "Strany" sorts by
// that key first, dragging the line between them moves width from one
// column to the other. The title of the current sort cannot be clicked.
class AlbumListTVH : public QTableView
{
    Q_OBJECT

public:
    AlbumListTVH(AlbumList *owner, int headerHeight, int nameWidth, int pagesWidth);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // -1 the resize handle, 0 the name key, 1 the page key, -2 nothing.
    int hitTest(const QPoint &point) const;
    void updateCursor(const QPoint &point);

    // The sort keys, four bits each, the first in the lowest four.
    int sortKeys = 1;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    AlbumList *owner = nullptr;
    int headerHeight = 0;
    int nameTextWidth = 0;
    int pagesTextWidth = 0;
    bool dragging = false;
    int pressX = 0;
};

} // namespace vq

#endif
