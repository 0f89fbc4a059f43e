#ifndef VQ_PAGEITEMCREATORS_H
#define VQ_PAGEITEMCREATORS_H

namespace vq {

// Tells the title how to make the view object of each stored item type.
// Runs once at library load; calling it again changes nothing.
void registerPageItemCreators();

} // namespace vq

#endif
