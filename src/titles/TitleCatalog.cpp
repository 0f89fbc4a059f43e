#include "titles/TitleCatalog.h"

namespace vq {

bool TitleCatalog::refreshProgress()
{
    return false;
}

bool TitleCatalog::updateRows()
{
    return false;
}

} // namespace vq
