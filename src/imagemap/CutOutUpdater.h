#ifndef VQ_CUTOUTUPDATER_H
#define VQ_CUTOUTUPDATER_H

#include "imagemap/ImageMapRegion.h"

#include <QImage>
#include <QList>
#include <QSet>
#include <QSize>
#include <QString>
#include <QTransform>

namespace vq {

// Cuts again the cut-out items that were made from a picture's image-map
// regions, once the picture changed. This program makes no cut-outs yet,
// so there is never one to update.
class CutOutUpdater
{
public:
    CutOutUpdater(int itemId, int pageId, const QList<ImageMapRegion> &regions,
                  const QSize &pictureSize);

    // True when cut-outs of the picture's regions exist: none are made yet.
    bool hasCutOuts() const { return false; }
    // The new picture and where it lies on the page.
    void setSource(const QString &path, const QImage &picture, const QTransform &placement,
                   const QSize &size);
    // Cuts again; the ids of the pages it changed join the set (with no
    // cut-outs, none).
    void run(QSet<int> &changedPages);

private:
    int item = -1;
    int page = -1;
    QList<ImageMapRegion> regions;
    QSize pictureSize;
    QString sourcePath;
    QImage source;
    QTransform placement;
    QSize sourceSize;
};

} // namespace vq

#endif
