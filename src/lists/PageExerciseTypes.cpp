/*
 * Walks the cached pages once and collects the name suffixes of those whose exc is 1.
 */
#include "lists/PageExerciseTypes.h"

#include "titledb/FilePage.h"
#include "titledb/VarnelFileCache.h"

namespace vq {

QMultiMap<QString, int> pageExerciseTypes(const VarnelFileCache *title)
{
    QMultiMap<QString, int> types;
    if (!title)
        return types;
    for (auto it = title->pagesCache().constBegin(); it != title->pagesCache().constEnd(); ++it) {
        const FilePage *page = it.value();
        if (!page || page->exc != 1)
            continue;
        const int hash = page->name.indexOf(QLatin1Char('#'));
        if (hash < 0)
            continue;
        // Only the first '#' splits the name: "Test#a#b" gives "a#b", while "Test#" gives an empty
        // type and is left out.
        const QString type = page->name.mid(hash + 1);
        if (!type.isEmpty())
            types.insert(type, it.key());
    }
    return types;
}

} // namespace vq
