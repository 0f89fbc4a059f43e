#ifndef VQ_ITEMICONS_H
#define VQ_ITEMICONS_H

class QPixmap;

namespace vq {

// The pictures that stand for the kinds of page items wherever a kind is
// shown small. Each is loaded from the program's resources on its first call
// and then shared for the life of the process: callers copy the pixmap and
// never delete or change it. A resource that does not load gives a null
// pixmap, kept all the same (no retry). GUI thread only.
QPixmap *iconImage();
QPixmap *iconAudio();
QPixmap *iconVideo();
QPixmap *iconExercise();
QPixmap *iconAnim();
QPixmap *iconText();
QPixmap *iconNote();
QPixmap *iconScript();
QPixmap *iconJump();
QPixmap *iconMath();
QPixmap *iconExtApp();

} // namespace vq

#endif
