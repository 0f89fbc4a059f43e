#ifndef VQ_Q1QUESTION_H
#define VQ_Q1QUESTION_H

#include <QObject>
#include <QString>

namespace vq {

class Q1Block;

// One question of the questionnaire; it appends itself to its block, which
// owns it. An empty answer means unanswered.
class Q1Question : public QObject
{
    Q_OBJECT

public:
    Q1Question(Q1Block *block, const QString &title, const QString &key);
    ~Q1Question() override;

    virtual QString answer() const = 0;
    // The title, a blank and the key; the key alone without a title.
    QString answerKey() const;

    QString title;
    QString key;
};

} // namespace vq

#endif
