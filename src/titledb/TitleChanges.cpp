#include "titledb/TitleChanges.h"

namespace vq {

TitleChanges *TitleChanges::instance()
{
    // Made on first use and kept until the process ends: a writer may
    // announce at any time, before the window is made and after it went.
    static TitleChanges *const hub = new TitleChanges;
    return hub;
}

} // namespace vq
