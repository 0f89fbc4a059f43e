/*
 * Builds a parentless spin box; the range goes in first, because setValue clamps to it.
 */
#include "props/NamedSpinBox.h"

#include <QSpinBox>

namespace vq {

QSpinBox *namedSpinBox(const char *objectName, int min, int max, int value)
{
    auto *box = new QSpinBox;
    box->setObjectName(QLatin1String(objectName));
    box->setRange(min, max);
    box->setValue(value);
    return box;
}

} // namespace vq
