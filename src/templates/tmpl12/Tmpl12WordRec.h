#ifndef VQ_TMPL12WORDREC_H
#define VQ_TMPL12WORDREC_H

#include <QString>

namespace vq {

class Tmpl12CharacterOrderComboBox;

// One word of a crossword: one row of the grid with its clue.
struct Tmpl12WordRec
{
    // Capitals, a plus sign before each pre-filled letter, CH held as "+CH".
    QString word;
    // 0-based, among the letters (CH one letter, plus signs not counted), of
    // the letter that belongs to the secret word.
    int letterIndex = 0;
    QString text;
    // The picture was chosen from a file (its cell shows it read-only).
    bool picked = false;
    // Relative to the exercise folder or an address; empty for none.
    QString picture;
    // The row's letter box, not owned; null until the row has widgets.
    Tmpl12CharacterOrderComboBox *orderBox = nullptr;
};

// What keeps the pupil from solving the word: no letters, or neither a clue
// nor a picture that says which word is asked; empty when it can be solved.
// number names the word's row (from 1), 0 the word being entered.
QString tmpl12WordMissing(const Tmpl12WordRec &word, int number);

} // namespace vq

#endif
