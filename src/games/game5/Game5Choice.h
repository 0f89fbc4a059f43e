#ifndef VQ_GAME5CHOICE_H
#define VQ_GAME5CHOICE_H

#include <QColor>
#include <QList>
#include <QString>

namespace vq {

// One card of a game-5 level, as the configurator and the game read it.
struct Game5ChoiceItem
{
    // The card's text, or its picture's file name on a picture level.
    QString src;
    // The sound, or hint picture, of the level when this card is the right one.
    QString hint;
    QString text;
    bool correct = false;
};

// One level of game 5.
struct Game5Choice
{
    // "images" makes picture cards, anything else text cards.
    QString type = QStringLiteral("text");
    // "images": the hint is a picture; anything else, empty too, a sound.
    QString hintType;
    QString text;
    QList<Game5ChoiceItem> items;
    // No card is marked correct: the game draws one.
    bool randomCorrect = true;
};

// The look of one card box; the boxes are used in turn.
struct Game5Box
{
    QString icon;
    QString background;
    QColor color = Qt::white;
};

} // namespace vq

#endif
