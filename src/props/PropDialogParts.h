#ifndef VQ_PROPDIALOGPARTS_H
#define VQ_PROPDIALOGPARTS_H

class QComboBox;
class QDialog;
class QFormLayout;

namespace vq {

// The pieces the geometry property dialogs (rectangle, line, curve, group)
// are built of, besides their spin boxes (namedSpinBox).

// The reference point choice "refPoint": points 0 to 8, current chosen.
QComboBox *refPointComboBox(int current);
// The dialog's layout: the form above OK and Cancel ("buttonBox"), which
// accept and reject it.
void layOutPropDialog(QDialog *dialog, QFormLayout *form);

} // namespace vq

#endif
