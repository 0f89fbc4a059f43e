#ifndef VQTEST_EDITIMAGECROPPING_H
#define VQTEST_EDITIMAGECROPPING_H

#include <QRect>

namespace vq {
class EditImage;
}

namespace vqtest {

class ModalAnswerer;

// Runs the picture editor's crop with its dialog "Ořez a přesah" answered
// through the answerer: the dialog's start values are returned, and when
// accept is set the rectangle is entered in its spin boxes and OK pressed;
// otherwise Cancel is pressed.
QRect cropThroughDialog(vq::EditImage *editor, ModalAnswerer &answers, const QRect &rectangle, bool accept = true);

} // namespace vqtest

#endif
