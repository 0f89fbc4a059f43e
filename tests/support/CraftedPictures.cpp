/*
 * Makes PNG bytes in memory with QImage's writer; the false header is a genuine 1 x 1 picture with
 * its size and checksum overwritten.
 */
#include "CraftedPictures.h"

#include <QBuffer>
#include <QImage>

namespace vqtest {

namespace {

quint32 craftedCrc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return ~crc;
}

} // namespace

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray pngHeaderClaiming(quint32 width, quint32 height)
{
    QByteArray bytes = colourPng(1, 1);
    // PNG numbers are stored high byte first: 800 (0x0320) is written as 00 00 03 20.
    auto put = [&bytes](int at, quint32 value) {
        bytes[at] = char(value >> 24);
        bytes[at + 1] = char(value >> 16);
        bytes[at + 2] = char(value >> 8);
        bytes[at + 3] = char(value);
    };
    // Width and height follow the 8-byte signature, the chunk length and its type. Both are set
    // before the checksum, which covers the 4 type bytes and 13 header bytes from offset 12.
    put(16, width);
    put(20, height);
    // The header chunk's checksum, so that the reader believes the header.
    put(29, craftedCrc32(bytes.mid(12, 17)));
    return bytes;
}

QByteArray monoPng(int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    image.fill(0);
    return pngBytes(image);
}

QByteArray colourPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::green);
    return pngBytes(image);
}

} // namespace vqtest
