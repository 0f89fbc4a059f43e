#include "titles/ShowDocIndex.h"

namespace vq {

bool ShowDocIndex::refreshActionColumn()
{
    return false;
}

bool ShowDocIndex::rebuildRowsIfReady()
{
    return false;
}

int ShowDocIndex::addFoundTitle(const QString &folder, bool foundLater)
{
    Q_UNUSED(folder);
    Q_UNUSED(foundLater);
    return 0;
}

bool ShowDocIndex::libraryLive()
{
    return false;
}

} // namespace vq
