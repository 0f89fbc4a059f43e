#ifndef VQ_TMPL11QUESTIONROW_H
#define VQ_TMPL11QUESTIONROW_H

#include "templates/tmpl11/Tmpl11AnswerData.h"

class QRadioButton;

namespace vq {

// One answer as the answers editor holds it, with the row's radio button in
// single-choice mode (owned by the table).
struct Tmpl11QuestionRow : Tmpl11AnswerData
{
    Tmpl11QuestionRow() = default;
    explicit Tmpl11QuestionRow(const Tmpl11AnswerData &answer) : Tmpl11AnswerData(answer) {}

    QRadioButton *radio = nullptr;
};

} // namespace vq

#endif
