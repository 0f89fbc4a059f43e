#ifndef VQ_NAMEDSPINBOX_H
#define VQ_NAMEDSPINBOX_H

class QSpinBox;

namespace vq {

// A spin box of the property dialogs: its object name (how tests and the
// dialogs' own code find it), its range and its first value.
QSpinBox *namedSpinBox(const char *objectName, int min, int max, int value = 0);

} // namespace vq

#endif
