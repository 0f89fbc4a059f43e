#ifndef VQ_TMPL14ANSWERROW_H
#define VQ_TMPL14ANSWERROW_H

#include <QString>

class QRadioButton;

namespace vq {

// One answer while the answers editor runs: a copy of the answer and the
// row's radio button (owned by its table cell, null until built).
struct Tmpl14AnswerRow {
    bool right = false;
    QString letter;
    QString text;
    QRadioButton *radio = nullptr;
};

} // namespace vq

#endif
