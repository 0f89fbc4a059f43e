#ifndef VQ_SINGLECHOICEITEM_H
#define VQ_SINGLECHOICEITEM_H

#include "items/GraphicsFileItemGI.h"

#include <QChar>
#include <QList>
#include <QString>

class QRadioButton;

namespace vq {

// A single-choice question (type "singlechoice").
class SingleChoiceItem : public GraphicsFileItemGI
{
public:
    SingleChoiceItem(QGraphicsView *view, const FileItem &row);
    ~SingleChoiceItem() override;

    // --- how the question was answered (SingleChoiceItemAnswers.cpp)
    // "Y" when the chosen answer is a correct one, otherwise "N" (also when
    // none is chosen).
    QChar chosenAnswerValue() const;
    // The plain text of the chosen answer's page item, of the correct one
    // (the last marked correct); null when there is none or its item is not
    // a web view on the main window's page.
    QString chosenAnswerText() const;
    QString correctAnswerText() const;

    // One button per answer, in answer order, and the row id of the page item
    // that shows each answer, negated for a correct answer (never 0).
    QList<QRadioButton *> answerButtons;
    QList<int> answerIds;

private:
    // Index of the chosen answer: the last checked button; -1 when none.
    int chosenAnswer() const;
    QString answerItemText(int itemId) const;
};

} // namespace vq

#endif
