#ifndef VQ_GAME8LEVEL_H
#define VQ_GAME8LEVEL_H

#include <QList>
#include <QString>

namespace vq {

// One page of a calendar: its picture (a path already confined to the
// title, empty when the file name left it), its caption and whether it is
// a right answer.
struct Game8Page
{
    QString path;
    QString name;
    bool correct = false;
};

// One calendar of a level: its pages and its name ("#" of the file made a
// line feed).
struct Game8Deck
{
    QList<Game8Page> pages;
    QString name;
};

// One level of game 8: the text of its header box and one deck per calendar.
struct Game8Level
{
    QString header;
    QList<Game8Deck> decks;
};

} // namespace vq

#endif
