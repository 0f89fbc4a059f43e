#ifndef VQ_ANSWERREGIONS_H
#define VQ_ANSWERREGIONS_H

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>

namespace vq {

class ItemRegionText;

// The rendered formula of an answer box, at twice the picture's pixel
// density, placed at pos (picture pixels).
struct AnswerPicture {
    QPointF pos;
    QImage picture;
};

// One answer text in a rectangle of picture pixels (corners inclusive).
struct AnswerTextBox {
    QRect rect;
    QString text;
};

// The answers of the answer boxes (kind 3) of an item's image-map entries,
// in entry order; both lists are emptied first. A box whose second text is
// the rendering of its formula gives that picture when the box is one
// four-point ring (another shape gives nothing); otherwise its first text,
// when there is one, over the bounding box of all its points.
void answerBoxTexts(const ItemRegionText &regions, QList<AnswerPicture> &pictures, QList<AnswerTextBox> &texts);

} // namespace vq

#endif
