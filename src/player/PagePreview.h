#ifndef VQ_PAGEPREVIEW_H
#define VQ_PAGEPREVIEW_H

namespace vq {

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
