#ifndef VQ_CACHEDPIXMAP_H
#define VQ_CACHEDPIXMAP_H

#include <QPixmap>
#include <QString>

namespace vq {

// The picture of the file at the path, loaded once per process and kept: the
// overlay pictures the page views draw over previews. A path that could not
// be loaded stays a null picture, even after the file appears. GUI thread
// only.
QPixmap cachedPixmap(const QString &path);

} // namespace vq

#endif
