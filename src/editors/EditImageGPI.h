#ifndef VQ_EDITIMAGEGPI_H
#define VQ_EDITIMAGEGPI_H

#include <QGraphicsPixmapItem>
#include <QImage>
#include <QPainter>

namespace vq {

// One 256 x 256 tile of the picture editor's canvas. The image holds the
// working pixels; the pixmap shows them as of the last refresh, so until
// then it still shows the state before a change.
class EditImageGPI : public QGraphicsPixmapItem
{
public:
    explicit EditImageGPI(const QImage &picture);
    ~EditImageGPI() override;

    void refresh();
    // Shows the working pixels again in that rectangle of the tile only.
    void refresh(const QRect &area);

    QImage image;
    QPainter painter;
};

} // namespace vq

#endif
