/*
 * Fills a combo box with evenly spaced numbers and ties it to an integer owned elsewhere:
 * construction snaps that integer to the list, and later selections rewrite it. Only its address
 * is kept, so it must outlive the box.
 */
#include "templates/tmpl11/Tmpl11AnswerValueComboBox.h"

#include "app/ComboBoxHook.h"

#include <cstdlib>

namespace vq {

Tmpl11AnswerValueComboBox::Tmpl11AnswerValueComboBox(int *value, int min, int max, int step)
    : value(value)
{
    adjustComboBox(this);
    // With a step of 0 or less the loop below would not advance towards max.
    if (step < 1)
        step = 1;
    const int old = *value;
    *value = min;
    long long best = std::llabs(static_cast<long long>(old) - min);
    int current = 0;
    addItem(QString::number(min));
    int k = 1;
    // With min 0, max 10, step 4 and an old value of 7 the entries are 0, 4 and 8, and 8 wins at
    // distance 1. long long keeps v += step from overflowing near the top of int.
    for (long long v = static_cast<long long>(min) + step; v <= max; v += step, ++k) {
        const long long distance = std::llabs(static_cast<long long>(old) - v);
        if (distance < best) {
            best = distance;
            current = k;
            *value = static_cast<int>(v);
        }
        addItem(QString::number(v));
    }
    // Set before the connection is made, so the slot does not run for it; *value already matches.
    setCurrentIndex(current);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Tmpl11AnswerValueComboBox::slot_currentIndexChanged);
}

void Tmpl11AnswerValueComboBox::slot_currentIndexChanged(int i)
{
    if (i >= 0)
        *value = itemText(i).toInt();
}

} // namespace vq

#include "moc_Tmpl11AnswerValueComboBox.cpp"
