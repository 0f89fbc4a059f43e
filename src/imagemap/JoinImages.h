#ifndef VQ_JOINIMAGES_H
#define VQ_JOINIMAGES_H

#include "imagemap/ImageMapRegion.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace vq {

// One picture of a join, filled by the caller.
struct JoinImageSource
{
    // The caller's page item; not read by the join.
    void *item = nullptr;
    // Page position and width (page units); the height follows the file.
    int left = 0;
    int top = 0;
    int width = 0;
    // Degrees about the picture's centre, as QTransform::rotate turns.
    double angle = 0.0;
    QString path;
    // Lower layers are drawn first.
    int layer = 0;
    // Image-map regions in pixels of regionBase; (-1, -1): of the file itself.
    QList<ImageMapRegion> regions;
    QSize regionBase = QSize(-1, -1);
    // Filled by the join: old region order number to new one.
    QHash<int, int> ordMap;
};

// Draws the pictures into one image at their page places, sizes and angles,
// at the best density the sources offer within the picture size limit, and
// carries their regions over with order numbers counted from the upper
// pictures down. The image is drawn at the output size; finalSize is that
// size fitted into the limit (the caller scales the image to it), and the
// regions are in finalSize pixels. A null image with the message on failure;
// the message is emptied on success.
QImage joinImages(QString &message, QRect &pageRect, QList<ImageMapRegion> &regions,
                  QSize &finalSize, const QSize &limit, const QList<JoinImageSource *> &sources);

} // namespace vq

#endif
