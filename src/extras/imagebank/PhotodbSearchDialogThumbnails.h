#ifndef VQ_PHOTODBSEARCHDIALOGTHUMBNAILS_H
#define VQ_PHOTODBSEARCHDIALOGTHUMBNAILS_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QStaticText>
#include <QWidget>

class QAbstractScrollArea;

namespace vq {

class PhotodbSearchDialog;
class PhotodbSearchDialogData;

// The image bank's thumbnail grid: the sorted records' thumbnails in rows,
// drawn from the thumbnail cache; under the mouse the file's path and name
// and a small box to insert or save it; below, how many still wait for a
// thumbnail. It asks the dialog for the thumbnails that come into view.
class PhotodbSearchDialogThumbnails : public QWidget
{
public:
    static constexpr int boxWidth = 60;
    static constexpr int boxHeight = 24;

    PhotodbSearchDialogThumbnails(QAbstractScrollArea *scrollArea, const QList<PhotodbSearchDialogData *> &records,
                                  PhotodbSearchDialog *dialog);
    ~PhotodbSearchDialogThumbnails() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Places the leading records that have a thumbnail size, row by row.
    void layoutThumbnails();
    // Asks for the thumbnails of the visible records, and of the records
    // not laid out yet when the grid is scrolled near its end.
    void requestVisibleThumbnails();
    void updateHover();
    void clearHover();
    // The laid-out record whose thumbnail holds the point, or null.
    PhotodbSearchDialogData *recordAt(const QPoint &point) const;

    int laidOutCount = 0;
    int contentWidth = 100;
    int contentHeight = 100;
    int captionY = -1;
    int hoveredId = -1;
    QColor labelColour;
    int boxX = -1;
    int boxY = 0;
    int labelX = -1;
    int labelY = 0;
    int labelWidth = 0;
    int labelHeight = 0;
    QStaticText caption;
    QStaticText label;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeRecords();
    void setLabelText(const PhotodbSearchDialogData *record);
    void paintBox(QPainter &painter) const;

    QAbstractScrollArea *scrollArea;
    const QList<PhotodbSearchDialogData *> &records;
    PhotodbSearchDialog *dialog;
    QFont captionFont;
    QFont labelFont;
};

} // namespace vq

#endif
