/*
 * Offers the letters of a word and writes the position of the chosen one through a pointer to the
 * caller's int. That int has to outlive the box. The position is remembered, not the letter
 * itself.
 */
#include "templates/tmpl12/Tmpl12CharacterOrderComboBox.h"

#include "app/ComboBoxHook.h"

namespace vq {

Tmpl12CharacterOrderComboBox::Tmpl12CharacterOrderComboBox(int *index, const QString &word, QWidget *parent)
    : QComboBox(parent), boundIndex(index)
{
    adjustComboBox(this);
    // Filled before the signal is connected, so building the box reports no change.
    setWord(word);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Tmpl12CharacterOrderComboBox::slot_currentIndexChanged);
}

void Tmpl12CharacterOrderComboBox::setWord(const QString &word)
{
    // Read before clear, as a starting point for the new entries.
    const int remembered = *boundIndex;
    // Refilling must not overwrite the remembered choice.
    const bool wasBlocked = blockSignals(true);
    clear();
    if (word.isEmpty()) {
        addItem(QStringLiteral("0"));
    } else {
        QChar previous;
        // "CO+CHA" gives C, O, CH, A: H finds C as previous and turns the last entry into CH. A
        // "+" forgets previous, so "C+H" stays two letters.
        for (const QChar c : word) {
            if (c == QLatin1Char('+')) {
                previous = QChar();
                continue;
            }
            if (c == QLatin1Char('H') && previous == QLatin1Char('C') && count() > 0) {
                setItemText(count() - 1, QStringLiteral("CH"));
                previous = QChar();
                continue;
            }
            addItem(QString(c));
            previous = c;
        }
    }
    // Position 4 in a word cut to three letters falls back to 0.
    if (remembered < 0 || remembered >= count()) {
        *boundIndex = 0;
        setCurrentIndex(0);
    } else {
        *boundIndex = remembered;
        setCurrentIndex(remembered);
    }
    blockSignals(wasBlocked);
}

void Tmpl12CharacterOrderComboBox::slot_currentIndexChanged(int index)
{
    // Qt reports -1 when nothing is selected; the last choice is kept then.
    if (index >= 0)
        *boundIndex = index;
}

} // namespace vq

#include "moc_Tmpl12CharacterOrderComboBox.cpp"
