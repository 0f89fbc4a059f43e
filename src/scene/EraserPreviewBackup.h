#ifndef VQ_ERASERPREVIEWBACKUP_H
#define VQ_ERASERPREVIEWBACKUP_H

#include <QImage>

namespace vq {

class FreeHandTile;

// A tile's picture as it was before the eraser preview cleared part of it.
struct EraserPreviewBackup
{
    FreeHandTile *tile = nullptr;
    QImage image;
};

} // namespace vq

#endif
