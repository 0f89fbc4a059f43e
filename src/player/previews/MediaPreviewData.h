#ifndef VQ_MEDIAPREVIEWDATA_H
#define VQ_MEDIAPREVIEWDATA_H

#include <QString>

class QLabel;

namespace vq {

class FileItem;

// One entry of the media list: a picture, time line, sound or video item.
class MediaPreviewData
{
public:
    explicit MediaPreviewData(const FileItem &row);
    MediaPreviewData(int id, const QString &type, bool home, const QString &src, const QString &name,
                     int albumId, const QString &createdBy);

    // The thumbnail still waits for its picture and no download is running.
    bool isPending() const { return pendingLabel && !waitingForFile; }
    // "1" for a file of the home copy, else "0", followed by the source: the
    // identity of a thumbnail across rebuilds of the list.
    QString thumbnailKey() const;

    int id = -1;
    QString type;
    bool home = false;
    QString src;
    QString name;
    int albumId = -1;
    QString createdBy;
    QLabel *pendingLabel = nullptr;
    bool waitingForFile = false;
};

} // namespace vq

#endif
