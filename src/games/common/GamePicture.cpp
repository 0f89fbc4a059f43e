/*
 * Turns the size-limited image reader's result into a pixmap, returning early for an empty path.
 */
#include "games/common/GamePicture.h"

#include "util/TitleLimits.h"

#include <QString>

namespace vq {

QPixmap loadGamePicture(const QString &path)
{
    if (path.isEmpty())
        return QPixmap();
    return QPixmap::fromImage(readLimitedImage(path, maxPicturePixels()));
}

} // namespace vq
