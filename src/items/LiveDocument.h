#ifndef VQ_LIVEDOCUMENT_H
#define VQ_LIVEDOCUMENT_H

class QWebFrame;

namespace vq {

// What a laid-out document does after it is put in, read from the document
// as the engine parsed and styled it (so no escape or entity in its source
// hides anything), without running a script in it.

// Whether it holds a formula, which the formula renderer sets only later.
bool documentHoldsFormulas(QWebFrame *frame);

// Whether a drawing of it made now would miss what it does: frames of its
// own, a formula, a script or an element's handler of any event (and what
// shows only without scripts, a reload after a while), content that moves (CSS animations and
// transitions, marquees, SVG animation), pictures (as elements or
// backgrounds), media and plug-ins, form fields.
bool documentIsLive(QWebFrame *frame);

} // namespace vq

#endif
