#ifndef VQ_SINGLECHOICEIMAGEITEM_H
#define VQ_SINGLECHOICEIMAGEITEM_H

#include "items/GraphicsFileItemGI.h"

#include <QColor>
#include <QPoint>
#include <QStringList>

namespace vq {

// A single-choice question with pictures (type "singlechoice", script
// "##IMAGES##..."): one of the pictures is the right one.
class SingleChoiceImageItem : public GraphicsFileItemGI
{
public:
    SingleChoiceImageItem(QGraphicsView *view, const FileItem &row);
    ~SingleChoiceImageItem() override;

    // 'Y' when the picture chosen last is the right one, else 'N' (also
    // before any choice).
    QChar value() const { return answerState == 0 ? QLatin1Char('Y') : QLatin1Char('N'); }
    // The reader chose picture index: the answer is recorded, then the item
    // configured for a right or a wrong choice is triggered. An index that
    // names no picture changes nothing.
    void choosePicture(int index);

    QStringList images() const { return pictures; }
    int rightIndex() const { return rightPicture; }
    int rolloutMode() const { return rollout; }
    QPoint rolloutPos() const { return rolloutAt; }
    bool frameColouring() const { return markColours; }
    QColor rightColour() const { return rightFrame; }
    QColor wrongColour() const { return wrongFrame; }
    int rightItemId() const { return rightItem; }
    int wrongItemId() const { return wrongItem; }

    // Reads a configuration text: the pictures, the roll-out mode (0 right,
    // 1 left, 2 at rolloutAt, 3 up, 4 down), the frame colouring, the two
    // frame colours and the two item ids; returns the right picture's index
    // (0 when no picture is marked right). What no entry sets is left as
    // the caller gave it.
    static int parseConfig(const QString &text, QStringList &pictures, int &rollout, QPoint &rolloutAt,
                           bool &markColours, QColor &rightColour, QColor &wrongColour, int &rightItem,
                           int &wrongItem);

    // The property text of the row's script: "##IMAGES##", each picture
    // with ":Y" (the right one) or ":N" and "#", then the rollout (0 right,
    // 1 left, 2 "pos" x "," y, 3 up, 4 down), the colour marking, the two
    // colours and the two script ids, each entry closed by "#".
    static QString propertyText(const QStringList &pictures, int rightIndex, int rollout,
                                const QPoint &rolloutPos, bool markColours, const QColor &rightColour,
                                const QColor &wrongColour, int scriptOk, int scriptWrong);

private:
    QStringList pictures;
    int rightPicture = 0;
    int rollout = 0;
    QPoint rolloutAt;
    bool markColours = false;
    QColor rightFrame;
    QColor wrongFrame;
    int rightItem = 0;
    int wrongItem = 0;
    // 2 not answered, 0 right, 1 wrong.
    int answerState = 2;
};

} // namespace vq

#endif
