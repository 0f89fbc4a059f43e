#ifndef VQ_APPLICATIONEND_H
#define VQ_APPLICATIONEND_H

namespace vq {

// What the program must take down while its application object is still
// there: web pages, worker threads and pools, network requests with their
// connection threads. Left to the statics of the process, they would end
// after the application has gone, with no event loop to end in (a thread
// that starts then runs its loop without one, and a wait for it need never
// end).
namespace applicationend {

using Routine = void (*)();

// Runs the routine at the application's end, once. A routine added again
// (a shared page made anew) is moved to the front: the latest runs first.
void add(Routine routine);

// Runs the routines added so far, latest first, and those they add in turn.
// None of them runs an event loop; they wait only for work already under
// way (a picture being scaled), or within a bound (a worker on the network,
// cut off first). The program calls it once its event loop has returned;
// the application's destruction calls it for a program that did not (a
// test's child), before Qt's own routines.
void run();

} // namespace applicationend

} // namespace vq

#endif
