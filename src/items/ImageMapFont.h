#ifndef VQ_IMAGEMAPFONT_H
#define VQ_IMAGEMAPFONT_H

namespace vq {

// The largest font size (pixels) of the results shown in exercise maps: the
// open title's preference "ImageMapFontPixelSize" as a number, 30 when it is
// missing, no number or not positive.
int imageMapFontPixelSize();

} // namespace vq

#endif
