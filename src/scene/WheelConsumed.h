#ifndef VQ_WHEELCONSUMED_H
#define VQ_WHEELCONSUMED_H

namespace vq {

// Set by a page item that used a wheel event itself (a time line scrolling
// its strip, a web view scrolling its page), so that the page scene neither scrolls nor turns the page for
// it. The scene clears it before it hands a wheel event to the items.
extern bool wheelTakenByItem;

} // namespace vq

#endif
