#include "imagemap/CutOutUpdater.h"

namespace vq {

CutOutUpdater::CutOutUpdater(int itemId, int pageId, const QList<ImageMapRegion> &regions_,
                             const QSize &pictureSize_)
    : item(itemId), page(pageId), regions(regions_), pictureSize(pictureSize_)
{
}

void CutOutUpdater::setSource(const QString &path, const QImage &picture,
                              const QTransform &placement_, const QSize &size)
{
    sourcePath = path;
    source = picture;
    placement = placement_;
    sourceSize = size;
}

void CutOutUpdater::run(QSet<int> &changedPages)
{
    Q_UNUSED(changedPages);
}

} // namespace vq
