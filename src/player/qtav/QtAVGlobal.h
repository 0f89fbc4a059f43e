#ifndef QTAV_QTAVGLOBAL_H
#define QTAV_QTAVGLOBAL_H

#include <QObject>

// The media playback names the program's video and audio code is written
// against, served by Qt Multimedia underneath (see AVPlayer).
namespace QtAV {
Q_NAMESPACE

// Numbered as QMediaPlayer numbers its statuses.
enum MediaStatus {
    NoMedia = 1,
    LoadingMedia = 2,
    LoadedMedia = 3,
    StalledMedia = 4,
    BufferingMedia = 5,
    BufferedMedia = 6,
    EndOfMedia = 7,
    InvalidMedia = 8
};
Q_ENUM_NS(MediaStatus)

enum SeekType {
    AccurateSeek = 0,
    KeyFrameSeek = 1,
    AnyFrameSeek = 2
};
Q_ENUM_NS(SeekType)

} // namespace QtAV

#endif
