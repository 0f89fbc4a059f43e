#ifndef VQ_ABSTRACTAUDIOPLAYER_H
#define VQ_ABSTRACTAUDIOPLAYER_H

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace QtAV {
class AVPlayer;
}

namespace vq {

// The audio player window: plays one audio file of the open title at a time.
// Only one player window is the active one; opening a file in another
// closes the previous active window.
class AbstractAudioPlayer : public QWidget
{
    Q_OBJECT

public:
    // A new player window without parent, not shown.
    static AbstractAudioPlayer *create();
    ~AbstractAudioPlayer() override;

    // Plays the file (relative to the title folder, or to its home copy with
    // home set), asking the network utilities for it when it is missing.
    // False when the file is not at hand (a download may have started).
    bool openFile(bool home, const QString &path, const QString &titlePath);

    // The local file played last, empty before the first.
    QString file() const { return playedFile; }
    QtAV::AVPlayer *player() const { return avPlayer; }
    static AbstractAudioPlayer *activePlayer();

public slots:
    // 0 to 100.
    void slot_volumeChanged(int volume);

protected:
    AbstractAudioPlayer();

private:
    QtAV::AVPlayer *avPlayer = nullptr;
    QLabel *nameLabel = nullptr;
    QString playedFile;
};

} // namespace vq

#endif
