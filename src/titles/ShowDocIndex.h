#ifndef VQ_SHOWDOCINDEX_H
#define VQ_SHOWDOCINDEX_H

#include <QString>

namespace vq {

// The teacher's title library. No action of this build opens it, so the
// downloads find none: every call reports that no library is open.
class ShowDocIndex
{
public:
    // Repaints the action column of the open library; false without one.
    static bool refreshActionColumn();
    // Rebuilds the rows of the open library when its data are ready.
    static bool rebuildRowsIfReady();
    // Hands a newly downloaded title (its folder relative to the documents
    // folder) to the open library: 0 when no library took it.
    static int addFoundTitle(const QString &folder, bool foundLater);
    // True while a library window is open.
    static bool libraryLive();
};

} // namespace vq

#endif
