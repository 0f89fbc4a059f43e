/*
 * Reads the preference afresh on each call and falls back to 30 without an open title.
 */
#include "items/ImageMapFont.h"

#include "titledb/VarnelFile.h"

namespace vq {

int imageMapFontPixelSize()
{
    if (!openTitle)
        return 30;
    bool ok = false;
    const int size = openTitle->getPreference(QStringLiteral("ImageMapFontPixelSize")).trimmed().toInt(&ok);
    return ok && size > 0 ? size : 30;
}

} // namespace vq
