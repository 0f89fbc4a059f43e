#ifndef VQ_TMPL11CHECKS_H
#define VQ_TMPL11CHECKS_H

#include "templates/tmpl11/Tmpl11Category.h"
#include "templates/tmpl11/Tmpl11QuestionData.h"

#include <QList>
#include <QString>

namespace vq {

// The first rule a quiz with a title page breaks: 2 to 5 categories, each
// with one question of every value from 100 up to a common highest value of
// at least 200. Empty texts when the board is complete.
struct Tmpl11CheckResult
{
    QString title;
    QString text;
    bool passed() const { return text.isEmpty(); }
};

Tmpl11CheckResult tmpl11CheckQuestions(const QList<Tmpl11Category> &categories,
                                       const QList<Tmpl11QuestionData *> &questions);

// What keeps the pupil from answering a question right: no answer, or none
// marked right; empty when it can be. number names the question (from 1),
// 0 the question being entered.
QString tmpl11AnswersMissing(const QList<Tmpl11AnswerData> &answers, int number);
// What keeps a question from being asked: no text, picture, sound or video;
// empty when it has one of them. number as above.
QString tmpl11QuestionContentMissing(const Tmpl11QuestionData &question, int number);
// The same for a whole quiz, which also needs a question; empty when every
// question can be answered right.
QString tmpl11QuestionsMissing(const QList<Tmpl11QuestionData *> &questions);

} // namespace vq

#endif
