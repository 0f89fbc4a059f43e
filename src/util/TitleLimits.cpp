/*
 * Bounds numbers, pictures and files that come from a title before memory is spent on them. The
 * picture readers each set up a QImageReader and hand it to titleLimitsRead, which accepts or
 * refuses on the header's size alone. Whole files pass two checks: openTitleFile looks at the
 * size, then readLimitedFile looks at the bytes that really arrived. A refusal comes back as a
 * null image or false, a value that is no number as 0.
 */
#include "util/TitleLimits.h"

#include "util/TitleFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

QImage titleLimitsRead(QImageReader &reader, qint64 maxPixels)
{
    // The size comes from the header; a picture that cannot tell it would
    // have to be decoded whole to learn it, so it is not decoded at all.
    const QSize size = reader.size();
    // The product is worked out in 64 bits, since 65536 x 65536 pixels would not fit an int and
    // could slip under the limit.
    if (size.width() < 1 || size.height() < 1 || qint64(size.width()) * size.height() > maxPixels)
        return QImage();
    return reader.read();
}

} // namespace

int boundedSize(double value, int limit)
{
    // std::clamp hands a NaN through unchanged, and std::lround has no defined result for it.
    if (!std::isfinite(value))
        return 0;
    const double bound = double(qMax(0, limit));
    // Clamping comes first so that the rounded value fits an int; halves round away from zero, 2.5
    // to 3 and -2.5 to -3.
    return int(std::lround(std::clamp(value, -bound, bound)));
}

int boundedSizeColumn(const QVariant &value, int limit)
{
    if (value.isNull())
        return 0;
    // Checked before the integer conversion, which would round a real
    // number far out of range into any integer.
    if (value.type() == QVariant::Double || int(value.type()) == int(QMetaType::Float))
        return boundedSize(value.toDouble(), limit);
    // Text that spells a whole number converts here as well; ok stays false for other text, which
    // reads as 0.
    bool ok = false;
    const qlonglong whole = value.toLongLong(&ok);
    return ok ? boundedSizeInteger(whole, limit) : 0;
}

int boundedSizeInteger(qlonglong value, int limit)
{
    // A negative limit counts as 0, because std::clamp needs its lower bound not above its upper
    // one.
    const qlonglong bound = qMax(0, limit);
    return int(std::clamp(value, -bound, bound));
}

qint64 maxPicturePixels()
{
    const QSize limit = maxImageSize();
    return qint64(limit.width()) * limit.height();
}

QImage readLimitedImage(const QString &path, qint64 maxPixels)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    return titleLimitsRead(reader, maxPixels);
}

QImage readLimitedThumbnail(const QString &path, qint64 maxPixels, int maxWidth)
{
    if (path.isEmpty() || maxWidth < 1)
        return QImage();
    QImageReader reader(path);
    const QSize size = reader.size();
    // A 4000 x 3000 picture at maxWidth 200 gets the height 3000 * 200 / 4000 = 150; at 5000 x 10
    // the division gives 0, which is raised to 1.
    if (size.width() > maxWidth && size.height() > 0)
        reader.setScaledSize(QSize(maxWidth, qMax(1, int(qint64(size.height()) * maxWidth / size.width()))));
    return titleLimitsRead(reader, maxPixels);
}

QImage readLimitedImage(const QByteArray &bytes, qint64 maxPixels, const char *format)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
    return titleLimitsRead(reader, maxPixels);
}

bool readLimitedFile(QIODevice &file, qint64 maxBytes, QByteArray *bytes)
{
    bytes->clear();
    const qint64 size = file.size();
    if (size < 0 || size > maxBytes)
        return false;
    // One byte more than the size tells a file that grew since its size was
    // taken; the buffer is never larger than that.
    QByteArray read = file.read(size + 1);
    // With a size of 10, 11 bytes are asked for: 11 mean the file grew, fewer than 10 that it
    // shrank or failed. A sequential device has no fixed size to compare with, so only maxBytes
    // counts there.
    if (read.size() > maxBytes || (!file.isSequential() && read.size() != size))
        return false;
    *bytes = read;
    return true;
}

bool openTitleFile(QFile &file)
{
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > maxTitleTextBytes) {
        file.close();
        return false;
    }
    return true;
}

bool readTitleFile(const QString &path, QByteArray *bytes)
{
    bytes->clear();
    QFile file(path);
    return openTitleFile(file) && readLimitedFile(file, maxTitleTextBytes, bytes);
}

QSize boundedPixelSize(double width, double height, qint64 maxPixels)
{
    const double maxSide = 32767.0;
    double w = std::isfinite(width) ? std::max(1.0, width) : 1.0;
    double h = std::isfinite(height) ? std::max(1.0, height) : 1.0;
    double factor = std::min(1.0, std::min(maxSide / w, maxSide / h));
    const double pixels = w * factor * h * factor;
    const double room = double(std::max<qint64>(1, maxPixels));
    // The factor applies to both sides, hence the square root: 4000 x 1000 with room for 1000000
    // pixels gives sqrt(0.25) = 0.5, so 2000 x 500.
    if (pixels > room)
        factor *= std::sqrt(room / pixels);
    w = std::max(1.0, std::floor(w * factor));
    h = std::max(1.0, std::floor(h * factor));
    return QSize(int(w), int(h));
}

} // namespace vq
