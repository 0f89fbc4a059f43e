#include "users/Q1QuestionText.h"

#include "users/Q1Block.h"

#include <QGridLayout>
#include <QPlainTextEdit>

namespace vq {

Q1QuestionText::Q1QuestionText(Q1Block *block, const QString &title, const QString &key, QGridLayout *grid,
                               int row, QWidget *parent)
    : Q1Question(block, title, key)
{
    block->placeQuestionTitle(this, grid, row, parent);
    editor = new QPlainTextEdit(parent);
    grid->addWidget(editor, row, 1, 1, 5);
}

QString Q1QuestionText::answer() const
{
    return editor->document()->toPlainText();
}

} // namespace vq

#include "moc_Q1QuestionText.cpp"
