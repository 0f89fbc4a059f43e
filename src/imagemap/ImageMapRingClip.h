#ifndef VQ_IMAGEMAPRINGCLIP_H
#define VQ_IMAGEMAPRINGCLIP_H

#include "imagemap/ImageMapRegion.h"

#include <QList>
#include <QPoint>
#include <QPointF>

namespace vq {

class ImageMapDialogPoint;

// The cycle a ring of handles shows, clipped to [0, width] x [0, height]:
// stretches outside run along the rectangle's border. A lone handle is kept
// as it is; a ring wholly outside may give no point at all.
ImageMapCycle cycleFromRing(ImageMapDialogPoint *head, int width, int height);
// The same clip of a closed outline (the ring's handle positions in ring
// order).
QList<QPoint> clipRingPoints(const QList<QPointF> &ring, int width, int height);
QList<QPoint> clipRingPoints(const QList<QPoint> &ring, int width, int height);

} // namespace vq

#endif
