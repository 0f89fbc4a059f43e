/*
 * Decodes the PNG bytes of a cache entry into pixmaps for drawing. previewPixmap() and
 * scaledPixmap() both start from pixmap(), so each decoding also marks the entry as recently used.
 */
#include "extras/imagebank/PhotodbThumbnail.h"

#include "extras/imagebank/PhotodbThumbnailCache.h"

#include <QPixmap>

namespace vq {

namespace {

const int photodbPreviewSide = 64;

} // namespace

void PhotodbThumbnail::touch()
{
    PhotodbThumbnailCache::moveToNewest(this);
}

QPixmap *PhotodbThumbnail::pixmap()
{
    touch();
    auto *result = new QPixmap;
    result->loadFromData(png, "PNG");
    return result;
}

QPixmap *PhotodbThumbnail::previewPixmap()
{
    QPixmap *full = pixmap();
    // A null pixmap measures 0 x 0 and returns here too; a 128 x 96 thumbnail goes on and becomes
    // 64 x 48.
    if (full->width() <= photodbPreviewSide && full->height() <= photodbPreviewSide)
        return full;
    auto *scaled = new QPixmap(
        full->scaled(photodbPreviewSide, photodbPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    delete full;
    return scaled;
}

QPixmap *PhotodbThumbnail::scaledPixmap(int width_, int height_)
{
    QPixmap *full = pixmap();
    if (full->isNull() || full->size() == QSize(width_, height_))
        return full;
    auto *scaled = new QPixmap(full->scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    delete full;
    return scaled;
}

} // namespace vq
