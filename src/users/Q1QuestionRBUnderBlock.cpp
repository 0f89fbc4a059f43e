#include "users/Q1QuestionRBUnderBlock.h"

#include "users/Q1Block.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTextDocument>

namespace vq {

Q1QuestionRBUnderBlock::Q1QuestionRBUnderBlock(Q1Block *block_, const QString &title, const QString &label,
                                               const QString &key, QGridLayout *grid, int row, QWidget *parent)
    : Q1QuestionRB(block_, title, key), block(block_)
{
    block->placeQuestionTitle(this, grid, row, parent);
    if (!label.isEmpty()) {
        // A long material name wraps rather than push the answer columns
        // out of the window.
        QLabel *name = Q1Block::makeLabel(label, 12, false, parent);
        name->setWordWrap(true);
        grid->addWidget(name, row, 1);
    }
    for (int i = 0; i < 4; ++i)
        grid->addWidget(addButton(QString(), parent), row, 2 + i, Qt::AlignCenter);
}

QString Q1QuestionRBUnderBlock::answer() const
{
    for (int i = buttons.size() - 1; i >= 0; --i) {
        if (!buttons.at(i)->isChecked())
            continue;
        QTextDocument caption;
        caption.setHtml(block->captionList().value(i));
        return caption.toPlainText();
    }
    return QString();
}

} // namespace vq

#include "moc_Q1QuestionRBUnderBlock.cpp"
