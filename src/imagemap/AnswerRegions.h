#ifndef VQ_ANSWERREGIONS_H
#define VQ_ANSWERREGIONS_H

#include "imagemap/ImageMapEntry.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>

namespace vq {

// The "ImageMap:" entries of an item's region text ("|"-separated).
QList<ImageMapEntry> readImageMapRegions(const QString &regionText);

// One answer shape, or the rendered formula of a box, as a picture at twice
// the picture's pixel density, placed at pos (picture pixels).
struct AnswerPicture {
    QPointF pos;
    QImage picture;
};

// One answer text in a rectangle of picture pixels (corners inclusive).
struct AnswerTextBox {
    QRect rect;
    QString text;
};

// The answer regions (kind 3) of the entries: a box with a rendered formula
// (its second text) gives that picture; otherwise a cycle with a text at its
// index gives a text box over its bounding rectangle, one without a text
// gives its shape, filled, as a picture.
void answerRegionPictures(const QList<ImageMapEntry> &entries, QList<AnswerPicture> &pictures,
                          QList<AnswerTextBox> &texts);

} // namespace vq

#endif
