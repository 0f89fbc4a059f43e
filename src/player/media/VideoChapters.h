#ifndef VQ_VIDEOCHAPTERS_H
#define VQ_VIDEOCHAPTERS_H

#include "player/media/VideoChapter.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QUrl>

namespace vq {

class NetObjAlter;

// The chapters of a video, read from its ".vtt" chapter file: the start of
// each cue and the first text line after its timing line. The file is looked
// for among candidate addresses: the first local one that exists is read at
// once; otherwise the web addresses are downloaded as alternatives. Chapters
// that arrive later are simply there at the owner's next look.
class VideoChapters : public QObject
{
    Q_OBJECT

public:
    // A chapter file is read up to this size; the chapters of the complete
    // lines before it stay. A download that announces a larger file is
    // refused before its body is read.
    static constexpr int maxFileBytes = 1024 * 1024;

    VideoChapters();
    ~VideoChapters() override;

    // Starts finding and reading the chapter file among the candidates, in
    // their order of preference. Chapters found earlier stay.
    void load(QList<QUrl> candidates);
    // Reads a local chapter file at once. False, changing nothing, when it
    // does not exist, cannot be opened or lies outside the open title's
    // folder, its home copy and the per-user cache.
    bool loadLocalFile(const QString &path);

    // True while a chapter file is being downloaded.
    bool isDownloading() const { return request != nullptr; }

    QList<VideoChapter> chapters;

public slots:
    void slot_netObj(int bytesCnt);

private:
    static bool isReadablePlace(const QString &path);
    void dropRequest();
    void processBuffer(bool final);
    void parseLine(const QByteArray &bytes);
    static int cueStartMs(const QString &timing);

    NetObjAlter *request = nullptr;
    bool expectTitle = false;
    QByteArray buffer;
};

} // namespace vq

#endif
