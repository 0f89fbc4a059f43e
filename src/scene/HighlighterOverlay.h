#ifndef VQ_HIGHLIGHTEROVERLAY_H
#define VQ_HIGHLIGHTEROVERLAY_H

#include <QImage>

namespace vq {

// One tile under a running highlighter stroke: the tile as it was when the
// stroke reached it and the stroke painted so far, so that overlapping parts
// of one stroke do not darken each other.
struct HighlighterOverlay
{
    QImage base;
    QImage overlay;
};

} // namespace vq

#endif
