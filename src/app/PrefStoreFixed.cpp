#include "app/PrefStore.h"

namespace vq {

bool PrefStore::isFixedByIni(int n) const
{
    return n >= 0 && n < flagCount && iniOnlyFlags.test(n);
}

} // namespace vq
