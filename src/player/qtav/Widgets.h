#ifndef QTAV_WIDGETS_H
#define QTAV_WIDGETS_H

namespace QtAV {
namespace Widgets {

// Called first thing in main. The renderers here need no registration, so it
// does nothing; it stays so that start-up reads the same on any back end.
void registerRenderers();

} // namespace Widgets
} // namespace QtAV

#endif
