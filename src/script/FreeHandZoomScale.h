#ifndef VQ_FREEHANDZOOMSCALE_H
#define VQ_FREEHANDZOOMSCALE_H

namespace vq {

// The zoom scale the pen needs in the touch interface before it draws: the
// scale a page script set, else the preference freeHandScale.
int freeHandZoomScale();
// A page script's setting: 1 to 4 becomes the scale, anything else removes
// the script's setting so that the preference counts again.
void setScriptFreeHandZoomScale(int scale);

} // namespace vq

#endif
