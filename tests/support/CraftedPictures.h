#ifndef VQTEST_CRAFTEDPICTURES_H
#define VQTEST_CRAFTEDPICTURES_H

#include <QByteArray>

class QImage;

namespace vqtest {

// The picture as PNG bytes (Qt's writer, default quality): pictures compared
// byte for byte.
QByteArray pngBytes(const QImage &image);
// PNG bytes whose header claims the size while the data is that of a 1 x 1
// picture: decoding it would first allocate the claimed size.
QByteArray pngHeaderClaiming(quint32 width, quint32 height);
// A real black-and-white PNG of that size: cheap to write and to decode
// (one bit a pixel) but as many pixels as it says.
QByteArray monoPng(int width, int height);
// A real PNG of that size in colour.
QByteArray colourPng(int width, int height);

} // namespace vqtest

#endif
