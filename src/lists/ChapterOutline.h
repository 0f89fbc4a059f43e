#ifndef VQ_CHAPTEROUTLINE_H
#define VQ_CHAPTEROUTLINE_H

#include <QList>
#include <QPair>

namespace vq {

class VarnelFile;

// The chapters shown in the panel as (chapter id, depth) pairs, depth 0 for
// the children of the root chapter: depth first, each chapter right before
// its sub-chapters, siblings by the ord of their page. A hidden chapter is
// left out; its sub-chapters are listed at their own depth. Empty without a
// title.
QList<QPair<int, int>> chapterOutline(const VarnelFile *title);

} // namespace vq

#endif
