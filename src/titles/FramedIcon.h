#ifndef VQ_FRAMEDICON_H
#define VQ_FRAMEDICON_H

#include <QImage>
#include <QString>

namespace vq {

// The picture at path fitted into 32 x 32 (aspect kept, smooth) with a thin
// gray frame from (0, 0) to (width - 2, height - 2): the pause and play
// buttons of the library cells.
QImage framedIcon(const QString &path);

} // namespace vq

#endif
