// The page-script operations on the fill tool's colour lists.
#include "script/ScriptFunc.h"

#include "util/ShapePainting.h"

#include <QColor>

namespace vq {

void ScriptFunc::fillOnlyColor(const QString &name)
{
    QColor color;
    color.setNamedColor(name);
    addFillOnlyColor(color.rgb());
}

void ScriptFunc::fillIgnoreColor(const QString &name)
{
    QColor color;
    color.setNamedColor(name);
    addFillIgnoreColor(color.rgb());
}

void ScriptFunc::clearFillOnlyColor()
{
    vq::clearFillOnlyColor();
}

void ScriptFunc::clearFillIgnoreColor()
{
    vq::clearFillIgnoreColor();
}

} // namespace vq
