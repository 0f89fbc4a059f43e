#ifndef VQ_PROGRAMBUILD_H
#define VQ_PROGRAMBUILD_H

#include <QString>

namespace vq {

// The newest program build the service announced, empty when none is known.
QString newestBuild();
// Whether this program may download titles. No answer of the service names
// the newest build for certain, so the program counts as current unless a
// newer build than its own has been recorded.
bool programIsCurrent();

} // namespace vq

#endif
