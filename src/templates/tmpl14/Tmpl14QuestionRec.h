#ifndef VQ_TMPL14QUESTIONREC_H
#define VQ_TMPL14QUESTIONREC_H

#include <QList>
#include <QString>

namespace vq {

// One answer of a secret-word quiz question.
struct Tmpl14AnswerRec {
    bool right = false;
    // The letter this answer gives to the secret word, 0 to 2 characters as typed.
    QString letter;
    QString text;
};

// One question; an empty text stands for a space of the secret word.
struct Tmpl14QuestionRec {
    QList<Tmpl14AnswerRec> answers;
    QString text;
};

// One non-blank character, or "ch" in any case.
bool tmpl14LetterValid(const QString &letter);
// The letter as typed when valid, else "_".
QString tmpl14EffectiveLetter(const QString &letter);
// The effective letter of the question's first right answer; false when it has none.
bool tmpl14RightLetter(const Tmpl14QuestionRec &question, QString *letter);
// The secret word the questions spell, trimmed.
QString tmpl14SolutionText(const QList<Tmpl14QuestionRec *> &questions);
// True when some question's right letter is the digraph "ch".
bool tmpl14UsesCh(const QList<Tmpl14QuestionRec *> &questions);
// True when the right letters hold a "c" followed by an "h" (questions
// without a right answer between them do not separate them).
bool tmpl14HasCThenH(const QList<Tmpl14QuestionRec *> &questions);
// What keeps the pupil from spelling the secret word: no question with a
// text, or one without a right answer or whose right answer gives no
// letter; empty when the quiz can be solved.
QString tmpl14QuestionsMissing(const QList<Tmpl14QuestionRec *> &questions);

} // namespace vq

#endif
