#include "users/Q1Question.h"

#include "users/Q1Block.h"

namespace vq {

Q1Question::Q1Question(Q1Block *block, const QString &title_, const QString &key_)
    : QObject(nullptr), title(title_), key(key_)
{
    block->addQuestion(this);
}

Q1Question::~Q1Question() = default;

QString Q1Question::answerKey() const
{
    return title.isEmpty() ? key : title + QLatin1Char(' ') + key;
}

} // namespace vq

#include "moc_Q1Question.cpp"
