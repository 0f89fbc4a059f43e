#ifndef VQ_IMAGEMAPDIALOGBACKGROUND_H
#define VQ_IMAGEMAPDIALOGBACKGROUND_H

#include <QGraphicsProxyWidget>

class QImage;

namespace vq {

class ImageMapDialogBackgroundW;

// The picture under the regions of the image-map editor (z 0): a proxy of
// the widget that paints it; neither movable nor selectable.
class ImageMapDialogBackground : public QGraphicsProxyWidget
{
public:
    explicit ImageMapDialogBackground(QImage *image);
    ~ImageMapDialogBackground() override;

    // The editor's zoom factor, at which the picture is resampled.
    void setScale(double scale);

private:
    ImageMapDialogBackgroundW *paintWidget = nullptr;
};

} // namespace vq

#endif
