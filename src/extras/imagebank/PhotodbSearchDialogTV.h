#ifndef VQ_PHOTODBSEARCHDIALOGTV_H
#define VQ_PHOTODBSEARCHDIALOGTV_H

#include <QTableView>

namespace vq {

class PhotodbSearchDialog;
class QsKineticScroller;

// The image bank's result table: flick scrolling, column borders dragged in
// the table itself (never over a row's button), and the row's context menu
// handed to the dialog.
class PhotodbSearchDialogTV : public QTableView
{
    Q_OBJECT

public:
    explicit PhotodbSearchDialogTV(PhotodbSearchDialog *dialog);
    ~PhotodbSearchDialogTV() override;

    // The column whose right border lies at the point, or -1.
    int borderColumnAt(const QPoint &pos) const;

    // Set once the user has dragged a column's width; the dialog then stops
    // fitting the widths until its own width changes.
    bool explicitlyResized = false;
    int pressX = 0;
    PhotodbSearchDialog *dialog;

signals:
    void signalColumnExplicitlyResized();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int resizeColumn = -1;
    int startWidth = 0;
    QsKineticScroller *kineticScroller;
};

} // namespace vq

#endif
