#ifndef VQ_TMPL2OPTION_H
#define VQ_TMPL2OPTION_H

#include <QString>

#include <memory>
#include <vector>

namespace vq {

// One option of a marked place in a template-2 text. The text never holds a
// semicolon or a vertical bar: both separate the parts of a stored place code.
struct Tmpl2Option
{
    QString text;
    bool correct = false;
};

// A marked place: its options in the order they are offered. The place list
// only ever grows, so a place's index (its number in the text) stays valid.
using Tmpl2Place = std::vector<std::unique_ptr<Tmpl2Option>>;
using Tmpl2PlaceList = std::vector<std::unique_ptr<Tmpl2Place>>;

} // namespace vq

#endif
