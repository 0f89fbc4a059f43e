#ifndef VQ_PHOTODBTHUMBNAIL_H
#define VQ_PHOTODBTHUMBNAIL_H

#include <QByteArray>

class QPixmap;

namespace vq {

class PhotodbSearchDialogData;

// One thumbnail of the process-wide cache, held as PNG bytes. Every pixmap
// handed out is new and belongs to the caller.
class PhotodbThumbnail
{
public:
    // Moves the entry to the most recently used end of the cache.
    void touch();
    // The decoded thumbnail (null when the bytes do not decode).
    QPixmap *pixmap();
    // Fitted into 64 x 64 when larger.
    QPixmap *previewPixmap();
    // Exactly width x height.
    QPixmap *scaledPixmap(int width, int height);

    PhotodbSearchDialogData *owner = nullptr;
    int width = 0;
    int height = 0;
    char type = 'I';
    int id = 0;
    QByteArray png;
    PhotodbThumbnail *newer = nullptr;
    PhotodbThumbnail *older = nullptr;
};

} // namespace vq

#endif
