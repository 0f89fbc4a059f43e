#ifndef VQ_Q1QUESTIONTEXT_H
#define VQ_Q1QUESTIONTEXT_H

#include "users/Q1Question.h"

class QGridLayout;
class QPlainTextEdit;
class QWidget;

namespace vq {

// A question answered in free text.
class Q1QuestionText : public Q1Question
{
    Q_OBJECT

public:
    Q1QuestionText(Q1Block *block, const QString &title, const QString &key, QGridLayout *grid, int row,
                   QWidget *parent);

    QString answer() const override;

    QPlainTextEdit *editor = nullptr;
};

} // namespace vq

#endif
