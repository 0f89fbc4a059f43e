#ifndef VQ_LIVEDOCUMENT_H
#define VQ_LIVEDOCUMENT_H

class QWebFrame;

namespace vq {

// What a laid-out document does after it is put in, read from the document
// as the engine parsed and styled it (so no escape or entity in its source
// hides anything), without running any script of its own. Where a style of
// the document or of the title's sheet may move something or name a
// picture, one script of ours reads the computed styles, with scripts on
// for that moment only.

// Whether it holds a formula, which the formula renderer sets only later.
bool documentHoldsFormulas(QWebFrame *frame);

// Whether a drawing of it made now would miss what it does: frames of its
// own, a formula, a script or an element's handler of any event (and what
// shows only without scripts, a reload after a while), content that moves
// (CSS animations and transitions, marquees, SVG animation, progress bars),
// pictures (as elements, or named by any style that draws one: backgrounds,
// borders, list marks, generated content, masks, reflections), media and
// plug-ins, form fields; for an element, the content generated before and
// after it and its first letter and line. The frame is a page's main frame.
bool documentIsLive(QWebFrame *frame);

} // namespace vq

#endif
