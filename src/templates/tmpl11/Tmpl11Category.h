#ifndef VQ_TMPL11CATEGORY_H
#define VQ_TMPL11CATEGORY_H

#include <QString>

namespace vq {

// One point category of a quiz's title page; questions refer to it by its
// index in the quiz's category list.
struct Tmpl11Category
{
    QString name;        // at most 40 characters when read
    QString fontSize;    // digits as typed, or empty
    QString cardImage;   // the card's picture, or empty
};

// Category names are cut to this length when read and typed.
const int tmpl11CategoryNameLength = 40;
// A title page has at most this many categories.
const int tmpl11MaxCategories = 5;

} // namespace vq

#endif
