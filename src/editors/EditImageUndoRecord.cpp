/*
 * Keeps snapshots as PNG bytes by tile index, encoding them on store and decoding them on demand.
 * Failure shows as an empty byte array when encoding and as a null image when decoding, so callers
 * must test for these before they change any pixels.
 */
#include "editors/EditImageUndoRecord.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>

#include <algorithm>

namespace vq {

EditImageUndoRecord::EditImageUndoRecord(int kind, const QPoint &offset)
    : recordKind(kind), recordOffset(offset)
{
}

EditImageUndoRecord::~EditImageUndoRecord() = default;

QByteArray EditImageUndoRecord::pngBytes(const QImage &image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return QByteArray();
    return bytes;
}

QImage EditImageUndoRecord::fromPng(const QByteArray &png)
{
    QImage image;
    if (png.isEmpty() || !image.loadFromData(png, "PNG"))
        return QImage();
    // A PNG may decode to another pixel format; the tiles work on this one.
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool EditImageUndoRecord::storeImage(int index, const QImage &image)
{
    const QByteArray png = pngBytes(image);
    if (png.isEmpty())
        return false;
    snapshots.insert(index, png);
    return true;
}

bool EditImageUndoRecord::storePixmap(int index, const QPixmap &pixmap)
{
    return !pixmap.isNull() && storeImage(index, pixmap.toImage());
}

QList<int> EditImageUndoRecord::tileIndexes() const
{
    // The hash gives its keys in no fixed order, so they are sorted for a repeatable one.
    QList<int> indexes = snapshots.keys();
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

QImage EditImageUndoRecord::tileBefore(int index) const
{
    return fromPng(snapshots.value(index));
}

qint64 EditImageUndoRecord::byteSize() const
{
    qint64 size = 24;
    for (const QByteArray &png : snapshots)
        size += png.size();
    return size;
}

} // namespace vq
