#ifndef VQ_VIDEOITEM2QTAV_H
#define VQ_VIDEOITEM2QTAV_H

#include "items/BoxSizedItem.h"
#include "items/GraphicsFileItem.h"
#include "player/media/VideoChapters.h"
#include "player/qtav/AVError.h"
#include "player/qtav/AVPlayer.h"
#include "player/qtav/GraphicsItemRenderer.h"

#include <QList>
#include <QPropertyAnimation>
#include <QRect>
#include <QTimer>
#include <QUrl>

class QMenu;
class QPixmap;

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

// A video played by the program's own player (type "video2") inside the
// page. The item shows the player's pictures and paints its control bar over
// its lower edge: play/pause button, volume wedge, progress track with the
// chapter marks of the video's ".vtt" file, and the full-screen button. While
// the media cannot be shown a dark veil with a status or error text covers
// it. Full screen, the player goes on and only the pictures move to the
// full-screen dialog and back.
class VideoItem2QtAV : public QtAV::GraphicsItemRenderer, public GraphicsFileItem, public BoxSizedItem
{
    Q_OBJECT
    Q_PROPERTY(qreal uiHeight READ getUiHeight WRITE setUiHeight NOTIFY uiHeightChanged)

public:
    // Bar geometry in item coordinates.
    static constexpr int barHeight = 64;
    static constexpr int trackStart = 288;
    static constexpr int wedgeLeft = 74;
    static constexpr int wedgeRight = 255;
    // How near a click or the pointer must come to a chapter mark.
    static constexpr int chapterReach = 31;
    // How far beyond either end of the track a click still counts.
    static constexpr int trackSlack = 16;

    VideoItem2QtAV(QGraphicsView *view, const FileItem &row, int home);
    ~VideoItem2QtAV() override;

    // The same value as setVideoVolume.
    static void setSharedVolume(double volume);

    QtAV::AVPlayer *avPlayer() const { return player; }
    // A copy of the chapters read from the video's chapter file.
    QList<VideoChapter> chapters() const { return chapterReader.chapters; }
    // The widget the item's pictures appear on (the view's viewport).
    QWidget *rendererWidget() { return widget(); }
    // The context menu, built on the first request.
    QMenu *menu();
    // The full-screen dialog once it has been needed.
    VideoFullscreenQtAV *fullScreenDialog() const { return fullScreen; }
    // The address the player was given first: a local path or a network
    // address; empty when the source names nothing the item may play.
    QString source() const;

    // --- sources (VideoItem2QtAVSources.cpp)
    // Appends the media candidates, chapter files and trace letters of the
    // row's src.
    void resolveSources();
    // The chapter file of a media address: cut at the last "." of the whole
    // address, ".vtt" appended.
    static QUrl chapterFileUrl(const QUrl &url);
    const QList<QUrl> &sourceList() const { return sources; }
    const QList<QUrl> &chapterFileList() const { return chapterFiles; }
    QString trace() const { return sourceTrace; }
    bool isHomeFlag() const { return homeFlag; }

    // --- the bar (VideoItem2QtAVPaint.cpp)
    qreal getUiHeight() const { return uiHeight; }
    void setUiHeight(qreal height);
    // Slides the bar in or out; a slide that runs is never reversed.
    void setUiVisible(bool show);
    bool isUiShown() const;
    bool areControlsReady() const { return controlsReady; }
    // The bar goes when this runs out.
    bool isHideTimerActive() const { return hideTimer.isActive(); }
    bool isBarSliding() const { return animation.state() == QAbstractAnimation::Running; }
    // The bar as painted last (empty before).
    QRect paintedBarRect() const { return barRect; }
    // The right end of the seek area plus 64 (E) and the track's length (P).
    int seekEnd() const;
    int trackLength() const { return seekEnd() - 383; }
    // Where on the track (offset from its start) a time lies, in floating
    // point so that long videos on wide items keep their place.
    static double trackOffset(qint64 timeMs, int trackLength, qint64 durationMs);
    // The text of the veil for the current state; empty without one.
    QString veilText() const;
    bool showsVeil() const;
    // The media is still being opened: the item shows its loading veil.
    bool isMediaLoading() const;
    QtAV::AVError storedError() const { return lastError; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // --- mouse (VideoItem2QtAVMouse.cpp)
    void setVolumeAt(int x);
    // Where a click or drag at x on the bar sends the video, in
    // milliseconds; -1 when it sends it nowhere.
    qint64 seekTargetAt(int x) const;
    void seekAt(int x);
    // The first chapter, in list order, whose mark lies within reach of the
    // track offset d; -1 when none does.
    int chapterNear(int offset) const;

    // Shows the video full screen, starting it first when it does not play.
    void playFullScreen();

    // --- the item interface
    void doAction(bool force) override;
    void buildContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void updateToolTip() override;
    void applyProp(const FileItem &row, bool save) override;

    // --- properties (VideoItem2QtAVProp.cpp)
    static void editVideoProp(FileItem &row, VideoItem2QtAV *item);
    static void applyRecord(FileItem &row, VideoItem2QtAV *item, bool save);
    static void editPropById(int id);
    // The address doAction hands to the desktop: the last candidate, when
    // it is a web address or a file of the title, its home copy or its cache.
    QUrl actionUrl() const;

    // Resizes the picture and the bar and stores the size in the row
    // (negative sides count as 0).
    void setSize(int width, int height) override;
    void resizeRenderer(int width, int height) override;

signals:
    void uiHeightChanged(qreal height);

public slots:
    void slot_updateOverstrike();
    void slot_play(int start, int stop);
    void shiftFront();
    void shiftBack();
    void toBack();
    void toMiddle();
    void toFront();
    void lockAnonymous();
    void unlockAnonymous();
    void editProp();
    void slot_setSize();
    void slot_update();
    void slot_uiHideTimeout();
    void handleError(const QtAV::AVError &error);
    void catchStopper();
    void slot_bufferChanged(qreal progress);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    static void makeIcons();
    // False in the touch interface: playback opens the full-screen player.
    static bool hasFullScreenButton();
    void handOver();
    void showFullScreenNow();
    void dropFailedCandidates();
    void releasePlayer();
    void paintVeil(QPainter *painter);
    void paintBar(QPainter *painter);
    QString errorText() const;
    QString playerFile() const;
    // The folders whose files the item may hand to the desktop.
    static QStringList ownFolders();

    QMenu *contextMenu = nullptr;
    bool homeFlag = false;
    QtAV::AVPlayer *player = nullptr;
    VideoFullscreenQtAV *fullScreen = nullptr;
    bool fullScreenOnPlay = false;
    bool controlsReady = false;
    QtAV::AVError lastError;
    qreal uiHeight = 0;
    QRect barRect = QRect(QPoint(0, 0), QPoint(-1, -1));
    QPropertyAnimation animation;
    QTimer hideTimer;
    int dragMode = -1;
    // The next candidate waits to be loaded.
    bool candidatePending = false;
    QList<QUrl> sources;
    QList<QUrl> chapterFiles;
    QString sourceTrace;
    VideoChapters chapterReader;
};

} // namespace vq

#endif
