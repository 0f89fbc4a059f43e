#ifndef VQ_TMPL11ANSWERVALUECOMBOBOX_H
#define VQ_TMPL11ANSWERVALUECOMBOBOX_H

#include <QComboBox>

namespace vq {

// The point values min, min + step, ... up to max; the bound value moves to
// the nearest of them (the smaller on a tie) and follows the choice.
class Tmpl11AnswerValueComboBox : public QComboBox
{
    Q_OBJECT
public:
    Tmpl11AnswerValueComboBox(int *value, int min, int max, int step);

public slots:
    void slot_currentIndexChanged(int i);

private:
    int *value = nullptr;
};

} // namespace vq

#endif
