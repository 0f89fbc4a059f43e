// The pictures and the platform the game painting benchmarks share.
#ifndef VQ_BENCHPICTURES_H
#define VQ_BENCHPICTURES_H

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdlib>

// A picture of the size in a colour of its own (hue step times the index)
// with a black ring an eighth of each side in from its edges.
inline bool writeBenchPicture(const QString &path, int width, int height, int index, int hueStep, int penWidth)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv((index * hueStep) % 360, 200, 230));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, penWidth));
    painter.drawEllipse(QRect(width / 8, height / 8, width - width / 4, height - height / 4));
    painter.end();
    return image.save(path);
}

// The pictures p0.png to p<count - 1>.png of the size, each in its own
// colour, in the folder (made first, with its parents); false when one could
// not be written.
inline bool writeBenchGamePictures(const QString &folder, int count, int width, int height, int hueStep,
                                   int penWidth)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        if (!writeBenchPicture(folder + QStringLiteral("/p%1.png").arg(i), width, height, i, hueStep, penWidth))
            return false;
    }
    return true;
}

// Calls seen(x, y, most) for every pixel of the area (clipped to both
// pictures) where the two pictures, read as RGB32, differ; most is the
// largest difference of a colour channel there.
template <typename Seen>
inline void forEachDifferingPixel(const QImage &program, const QImage &floor, const QRect &area, Seen seen)
{
    const QImage a = program.convertToFormat(QImage::Format_RGB32);
    const QImage b = floor.convertToFormat(QImage::Format_RGB32);
    const QRect clipped = area & a.rect() & b.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (ra[x] == rb[x])
                continue;
            seen(x, y,
                 std::max({std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                           std::abs(qBlue(ra[x]) - qBlue(rb[x]))}));
        }
    }
}

// The offscreen platform unless the caller chose one.
inline void benchOffscreenPlatform()
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
}

#endif
