#ifndef VQ_ICONITEMICONS_H
#define VQ_ICONITEMICONS_H

namespace vq {

// Makes the tinted class icons of every icon item class; called once when
// the main window is made.
void initIconItemIcons();

} // namespace vq

#endif
