#ifndef VQ_OFFSCREENPAGE_H
#define VQ_OFFSCREENPAGE_H

#include <QRect>
#include <QRectF>

namespace vq {

class VarnelFile;
class VarnelScene;
class VarnelView;

// A page of a title in a view and a page scene of their own, off the
// screen, for drawing it into a painter: printing, pictures of pages,
// snapshots of a region. The main window loads the page into it and later
// draws it; in between the page settles (web views, exercises, videos), and
// pages held so settle side by side.
class OffscreenPage
{
public:
    // An empty scene in a view of its own; with fit the view is scaled so
    // that source fills target, as the page is to be drawn.
    OffscreenPage(VarnelFile *title, const QRect &target, const QRectF &source, bool fit);
    ~OffscreenPage();
    OffscreenPage(const OffscreenPage &) = delete;
    OffscreenPage &operator=(const OffscreenPage &) = delete;

    VarnelView *view() const { return offscreenView; }
    VarnelScene *scene() const { return offscreenScene; }
    // The title the page was loaded from (compared only: it may be closed).
    VarnelFile *title() const { return pageTitle; }
    const QRect &target() const { return targetRect; }
    const QRectF &source() const { return sourceRect; }

private:
    VarnelView *offscreenView = nullptr;
    VarnelScene *offscreenScene = nullptr;
    VarnelFile *pageTitle = nullptr;
    QRect targetRect;
    QRectF sourceRect;
};

} // namespace vq

#endif
