#ifndef VQ_GAMEITEMFIT_H
#define VQ_GAMEITEMFIT_H

#include <QFontMetrics>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

namespace vq {

// Size fitting the game runtimes share.

// Without enlarge a size that fits the box comes back unchanged and a larger
// one shrinks, keeping its aspect ratio; with enlarge the size of the same
// aspect ratio that fills the box in one dimension.
QSize scaleSizeToFit(const QSize &size, const QSize &box, bool enlarge);
// The centred cut of the picture with the aspect ratio of aspect.
QPixmap cropToAspect(const QPixmap &picture, const QSize &aspect);
// The width of the widest line ("\n"-separated) of the text; 0 for none.
int maxLineWidth(const QString &text, const QFontMetrics &metrics);
// The largest part of area that none of the obstacles overlaps, cut off one
// obstacle after the other at its nearest side; the whole area when what
// would be left is below a sixth of it, too small to play in.
QRect largestClearPart(const QRect &area, const QList<QRect> &obstacles);

} // namespace vq

#endif
