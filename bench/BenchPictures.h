// The pictures and the platform the game painting benchmarks share.
#ifndef VQ_BENCHPICTURES_H
#define VQ_BENCHPICTURES_H

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>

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

// The offscreen platform unless the caller chose one.
inline void benchOffscreenPlatform()
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
}

#endif
