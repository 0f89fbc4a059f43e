/*
 * Keeps PNG thumbnails in one process-wide state: a hash finds an entry by its key, and a doubly
 * linked list runs from the oldest to the newest use. store() encodes a pixmap and hands it to
 * storePng(), which replaces, reuses or creates an entry and moves it to the newest end. A stored
 * entry belongs in both the hash and the list, and total has to follow every change of its bytes.
 * Eviction happens only while a new key is being stored.
 */
#include "extras/imagebank/PhotodbThumbnailCache.h"

#include "extras/imagebank/PhotodbSearchDialogData.h"
#include "extras/imagebank/PhotodbThumbnail.h"

#include <QBuffer>
#include <QHash>
#include <QPixmap>

namespace vq {

namespace {

struct PhotodbCacheState {
    QHash<quint64, PhotodbThumbnail *> entries;
    PhotodbThumbnail *newest = nullptr;
    PhotodbThumbnail *oldest = nullptr;
    qint64 total = 0;
    qint64 budget = PhotodbThumbnailCache::defaultBudget;
};

PhotodbCacheState &photodbCache()
{
    static PhotodbCacheState state;
    return state;
}

// The type letter above the id's 32 bits: every search row looks its
// thumbnail up, so the key is made without building a text.
quint64 photodbCacheKey(char type, int id)
{
    // The casts to unsigned keep a negative id from spreading its sign bits over the type letter.
    // 'I' is 0x49, so ('I', 1234) gives 0x49000004D2.
    return quint64(quint8(type)) << 32 | quint32(id);
}

// An end of the list moves only when it is this entry, so an entry that is not linked leaves both
// ends as they are.
void photodbUnlink(PhotodbThumbnail *entry)
{
    PhotodbCacheState &cache = photodbCache();
    if (entry->older)
        entry->older->newer = entry->newer;
    else if (cache.oldest == entry)
        cache.oldest = entry->newer;
    if (entry->newer)
        entry->newer->older = entry->older;
    else if (cache.newest == entry)
        cache.newest = entry->older;
    entry->newer = nullptr;
    entry->older = nullptr;
}

void photodbLinkNewest(PhotodbThumbnail *entry)
{
    PhotodbCacheState &cache = photodbCache();
    entry->older = cache.newest;
    entry->newer = nullptr;
    if (cache.newest)
        cache.newest->newer = entry;
    cache.newest = entry;
    if (!cache.oldest)
        cache.oldest = entry;
}

// The record may point at a different entry by now; its link is cleared only when it still leads
// here.
void photodbCutOwner(PhotodbThumbnail *entry)
{
    if (entry->owner && entry->owner->thumbnail == entry)
        entry->owner->thumbnail = nullptr;
    entry->owner = nullptr;
}

// Drops the least recently used entries until the total is below the
// budget and gives back the next one, taken out of the hash, to be reused.
PhotodbThumbnail *photodbRecycle()
{
    PhotodbCacheState &cache = photodbCache();
    while (PhotodbThumbnail *entry = cache.oldest) {
        cache.entries.remove(photodbCacheKey(entry->type, entry->id));
        photodbCutOwner(entry);
        // The entry returned stays in the list, and its bytes stay in total, for storePng() to
        // settle. With budget 1000, total 1200 and entries of 300, the first is deleted, total
        // falls to 900 and the second is returned. The last entry left is returned whatever the
        // total.
        if (cache.total < cache.budget || !entry->newer)
            return entry;
        photodbUnlink(entry);
        cache.total -= entry->png.size() + PhotodbThumbnailCache::entryBytes;
        delete entry;
    }
    return nullptr;
}

} // namespace

void PhotodbThumbnailCache::moveToNewest(PhotodbThumbnail *entry)
{
    if (photodbCache().newest == entry)
        return;
    photodbUnlink(entry);
    photodbLinkNewest(entry);
}

PhotodbThumbnail *PhotodbThumbnailCache::find(char type, int id)
{
    return photodbCache().entries.value(photodbCacheKey(type, id));
}

PhotodbThumbnail *PhotodbThumbnailCache::store(char type, int id, const QPixmap &pixmap, int width, int height)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    buffer.close();
    return storePng(type, id, png, width, height);
}

PhotodbThumbnail *PhotodbThumbnailCache::storePng(char type, int id, const QByteArray &png, int width,
                                                  int height)
{
    PhotodbCacheState &cache = photodbCache();
    const quint64 key = photodbCacheKey(type, id);
    PhotodbThumbnail *entry = cache.entries.value(key);
    // cache.oldest is tested so that photodbRecycle() has an entry to give.
    if (!entry && cache.total >= cache.budget && cache.oldest) {
        entry = photodbRecycle();
        entry->type = type;
        entry->id = id;
        cache.entries.insert(key, entry);
    }
    if (entry) {
        // Only the old PNG bytes are taken off; the fixed cost was added when the entry was
        // created and goes on counting.
        cache.total -= entry->png.size();
        entry->touch();
    } else {
        entry = new PhotodbThumbnail;
        entry->type = type;
        entry->id = id;
        photodbLinkNewest(entry);
        cache.total += entryBytes;
        cache.entries.insert(key, entry);
    }
    entry->width = width;
    entry->height = height;
    entry->png = png;
    cache.total += entry->png.size();
    return entry;
}

void PhotodbThumbnailCache::clear()
{
    PhotodbCacheState &cache = photodbCache();
    // A record still pointing at its entry loses it, as when it is evicted.
    for (PhotodbThumbnail *entry : qAsConst(cache.entries))
        if (entry->owner && entry->owner->thumbnail == entry)
            entry->owner->thumbnail = nullptr;
    qDeleteAll(cache.entries);
    cache.entries.clear();
    cache.newest = nullptr;
    cache.oldest = nullptr;
    cache.total = 0;
}

qint64 PhotodbThumbnailCache::totalBytes()
{
    return photodbCache().total;
}

int PhotodbThumbnailCache::count()
{
    return photodbCache().entries.size();
}

PhotodbThumbnail *PhotodbThumbnailCache::oldest()
{
    return photodbCache().oldest;
}

PhotodbThumbnail *PhotodbThumbnailCache::newest()
{
    return photodbCache().newest;
}

qint64 PhotodbThumbnailCache::budget()
{
    return photodbCache().budget;
}

void PhotodbThumbnailCache::setBudget(qint64 bytes)
{
    // Nothing is evicted here; a smaller budget takes effect when storePng() next meets a new key.
    photodbCache().budget = bytes > 0 ? bytes : defaultBudget;
}

} // namespace vq
