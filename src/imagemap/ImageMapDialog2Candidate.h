#ifndef VQ_IMAGEMAPDIALOG2CANDIDATE_H
#define VQ_IMAGEMAPDIALOG2CANDIDATE_H

#include "imagemap/ImageMapRegion.h"

#include <QList>

namespace vq {

// One action list the region action table offers, before it becomes a row;
// checked when it is what the region triggers now.
struct ImageMapDialog2Candidate {
    QList<ImageMapAction> actions;
    bool checked = false;
};

} // namespace vq

#endif
