#ifndef VQ_PIXMAPLABEL_H
#define VQ_PIXMAPLABEL_H

#include <QLabel>
#include <QPointer>

namespace vq {

class ShowMediaList;

// The thumbnail of one table row of the object manager: a double click on
// it does what the row's action button does (show, play or pick).
class PixmapLabel : public QLabel
{
public:
    PixmapLabel(ShowMediaList *dialog, int row);

    int row() const { return tableRow; }

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPointer<ShowMediaList> dialog;
    int tableRow;
};

} // namespace vq

#endif
