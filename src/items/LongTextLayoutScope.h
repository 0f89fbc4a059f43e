#ifndef VQ_LONGTEXTLAYOUTSCOPE_H
#define VQ_LONGTEXTLAYOUTSCOPE_H

#include <QList>
#include <QPointer>

class QGraphicsWebView;

namespace vq {

// While a scope lives, a long text put into the body of a view's page
// (putLongBodyText) is laid out when the scope says so, not at once. The
// page loader opens one around making a page's items and lays their long
// texts out once it let go of the rows they were made from: the layout,
// as large as the text's elements, then stands beside no copy of the text
// (the item itself keeps none, TextItem::leaveLongTextInTitle). The first
// scope opened takes the texts while it lives; what it still holds when it
// ends is laid out then.
class LongTextLayoutScope
{
public:
    LongTextLayoutScope();
    ~LongTextLayoutScope();
    LongTextLayoutScope(const LongTextLayoutScope &) = delete;
    LongTextLayoutScope &operator=(const LongTextLayoutScope &) = delete;

    // Lays out the texts taken so far, in the order they came.
    void layOut();
    // Takes the view's text to be laid out later; false, with nothing
    // taken, while no scope is open.
    static bool takeLater(QGraphicsWebView *view);

private:
    QList<QPointer<QGraphicsWebView>> views;
};

} // namespace vq

#endif
