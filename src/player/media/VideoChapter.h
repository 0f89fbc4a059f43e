#ifndef VQ_VIDEOCHAPTER_H
#define VQ_VIDEOCHAPTER_H

#include <QList>
#include <QString>

namespace vq {

// One chapter of a video: where it starts and what it is called.
struct VideoChapter
{
    int startMs = 0;   // from the beginning of the video, never negative
    QString title;     // empty until the cue's text line has been read
};

using VideoChapterList = QList<VideoChapter>;

} // namespace vq

#endif
