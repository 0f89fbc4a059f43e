#ifndef VQ_SINGLECHOICEIMAGEITEM_H
#define VQ_SINGLECHOICEIMAGEITEM_H

#include "items/GraphicsFileItemGI.h"

#include <QColor>
#include <QPoint>
#include <QStringList>

namespace vq {

// A single-choice question with pictures (type "singlechoice", script "##IMAGES##...").
class SingleChoiceImageItem : public GraphicsFileItemGI
{
public:
    SingleChoiceImageItem(QGraphicsView *view, const FileItem &row);
    ~SingleChoiceImageItem() override;

    // Whether the picture the user chose last is the right one ("Y") or
    // not ("N", also before any choice).
    bool lastChoiceRight() const { return choiceValue == QLatin1Char('Y'); }
    void setLastChoice(bool right) { choiceValue = right ? QLatin1Char('Y') : QLatin1Char('N'); }

    // The property text of the row's script: "##IMAGES##", each picture
    // with ":Y" (the right one) or ":N" and "#", then the rollout (0 right,
    // 1 left, 2 "pos" x "," y, 3 up, 4 down), the colour marking, the two
    // colours and the two script ids, each entry closed by "#".
    static QString propertyText(const QStringList &pictures, int rightIndex, int rollout,
                                const QPoint &rolloutPos, bool markColours, const QColor &rightColour,
                                const QColor &wrongColour, int scriptOk, int scriptWrong);

private:
    QChar choiceValue = QLatin1Char('N');
};

} // namespace vq

#endif
