/*
 * Writes each later change of a combo box's index into the caller's int.
 */
#include "templates/common/StringComboBox.h"

namespace vq {

StringComboBox::StringComboBox(int *index, const QStringList &items)
    : index(index)
{
    addItems(items);
    // Set before the connect, so moving an index past the end to the last item leaves the int
    // alone.
    setCurrentIndex(*index < count() ? *index : count() - 1);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StringComboBox::slot_currentIndexChanged);
}

StringComboBox::~StringComboBox() = default;

void StringComboBox::slot_currentIndexChanged(int i)
{
    *index = i;
}

} // namespace vq
