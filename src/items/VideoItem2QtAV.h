#ifndef VQ_VIDEOITEM2QTAV_H
#define VQ_VIDEOITEM2QTAV_H

#include "items/GraphicsFileItemGI.h"
#include "player/media/VideoChapters.h"
#include "player/qtav/AVPlayer.h"
#include "player/qtav/VideoRenderer.h"

#include <QUrl>

namespace vq {

class VideoFullscreenQtAV;

// The audio buffer of the QtAV players in samples, from the INI file's
// "QtAVBufferSamples" (-1 when unset or not a whole number). Taken once, on
// first use; a value above 0 replaces the player's default buffer.
int qtAvBufferSamples();

// The volume of every video the program plays itself, 0.5 at start; the
// video items and the full-screen players write it.
double videoVolume();
void setVideoVolume(double volume);

// A video played by the program's own player (type "video2"). The item is
// where its player shows the pictures on the page; full screen, the player
// goes on and only the pictures move to the full-screen dialog and back.
class VideoItem2QtAV : public GraphicsFileItemGI, public QtAV::VideoRenderer
{
    Q_OBJECT

public:
    VideoItem2QtAV(QGraphicsView *view, const FileItem &row, int homeHint);
    ~VideoItem2QtAV() override;

    // The same value as setVideoVolume.
    static void setSharedVolume(double volume);

    QtAV::AVPlayer *avPlayer() const { return player; }
    // A copy of the chapters read from the video's chapter file.
    QList<VideoChapter> chapters() const { return chapterReader.chapters; }
    // The widget the item's pictures appear on (the view's viewport).
    QWidget *rendererWidget() { return widget(); }
    // The full-screen dialog once it has been needed.
    VideoFullscreenQtAV *fullScreenDialog() const { return fullScreen; }
    // The local file or address played; empty when the source names none
    // the item may play.
    QString source() const { return sourceUrl.isLocalFile() ? sourceUrl.toLocalFile() : sourceUrl.toString(); }

    // Shows the video full screen, starting it first when it does not play.
    void playFullScreen();

    void setSize(int width, int height) override;
    void resizeRenderer(int width, int height) override;
    QWidget *widget() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    int homeHint;

public slots:
    void catchStopper();
    void slot_update();

protected:
    void updateRenderer() override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void resolveSource();
    void handOver();

    bool homeFlag = false;
    QtAV::AVPlayer *player = nullptr;
    VideoFullscreenQtAV *fullScreen = nullptr;
    bool fullScreenOnPlay = false;
    QUrl sourceUrl;
    VideoChapters chapterReader;
};

} // namespace vq

#endif
