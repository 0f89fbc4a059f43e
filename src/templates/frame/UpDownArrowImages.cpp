/*
 * Draws a pair of small arrows pixel by pixel and converts them to pixmaps, optionally with greyed
 * copies. The down arrow is the up arrow mirrored top to bottom: row y of one is row 13 - y of the
 * other. A change to one shape therefore needs the matching change in the other.
 */
#include "templates/frame/UpDownArrowImages.h"

#include "util/ImageFunctions.h"

#include <QImage>
#include <QPixmap>

namespace vq {

void createUpDownArrowImages(QImage *&up, QImage *&down)
{
    up = new QImage(11, 14, QImage::Format_ARGB32_Premultiplied);
    down = new QImage(11, 14, QImage::Format_ARGB32_Premultiplied);
    up->fill(qRgba(0, 0, 0, 0));
    down->fill(qRgba(0, 0, 0, 0));

    // Drawn pixel by pixel: a painter's antialiasing differs between
    // platforms, and the glyphs must look the same everywhere.
    const QRgb black = qRgba(0, 0, 0, 255);
    const QRgb darkGrey = qRgba(63, 63, 63, 255);
    const QRgb grey = qRgba(127, 127, 127, 255);

    // The middle column: rows 0 to 10 going up, rows 3 to 13 going down.
    for (int y = 10; y >= 0; --y) {
        up->setPixel(5, y, black);
        down->setPixel(5, y + 3, black);
    }
    // Each step outwards shortens the column by two pixels on both sides. For k = 4, columns 4 and
    // 6 are black in rows 2 to 10 of the up arrow; for k = 1, columns 1 and 9 only in rows 8 to
    // 10.
    for (int k = 4; k >= 1; --k) {
        for (int i = 0; i <= 2 * k; ++i) {
            up->setPixel(k, 10 - 2 * k + i, black);
            up->setPixel(10 - k, 10 - 2 * k + i, black);
            down->setPixel(k, 3 + i, black);
            down->setPixel(10 - k, 3 + i, black);
        }
    }
    up->setPixel(0, 10, darkGrey);
    up->setPixel(10, 10, darkGrey);
    down->setPixel(0, 3, darkGrey);
    down->setPixel(10, 3, darkGrey);
    // One grey pixel just beyond the black end of each column softens the slope: for k = 4 it is
    // row 1 going up and row 12 going down.
    for (int k = 4; k >= 0; --k) {
        up->setPixel(k, 9 - 2 * k, grey);
        up->setPixel(10 - k, 9 - 2 * k, grey);
        down->setPixel(k, 4 + 2 * k, grey);
        down->setPixel(10 - k, 4 + 2 * k, grey);
    }
}

void createUpDownArrowPixmaps(QPixmap &up, QPixmap &down)
{
    QImage *upImage = nullptr;
    QImage *downImage = nullptr;
    createUpDownArrowImages(upImage, downImage);
    up = QPixmap::fromImage(*upImage);
    down = QPixmap::fromImage(*downImage);
    // The pixmaps hold their own pixels by now, so the images can go.
    delete upImage;
    delete downImage;
}

void createUpDownArrowPixmaps(QPixmap &up, QPixmap &down, QPixmap &upGrey, QPixmap &downGrey)
{
    QImage *upImage = nullptr;
    QImage *downImage = nullptr;
    createUpDownArrowImages(upImage, downImage);
    up = QPixmap::fromImage(*upImage);
    down = QPixmap::fromImage(*downImage);
    upGrey = QPixmap::fromImage(grayedImage(*upImage));
    downGrey = QPixmap::fromImage(grayedImage(*downImage));
    delete upImage;
    delete downImage;
}

} // namespace vq
