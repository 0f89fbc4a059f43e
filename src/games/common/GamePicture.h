#ifndef VQ_GAMEPICTURE_H
#define VQ_GAMEPICTURE_H

#include <QPixmap>

class QString;

namespace vq {

// A picture a game's file names, at a path already confined to the title:
// decoded only when its header tells a size within the largest picture the
// program inserts; a null pixmap for an empty path, an unreadable file or a
// picture beyond that size.
QPixmap loadGamePicture(const QString &path);

} // namespace vq

#endif
