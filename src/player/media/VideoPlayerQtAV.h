#ifndef VQ_VIDEOPLAYERQTAV_H
#define VQ_VIDEOPLAYERQTAV_H

#include <QString>
#include <QWidget>

namespace QtAV {
class AVPlayer;
class WidgetRenderer;
}

namespace vq {

// The stand-alone video player window: plays one media file given by its
// address (a file URL as text) and deletes itself when closed.
class VideoPlayerQtAV : public QWidget
{
    Q_OBJECT

public:
    VideoPlayerQtAV(const QString &address, QWidget *parent = nullptr);
    ~VideoPlayerQtAV() override;

    // The local file played, empty when the address names none.
    QString file() const { return playedFile; }
    QtAV::AVPlayer *player() const { return avPlayer; }

private:
    QtAV::AVPlayer *avPlayer = nullptr;
    QtAV::WidgetRenderer *renderer = nullptr;
    QString playedFile;
};

} // namespace vq

#endif
