#ifndef VQ_FREEHANDDRAWINGPICTURE_H
#define VQ_FREEHANDDRAWINGPICTURE_H

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

namespace vq {

// The picture of one tile of a page drawing: its column and row in the tile
// grid and its 256 x 256 ARGB32 image.
struct FreeHandTilePicture
{
    int column = 0;
    int row = 0;
    QImage image;
};

// A stored page drawing as one picture placed at a position in layer pixels.
struct FreeHandPlacedPicture
{
    QImage image;
    QPoint topLeft;
};

// The picture stored for a drawing without visible pixels: 1 x 1, one fully
// transparent pixel.
QImage emptyFreeHandPicture();
bool isEmptyFreeHandPicture(const QImage &picture);

// Reads the picture of a "freehand" row. src comes from the title, so it is
// confined to the base folder; the size is taken from the file's header and
// a picture wider or higher than limit is refused before it is decoded.
// False with a reason when the picture cannot be used; the image is ARGB32.
bool readFreeHandPicture(const QString &baseDir, const QString &src, const QSize &limit,
                         QImage *picture, QString *reason);

// Cuts a picture at (left, top) into the tiles holding at least one visible
// pixel, columns ascending and rows ascending in each column.
QList<FreeHandTilePicture> splitFreeHandPicture(const QImage &picture, int left, int top);

// The picture of the tiles' visible pixels: the bounding box of every pixel
// whose alpha is above 0 and its position; the empty picture at (0, 0) when
// no pixel is visible. The tiles come columns ascending, rows ascending in a
// column; only the outer tiles are scanned unless they hold no ink.
FreeHandPlacedPicture composeFreeHandPicture(const QList<FreeHandTilePicture> &tiles);

// Copies the pixels of source, its top left at offset in target, that fall
// on target, unchanged (no blending); true when a copied pixel is visible.
// Both are ARGB32.
bool copyFreeHandPixels(const QImage &source, QImage &target, const QPoint &offset);

// Writes the picture as PNG through a temporary file renamed into place, so
// that a failed write never leaves a half file. False with a reason.
bool writeFreeHandPicture(const QString &path, const QImage &picture, QString *reason);
// Shows why a drawing could not be written ("Chyba", the path and the reason).
void reportFreeHandWriteFailure(const QString &path, const QString &reason);

} // namespace vq

#endif
