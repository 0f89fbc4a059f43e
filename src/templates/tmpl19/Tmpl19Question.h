#ifndef VQ_TMPL19QUESTION_H
#define VQ_TMPL19QUESTION_H

#include "templates/common/FileSelectValue.h"

#include <QString>

namespace vq {

// One word or phrase of the hangman game. image.local says that the picture
// came from the file chooser (its cell is then read-only).
struct Tmpl19Question
{
    Tmpl19Question() { image.local = true; }

    int wrongLimit = 7;
    QString answer;
    FileSelectValue image;
    QString hint;
};

// True when the answer holds a letter that the pupil guesses with the
// player's keys; its other signs and blanks stand shown from the start.
bool tmpl19HasLetterToGuess(const QString &answer);

} // namespace vq

#endif
