#ifndef VQ_PAGEPICTURERENDERING_H
#define VQ_PAGEPICTURERENDERING_H

#include <QList>

class QGraphicsScene;
class QGraphicsItem;

namespace vq {

// Held while the page scene renders the page into a picture (its preview):
// the transform handles of the selection and what page scripts show over
// the page (the shield, printed texts) are hidden meanwhile and shown again
// when it goes, and page items paint no selection marks.
class PagePictureRendering
{
public:
    explicit PagePictureRendering(QGraphicsScene *scene);
    ~PagePictureRendering();
    PagePictureRendering(const PagePictureRendering &) = delete;
    PagePictureRendering &operator=(const PagePictureRendering &) = delete;

    // True while some scene renders its page picture.
    static bool active();

private:
    QList<QGraphicsItem *> hidden;
};

} // namespace vq

#endif
