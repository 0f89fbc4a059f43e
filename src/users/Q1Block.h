#ifndef VQ_Q1BLOCK_H
#define VQ_Q1BLOCK_H

#include <QList>
#include <QString>
#include <QStringList>

class QGridLayout;
class QLabel;
class QWidget;

namespace vq {

class Q1Question;

// One numbered block of the questionnaire: its questions in order (owned)
// and, for a block of columns, the four column captions.
class Q1Block
{
public:
    explicit Q1Block(const QStringList &captions = QStringList());
    ~Q1Block();
    Q1Block(const Q1Block &) = delete;
    Q1Block &operator=(const Q1Block &) = delete;

    void addQuestion(Q1Question *question);
    const QList<Q1Question *> &questionList() const { return questions; }
    const QStringList &captionList() const { return captions; }

    // Questions with a non-empty answer.
    int answeredCount() const;
    // Choice questions without an answer; text questions never count.
    int unansweredChoiceCount() const;
    // Appends "key:answer" per question, cleaned, each after a "#" unless
    // the text is still empty.
    void appendAnswers(QString &encoded) const;
    // Every "#" and ":" becomes a blank, every run of line breaks one blank.
    static QString cleanField(const QString &text);

    // The header of a block of columns: its title over rowSpan rows and the
    // captions beside it.
    void placeColumnHeader(QGridLayout *grid, int row, const QString &title, int rowSpan, QWidget *parent) const;
    // The heading of a block without columns, across the grid.
    void placeHeading(QGridLayout *grid, int row, const QString &heading, QWidget *parent) const;
    // The question's title in column 0, unless it is empty or repeats the
    // title of the question before it.
    void placeQuestionTitle(const Q1Question *question, QGridLayout *grid, int row, QWidget *parent) const;
    static QLabel *makeLabel(const QString &text, int pointSize, bool bold, QWidget *parent);

private:
    QList<Q1Question *> questions;
    QStringList captions;
};

} // namespace vq

#endif
