#ifndef VQ_SLIDESHOWINSTANCE_H
#define VQ_SLIDESHOWINSTANCE_H

#include "player/media/AbstractAudioPlayer.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;

namespace vq {

class AlbumPreviewData;
class MainWindow;
class MediaPreviewData;
class SlideShowScene;

// The slide show: the entries of the media list or of the open album shown
// one at a time in the page view in place of the page, with their captions,
// drawing on every slide and timed stepping. There is at most one; the
// rest of the program reaches it through the static operations.
class SlideShowInstance : private QObject
{
    Q_OBJECT

public:
    static void showMedia(const MediaPreviewData *entry);
    static void showAlbumEntry(const AlbumPreviewData *entry);
    static void showNext();
    static void showPrev();
    static void startPlaying(int msec);
    static void stopPlaying();
    static void closeSlideShow();
    static bool isSlideShowPlaying();
    static bool isOpen();
    // The slide show was started by an album item of a page: the preview
    // dock goes with it.
    static void setOpenedFromAlbumItem(bool opened);
    static void applyTool(int tool);
    static void notifyItemName(int id, const QString &name);
    static void notifyItemAlbum(int id, int albumId);
    static void notifyPageName(int pageId);
    static void notifyItemFile(int id);
    // The open slide show, null when there is none.
    static SlideShowInstance *current();

    // The font of slide captions: the default font at twice its size.
    static QFont captionFont();

    SlideShowScene *slideScene() const { return scene; }
    int currentId() const { return id; }
    QString currentKey() const;
    int slideNumber() const;
    bool isPlaying() const { return playTimer != nullptr; }
    // The audio player of audio slides; null until the first one played.
    AbstractAudioPlayer *audioPlayerWidget() const { return audioPlayer; }
    // The page a jump slide leads to, -1 when none.
    int jumpTargetPageId() const;

    void setTool(int tool);
    void onItemName(int itemId, const QString &newName);
    void onItemAlbum(int itemId, int newAlbumId);
    void onPageName(int pageId);
    void onItemFile(int itemId);
    void activateSlide();
    void showCurrent();

public slots:
    void open(const vq::MediaPreviewData *entry);
    void open(const vq::AlbumPreviewData *entry);
    void next();
    void prev();
    void play(int msec);
    void stop();

private:
    SlideShowInstance();
    ~SlideShowInstance() override;
    static SlideShowInstance *instanceOrNew();
    void clearCurrent();
    QString pictureFolderFile(bool inHome) const;
    void addBody(int width, int available);
    void addJumpBody(int width, int available);
    void addPixmapBody(const QPixmap &pixmap, double factor, bool handCursor, int width, int available);
    void playSound();

    MainWindow *mainWindow = nullptr;
    SlideShowScene *scene = nullptr;
    QPointer<AbstractAudioPlayer> audioPlayer;
    bool home = false;
    QString src;
    QString createdBy;
    int id = -1;
    QString name;
    int albumId = 0;
    QString type;
    QList<QString> slideKeys;
    QTimer *playTimer = nullptr;
    bool albumMode = false;
    bool openedFromAlbumItem = false;
};

} // namespace vq

#endif
