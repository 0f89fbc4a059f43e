// The page-script operations on the fill tool's colour lists.
#include "script/ScriptFunc.h"

#include <QColor>

namespace vq {

void ScriptFunc::fillOnlyColor(const QString &name)
{
    QColor color;
    // rgb() drops the alpha, so #80FF0000 and #FF0000 make one entry; a name Qt cannot read leaves
    // an invalid colour, whose rgb() is opaque black.
    color.setNamedColor(name);
    fillIgnoreColors.clear();
    if (!fillOnlyColors.contains(color.rgb()))
        fillOnlyColors.append(color.rgb());
}

void ScriptFunc::fillIgnoreColor(const QString &name)
{
    QColor color;
    color.setNamedColor(name);
    // The later kind of call decides: after fillOnlyColor, one fillIgnoreColor leaves just its own
    // colour.
    fillOnlyColors.clear();
    if (!fillIgnoreColors.contains(color.rgb()))
        fillIgnoreColors.append(color.rgb());
}

void ScriptFunc::clearFillOnlyColor()
{
    fillOnlyColors.clear();
}

void ScriptFunc::clearFillIgnoreColor()
{
    fillIgnoreColors.clear();
}

} // namespace vq
