#ifndef VQ_Q1QUESTIONRBUNDERBLOCK_H
#define VQ_Q1QUESTIONRBUNDERBLOCK_H

#include "users/Q1QuestionRB.h"

class QGridLayout;

namespace vq {

// A row of a block of columns: four buttons without text, button i under
// the block's caption i.
class Q1QuestionRBUnderBlock : public Q1QuestionRB
{
    Q_OBJECT

public:
    Q1QuestionRBUnderBlock(Q1Block *block, const QString &title, const QString &label, const QString &key,
                           QGridLayout *grid, int row, QWidget *parent);

    // The plain text of the caption of the ticked button.
    QString answer() const override;

private:
    Q1Block *block = nullptr;
};

} // namespace vq

#endif
