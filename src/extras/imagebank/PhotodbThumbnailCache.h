#ifndef VQ_PHOTODBTHUMBNAILCACHE_H
#define VQ_PHOTODBTHUMBNAILCACHE_H

#include <QtGlobal>

class QByteArray;
class QPixmap;

namespace vq {

class PhotodbThumbnail;

// The image bank's thumbnails of this process, keyed by type letter and id
// ('I', 1234). Entries cost their PNG bytes plus 80 bytes; when the total has
// reached the budget the least recently used ones are dropped (their records
// lose the link) and the last one taken is reused. GUI thread only.
class PhotodbThumbnailCache
{
public:
    static constexpr qint64 defaultBudget = 500000000;
    static constexpr qint64 entryBytes = 80;

    static PhotodbThumbnail *find(char type, int id);
    // Stores the pixmap as PNG under the key and returns its entry, now the
    // most recently used; an existing entry keeps its owner.
    static PhotodbThumbnail *store(char type, int id, const QPixmap &pixmap, int width, int height);
    // The same for a picture that already is PNG (as the image bank sent
    // it): its bytes are kept as they are, not encoded again.
    static PhotodbThumbnail *storePng(char type, int id, const QByteArray &png, int width, int height);
    // Deletes every entry; their owners are not visited.
    static void clear();

    static qint64 totalBytes();
    static int count();
    // The least recently used entry, null when empty.
    static PhotodbThumbnail *oldest();
    static PhotodbThumbnail *newest();
    static qint64 budget();
    // Tests use a small budget; 0 or less restores the default.
    static void setBudget(qint64 bytes);

    // The use list, for the entries themselves.
    static void moveToNewest(PhotodbThumbnail *entry);
};

} // namespace vq

#endif
