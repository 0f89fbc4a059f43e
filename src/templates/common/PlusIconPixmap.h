#ifndef VQ_PLUSICONPIXMAP_H
#define VQ_PLUSICONPIXMAP_H

#include <QPixmap>
#include <QSize>

namespace vq {

// The "add" icon of the configurators: a white rounded square with a black
// outline and a green plus on a transparent pixmap of the given size.
QPixmap plusIconPixmap(const QSize &size);

} // namespace vq

#endif
