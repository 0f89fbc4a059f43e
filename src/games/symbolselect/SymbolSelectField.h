#ifndef VQ_SYMBOLSELECTFIELD_H
#define VQ_SYMBOLSELECTFIELD_H

#include "titledb/FileItem.h"

#include <QList>

namespace vq {

// One field of the symbol-switching exercise: the page item the pupil
// clicks, its indicators (set by the generation), its copies of the symbol
// items (filled by the generation) and the ids of its correct symbols in the
// order they were ticked.
struct SymbolSelectField
{
    int id = -1;
    int correctId = -1;
    int wrongId = -1;
    QList<FileItem> copies;
    QList<int> items;
};

} // namespace vq

#endif
