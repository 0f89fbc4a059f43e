#ifndef VQ_TITLEBACKUPCOPY_H
#define VQ_TITLEBACKUPCOPY_H

#include <QString>

namespace vq {

// Copies the committed state of a title file to the target through SQLite's
// backup interface on a read-only connection of its own, so that the copy is
// consistent while the title stays open with changes not yet saved. The copy
// is made beside the target and renamed into place: a failure leaves no half
// copy. True when the target holds the copy.
bool copyTitleConsistently(const QString &source, const QString &target);

} // namespace vq

#endif
