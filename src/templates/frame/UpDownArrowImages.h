#ifndef VQ_UPDOWNARROWIMAGES_H
#define VQ_UPDOWNARROWIMAGES_H

class QImage;
class QPixmap;

namespace vq {

// Two new 11 x 14 premultiplied-ARGB images on a transparent background,
// a black arrow up and a black arrow down with grey smoothed edges;
// the caller owns and deletes them.
void createUpDownArrowImages(QImage *&up, QImage *&down);
// The same two arrows as pixmaps.
void createUpDownArrowPixmaps(QPixmap &up, QPixmap &down);
// The two arrows and their greyed forms, for the buttons that cannot move
// a row further.
void createUpDownArrowPixmaps(QPixmap &up, QPixmap &down, QPixmap &upGrey, QPixmap &downGrey);

} // namespace vq

#endif
