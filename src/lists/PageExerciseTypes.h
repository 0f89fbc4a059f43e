#ifndef VQ_PAGEEXERCISETYPES_H
#define VQ_PAGEEXERCISETYPES_H

#include <QMultiMap>
#include <QString>

namespace vq {

class VarnelFileCache;

// The exercise types of the title's cached exercise pages: the part of a
// page's name after its first '#', when not empty, mapped to the page id. A
// type used by several pages has several entries. Empty for no title.
QMultiMap<QString, int> pageExerciseTypes(const VarnelFileCache *title);

} // namespace vq

#endif
