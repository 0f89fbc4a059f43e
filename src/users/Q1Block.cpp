#include "users/Q1Block.h"

#include "users/Q1Question.h"
#include "users/Q1QuestionRB.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>

namespace vq {

namespace {

// The width a column caption needs: its widest line in its own font and two
// blanks, so that neighbouring captions never run together.
int captionWidth(const QLabel *caption)
{
    QTextDocument doc;
    doc.setHtml(caption->text());
    const QFontMetrics metrics(caption->font());
    int widest = 0;
    for (const QString &line : doc.toPlainText().split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest + 2 * metrics.horizontalAdvance(QLatin1Char(' ')) + 2 * caption->margin();
}

} // namespace

Q1Block::Q1Block(const QStringList &captions_)
    : captions(captions_)
{
}

Q1Block::~Q1Block()
{
    qDeleteAll(questions);
}

void Q1Block::addQuestion(Q1Question *question)
{
    questions.append(question);
}

int Q1Block::answeredCount() const
{
    int count = 0;
    for (const Q1Question *question : questions) {
        if (!question->answer().isEmpty())
            ++count;
    }
    return count;
}

int Q1Block::unansweredChoiceCount() const
{
    int count = 0;
    for (const Q1Question *question : questions) {
        if (qobject_cast<const Q1QuestionRB *>(question) && question->answer().isEmpty())
            ++count;
    }
    return count;
}

void Q1Block::appendAnswers(QString &encoded) const
{
    for (const Q1Question *question : questions) {
        if (!encoded.isEmpty())
            encoded += QLatin1Char('#');
        encoded += cleanField(question->answerKey()) + QLatin1Char(':') + cleanField(question->answer());
    }
}

QString Q1Block::cleanField(const QString &text)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    QString cleaned = text;
    cleaned.replace(QLatin1Char('#'), QLatin1Char(' '));
    cleaned.replace(QLatin1Char(':'), QLatin1Char(' '));
    cleaned.replace(lineBreaks, QStringLiteral(" "));
    return cleaned;
}

QLabel *Q1Block::makeLabel(const QString &text, int pointSize, bool bold, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

void Q1Block::placeColumnHeader(QGridLayout *grid, int row, const QString &title, int rowSpan,
                                QWidget *parent) const
{
    // The captions keep the width of their text; the title wraps to leave
    // them room at the window's opening size.
    QLabel *heading = makeLabel(title, 14, true, parent);
    heading->setWordWrap(true);
    // Aligned by the label itself: the grid gives a wrapped text the height
    // of its lines only when the label fills its cells.
    heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(heading, row, 0, rowSpan, 2);
    for (int i = 0; i < captions.size(); ++i) {
        QLabel *caption = makeLabel(captions.at(i), 12, false, parent);
        caption->setAlignment(Qt::AlignCenter);
        caption->setMinimumWidth(captionWidth(caption));
        grid->addWidget(caption, row, 2 + i, Qt::AlignCenter);
    }
}

void Q1Block::placeHeading(QGridLayout *grid, int row, const QString &heading, QWidget *parent) const
{
    grid->addWidget(makeLabel(heading, 14, true, parent), row, 0, 1, 6);
}

void Q1Block::placeQuestionTitle(const Q1Question *question, QGridLayout *grid, int row, QWidget *parent) const
{
    if (question->title.isEmpty())
        return;
    const int index = questions.indexOf(const_cast<Q1Question *>(question));
    if (index > 0 && questions.at(index - 1)->title == question->title)
        return;
    grid->addWidget(makeLabel(question->title, 12, false, parent), row, 0, Qt::AlignLeft | Qt::AlignTop);
}

} // namespace vq
