#ifndef VQ_COMBOBOXHOOK_H
#define VQ_COMBOBOXHOOK_H

class QComboBox;

namespace vq {

// Run on every combo box before it is filled: the one place where the
// program would adapt its combo boxes (in this build it leaves them as
// they are).
void adjustComboBox(QComboBox *box);

} // namespace vq

#endif
