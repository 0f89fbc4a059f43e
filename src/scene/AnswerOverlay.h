#ifndef VQ_ANSWEROVERLAY_H
#define VQ_ANSWEROVERLAY_H

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>

namespace vq {

// The answers of the shown page that a page script's showAnswers puts over
// it: the answer boxes of the image maps of its pictures and web items, the
// rendered formulas as tinted pictures and the plain answers as text boxes,
// in scene coordinates. The page scene
// owns it; the free-hand layer item paints it, the texts in the overlay's
// colour and font (a font pixel size below 1 and an empty family leave the
// painter's own choice).
class AnswerOverlay
{
public:
    AnswerOverlay(const QColor &colour, int fontPixelSize, const QString &fontFamily);
    ~AnswerOverlay();

    // Adds the picture, tinted in the overlay colour by its alpha.
    void addMask(const QRectF &rect, const QImage &picture);

    QColor colour;
    int fontPixelSize = -1;
    QString fontFamily;
    QList<QPair<QRectF, QImage>> pictures;
    QList<QPair<QRectF, QString>> textBoxes;
};

} // namespace vq

#endif
