#ifndef VQ_TMPL7PAIR_H
#define VQ_TMPL7PAIR_H

#include <QString>

class QWidget;

namespace vq {

class Tmpl7Card;

// One pair of memory cards, a link of the list in table order: the first
// card is column 0, the second column 1. The pair owns both card editors.
class Tmpl7Pair
{
public:
    Tmpl7Pair(const QString &folderPath, Tmpl7Pair *next, QWidget *parent);
    ~Tmpl7Pair();
    Tmpl7Pair(const Tmpl7Pair &) = delete;
    Tmpl7Pair &operator=(const Tmpl7Pair &) = delete;

    // The pair of the table row in the list that begins with head; nullptr
    // past its end.
    static Tmpl7Pair *at(Tmpl7Pair *head, int row);
    // The card of the table cell; nullptr outside the two card columns.
    static Tmpl7Card *cardAt(Tmpl7Pair *head, int row, int column);
    // The pair of the row taken out of the list and deleted.
    static void remove(Tmpl7Pair *&head, int row);
    // True when the user confirms removing a pair.
    static bool confirmRemoval(QWidget *parent);
    // What keeps the pupil from playing the pairs of the list that begins
    // with head: no pair, or a card that shows nothing (row gets its pair's
    // table row); empty when every pair can be played.
    static QString missingContent(const Tmpl7Pair *head, int *row);

    Tmpl7Card *first = nullptr;
    Tmpl7Card *second = nullptr;
    Tmpl7Pair *next = nullptr;
};

} // namespace vq

#endif
