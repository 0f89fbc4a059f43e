#ifndef VQ_VIDEOCONTROLPANELQTAV_H
#define VQ_VIDEOCONTROLPANELQTAV_H

#include <QWidget>

namespace vq {

class VideoFullscreenQtAV;

// The control bar of the video players: a translucent window of its own that
// its owner places over its bottom edge. Play/pause, the volume wedge, the
// seek track with chapter marks and, except in touch mode, the button that
// switches between window and full screen.
class VideoControlPanelQtAV : public QWidget
{
    Q_OBJECT

public:
    explicit VideoControlPanelQtAV(VideoFullscreenQtAV *owner);

    // Touch mode: the pictures were made without the right button.
    static bool isTouchLayout();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static void makePictures();
    void forward(QMouseEvent *event);

    VideoFullscreenQtAV *owner;
};

} // namespace vq

#endif
