#ifndef VQ_OFFSCREENRENDERING_H
#define VQ_OFFSCREENRENDERING_H

namespace vq {

// Set while a page is rendered off screen (printing, previews, snapshots,
// page screens): picture items then scale their pictures at once instead of
// in the background, so the one paint is complete.
namespace offscreenrendering {

inline bool active = false;

} // namespace offscreenrendering

} // namespace vq

#endif
