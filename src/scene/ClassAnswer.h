#ifndef VQ_CLASSANSWER_H
#define VQ_CLASSANSWER_H

#include <typeinfo>
#include <vector>

namespace vq {

// Whether an object is a Target. That depends on its class alone and a page
// holds items of a few classes: the cast across the many bases of a page
// item is made once for each class, not for each item. For the GUI thread's
// scenes only (the answers kept are not shared between threads).
template <class Target, class Source>
bool isOfClass(Source *object)
{
    struct Kind
    {
        const std::type_info *type;
        bool is;
    };
    static std::vector<Kind> kinds;
    const std::type_info *type = &typeid(*object);
    for (const Kind &kind : kinds) {
        if (kind.type == type)
            return kind.is;
    }
    const bool is = dynamic_cast<Target *>(object) != nullptr;
    kinds.push_back(Kind{type, is});
    return is;
}

} // namespace vq

#endif
