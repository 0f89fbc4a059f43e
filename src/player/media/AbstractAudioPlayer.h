#ifndef VQ_ABSTRACTAUDIOPLAYER_H
#define VQ_ABSTRACTAUDIOPLAYER_H

#include <QDialog>
#include <QIcon>
#include <QPoint>
#include <QString>

class QAbstractButton;

namespace Ui {
class AudioPlayer;
}

namespace vq {

// The small floating window that plays the sound files of the title: play and
// pause, stop, volume and seeking. One window plays at a time: opening a file
// in one closes the window that played before. Hiding or closing the window
// releases its playback engine, so a hidden window is always silent. The
// engine itself is driven through the virtual operations of a subclass.
class AbstractAudioPlayer : public QDialog
{
    Q_OBJECT

public:
    ~AbstractAudioPlayer() override;

    // A new player window at (100, 100) without parent, not shown.
    static AbstractAudioPlayer *create();
    // A download of a title file has ended (ids below 0 belong to players):
    // the active player that waits for it opens its file again.
    static void downloadFinished(int id);
    // The window that last started opening a file, or none.
    static AbstractAudioPlayer *activePlayer();
    // The volume last set on any player, 0.0 to 1.0.
    static double lastVolume();

    // Plays the file (relative to the title folder, or to its per-user home
    // copy with inHome) of an item created by owner. A file missing from the
    // title is asked for, and the window waits for its download.
    virtual void openFile(bool inHome, const QString &path, const QString &owner);
    virtual bool setVolume(double volume) = 0;
    virtual bool isPlaying() = 0;
    virtual bool release();
    virtual bool load(const QString &fullPath) = 0;
    virtual bool setPosition(qint64 microseconds) = 0;
    virtual qint64 duration() = 0;
    virtual bool play() = 0;
    virtual bool pause() = 0;
    virtual bool stop() = 0;
    virtual bool isLoaded() = 0;

    // Stops and frees the engine and ends any wait for a download.
    void releasePlayer();
    // The id of the download this window waits for; 0 when none.
    int pendingDownload() const { return pendingDownloadId; }

    // Fits the window to its contents and moves it there.
    Q_INVOKABLE void adjustSize(QPoint moveTo);

public slots:
    // The playback position in milliseconds, as the engine reports it.
    virtual void slot_notify(qint64 time);
    // Stops once the current event has been handled.
    void slot_clickStopQueued();
    void slot_pausePlayClicked();
    void slot_stopClicked();
    void slot_volumeChanged(int percent);
    void slot_seekSliderDragged(int value);
    void slot_seekSliderPressed();
    void slot_seekSliderReleased();

protected:
    AbstractAudioPlayer(int x, int y, Ui::AudioPlayer *form, QWidget *parent);

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    Ui::AudioPlayer *ui;
    QAbstractButton *butPausePlay = nullptr;
    QAbstractButton *butStop = nullptr;
    bool inHome = false;
    QString path;
    QString owner;
    QIcon iconPlay;
    QIcon iconPause;
    QIcon iconStop;
    int pendingDownloadId = 0;
    bool seeking = false;

    static double &lastVolumeRef();

private:
    // The file's place in the title folder or its home copy; empty when the
    // name leaves that folder.
    static QString fullPathOf(bool home, const QString &relative);
    static bool isReadable(const QString &fullPath);
    void giveUp();
};

} // namespace vq

#endif
