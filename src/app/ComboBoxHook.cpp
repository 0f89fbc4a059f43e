#include "app/ComboBoxHook.h"

namespace vq {

void adjustComboBox(QComboBox *)
{
}

} // namespace vq
