#ifndef VQ_PAGEPREVIEW_H
#define VQ_PAGEPREVIEW_H

#include <QColor>

namespace vq {

// The light yellow behind the current page in the page previews and behind
// the rows of the active page in the exercise list and the object manager.
extern const QColor currentPageColor;

// The preview picture of a page of the open title.
class PagePreview
{
public:
    // The preview height for that width: round(width x page height / page
    // width), at least 1; 1 when the page width is not positive or no title
    // is open.
    static int heightForWidth(int width, int pageId);
};

} // namespace vq

#endif
