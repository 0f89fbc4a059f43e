#include "templates/common/CheckBoxVal.h"

namespace vq {

CheckBoxVal::CheckBoxVal(bool *value, QWidget *parent)
    : QCheckBox(parent), value(value)
{
    setChecked(*value);
    connect(this, &QCheckBox::toggled, this, &CheckBoxVal::slot_toggled);
}

CheckBoxVal::~CheckBoxVal() = default;

void CheckBoxVal::slot_toggled(bool on)
{
    *value = on;
}

} // namespace vq
