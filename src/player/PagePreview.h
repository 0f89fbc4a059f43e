#ifndef VQ_PAGEPREVIEW_H
#define VQ_PAGEPREVIEW_H

#include <QColor>
#include <QPixmap>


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

class VarnelScene;

// Renders the whole page loaded in the scene, scaled to the preview size
// (212 pixels wide, heightForWidth high, aspect ratio ignored), stores it as
// the page's preview in the open title and returns it; stored tells whether
// the title took it. Null when nothing could be rendered.
QPixmap renderPagePreview(VarnelScene *scene, int pageId, bool *stored = nullptr);
// Loads the page into the scene for rendering off the screen. A picture
// turned by exactly -90 degrees is shown turned by -270 degrees with its
// picture upside down, which looks the same.
void loadPageForPreview(VarnelScene *scene, int pageId);

} // namespace vq

#endif
