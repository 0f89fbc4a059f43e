#ifndef VQ_IMAGEMAPTARGETS_H
#define VQ_IMAGEMAPTARGETS_H

#include <QList>

namespace vq {

class TitleSavepoint;

// Takes a deleted item (group false) or item group (group true) out of the
// action lists of every image-map region that names it, inside the caller's
// savepoint: action group 1 marks a group target, 0, 2 or none an item. The
// image items whose maps changed are added to imageIds, each once. False when
// a statement failed (the savepoint then holds the reason).
bool removeDeletedMapTarget(TitleSavepoint &work, int targetId, bool group, QList<int> &imageIds);

// The image items among these that the page scene shows take their regions
// from the stored map again.
void reloadShownImageMaps(const QList<int> &imageIds);

} // namespace vq

#endif
