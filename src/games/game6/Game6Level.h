#ifndef VQ_GAME6LEVEL_H
#define VQ_GAME6LEVEL_H

#include <QList>
#include <QString>

class QTextEdit;

namespace vq {

// One offered answer of a gap in the configurator of game 6.
struct Game6Answer
{
    QString text;
    bool correct = false;
};

// One gap of a level: the text it shows and its answers in order.
struct Game6Choice
{
    QString text;
    QList<Game6Answer> answers;
};

// One level: its editor (owned by the level tabs) and its gaps, which the
// editor's links name by their index.
struct Game6Level
{
    QTextEdit *edit = nullptr;
    QList<Game6Choice> choices;
};

} // namespace vq

#endif
