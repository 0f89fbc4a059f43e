/*
 * Answers from iniOnlyFlags, which load() fills, so before loading nothing is fixed.
 */
#include "app/PrefStore.h"

namespace vq {

bool PrefStore::isFixedByIni(PrefFlag f) const
{
    const int n = prefFlagIndex(f);
    return n >= 0 && n < flagCount && iniOnlyFlags.test(n);
}

} // namespace vq
