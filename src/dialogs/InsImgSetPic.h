#ifndef VQ_INSIMGSETPIC_H
#define VQ_INSIMGSETPIC_H

#include <QGraphicsPixmapItem>
#include <QImage>

#include <functional>

namespace vq {

// The picture being edited on the preview scene of the captioned image-set
// dialog. It is no page item: its resize handles change it on screen only,
// and the end of a resize draws the picture again at its new size.
class InsImgSetPic : public QGraphicsPixmapItem
{
public:
    explicit InsImgSetPic(const QImage &picture, QGraphicsItem *parent = nullptr);

    // Takes the size the transform gives the picture, resets the transform,
    // draws the picture at that size and tells the dialog (scaled).
    void resizeFinished();

    const QImage &sourcePicture() const { return source; }
    // Called after every resizeFinished; the dialog updates its preview there.
    std::function<void()> scaled;
    // Called when the user drags the picture or a resize changes its
    // transform (not while the dialog itself moves it: moving set).
    std::function<void()> moved;
    bool moving = false;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    QImage source;
};

} // namespace vq

#endif
