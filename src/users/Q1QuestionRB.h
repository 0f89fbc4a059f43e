#ifndef VQ_Q1QUESTIONRB_H
#define VQ_Q1QUESTIONRB_H

#include "users/Q1Question.h"

#include <QList>

class QRadioButton;
class QWidget;

namespace vq {

// A question answered by one of its radio buttons. The buttons of all
// questions share one parent, so each question keeps its own exclusive.
class Q1QuestionRB : public Q1Question
{
    Q_OBJECT

public:
    Q1QuestionRB(Q1Block *block, const QString &title, const QString &key);

    // A new button of this question (a child of the parent); the caller
    // places it in the grid.
    QRadioButton *addButton(const QString &text, QWidget *parent);
    const QList<QRadioButton *> &buttonList() const { return buttons; }

public slots:
    // A ticked button unticks the others of this question.
    void slot_toggled(bool checked);

protected:
    QList<QRadioButton *> buttons;
};

} // namespace vq

#endif
