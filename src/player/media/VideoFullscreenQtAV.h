#ifndef VQ_VIDEOFULLSCREENQTAV_H
#define VQ_VIDEOFULLSCREENQTAV_H

#include "player/media/VideoChapter.h"
#include "player/qtav/AVPlayer.h"

#include <QDialog>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>

namespace QtAV {
class WidgetRenderer;
}

namespace vq {

class VideoControlPanelQtAV;
class VideoItem2QtAV;
class VideoPlayerQtAV;

// A video over the whole screen, with the control bar that slides in over
// its bottom edge while the mouse moves. The page item or stand-alone window
// whose video is shown keeps playing it: only the player's picture comes
// here, and goes back whenever the dialog closes.
class VideoFullscreenQtAV : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(qreal uiHeight READ getUiHeight WRITE setUiHeight NOTIFY uiHeightChanged)

public:
    explicit VideoFullscreenQtAV(VideoItem2QtAV *item);
    explicit VideoFullscreenQtAV(VideoPlayerQtAV *standalonePlayer);
    ~VideoFullscreenQtAV() override;

    qreal getUiHeight() const { return uiHeight; }
    void setUiHeight(qreal height);
    // Slides the bar in or out; a slide that runs is never reversed.
    void setUiVisible(bool show);

    QtAV::WidgetRenderer *videoRenderer() const { return renderer; }
    QtAV::AVPlayer *avPlayer() const { return player; }
    VideoControlPanelQtAV *controlPanel() const { return panel; }
    // 64 in full screen, 32 in a stand-alone window.
    int barHeight() const;
    // How often the position was looked at since the window opened.
    int positionChecks() const { return positionCheckCount; }
    // The chapters of the page item shown, none without one.
    QList<VideoChapter> chapters() const;
    // The position the bar was last painted for.
    qint64 paintedPosition() const { return lastPaintedPosition; }
    void setPaintedPosition(qint64 position) { lastPaintedPosition = position; }

    // Areas of the bar at x (bar coordinates) for a bar w pixels wide.
    enum Area { NoArea, PlayArea, VolumeArea, SeekArea, RightButton };
    static Area areaAt(int x, int w);
    // Where the seek track starts and how long it is.
    static constexpr int trackStart = 288;
    static int trackLength(int w);

signals:
    void uiHeightChanged(double height);

public slots:
    virtual void slot_stateChanged(QtAV::AVPlayer::State state);
    void slot_positionChanged();
    void slot_uiHeightChanged(double height);
    void slot_uiHideTimeout();

protected:
    // For the stand-alone window, which sets up the rest itself.
    explicit VideoFullscreenQtAV(QWidget *parent);

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    // The player's picture goes back to the page item or stand-alone window.
    void returnRenderer();
    // The bar, its animation and timers and the connections to the player.
    void setUpControls(int barHeight);
    // The press steps both kinds share: true when the press went on the bar
    // (x in bar coordinates, w its width), false when it only showed it.
    bool pressOnBar(QMouseEvent *event, int *x, int *w);
    void setVolumeFrom(int screenX);
    void seekFrom(int screenX);
    void updateChapterToolTip(const QPoint &screenPos);

    QtAV::WidgetRenderer *renderer = nullptr;
    QPointer<VideoItem2QtAV> item;
    QPointer<VideoPlayerQtAV> standalonePlayer;
    QPointer<QtAV::AVPlayer> player;
    qint64 lastPaintedPosition = -1;
    VideoControlPanelQtAV *panel = nullptr;
    qreal uiHeight = 0;
    QPropertyAnimation uiAnimation;
    QTimer uiHideTimer;
    QTimer positionTimer;
    int positionCheckCount = 0;
    int dragMode = -1;
    bool forStandalone = false;

private:
    void setUpFullScreen();
    // The chapter whose mark lies within 31 pixels of offset on the track,
    // first in list order; -1 when none does.
    int chapterNear(int offset, int length, qint64 duration) const;
};

} // namespace vq

#endif
