#ifndef VQ_SLIDESHOWPIXMAP_H
#define VQ_SLIDESHOWPIXMAP_H

#include <QGraphicsPixmapItem>

namespace vq {

class SlideShowInstance;

// The picture or icon of a slide; a click on it plays or opens the slide.
class SlideShowPixmap : public QGraphicsPixmapItem
{
public:
    SlideShowPixmap(const QPixmap &pixmap, SlideShowInstance *show);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    SlideShowInstance *show = nullptr;
};

} // namespace vq

#endif
