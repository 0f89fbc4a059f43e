#ifndef VQ_VIDEOPLAYERQTAV_H
#define VQ_VIDEOPLAYERQTAV_H

#include "player/media/VideoFullscreenQtAV.h"

#include <QString>

namespace vq {

// The stand-alone video window: plays one video file (its local URL as
// text) in a 640 × 480 window with the control bar, and shows it full screen
// on a double click or the bar's right button. Closing it stops the video.
class VideoPlayerQtAV : public VideoFullscreenQtAV
{
    Q_OBJECT

public:
    VideoPlayerQtAV(const QString &fileUrl, QWidget *parent = nullptr);
    ~VideoPlayerQtAV() override;

    // The local file played, empty when the address names none.
    QString file() const { return playedFile; }
    // Shows the video full screen in a new dialog, which goes when it closes.
    VideoFullscreenQtAV *openFullScreen();

public slots:
    void reject() override;
    void slot_stateChanged(QtAV::AVPlayer::State state) override;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QString playedFile;
};

} // namespace vq

#endif
