#ifndef VQ_GAME8CARD_H
#define VQ_GAME8CARD_H

#include "games/game8/Game8Label.h"
#include "games/game8/Game8Level.h"

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class QPoint;

namespace vq {

// One calendar of game 8: the top picture with the page shown on it and
// the bottom picture with the caption. A press leafs to the next page.
class Game8Card
{
public:
    void setName(const QString &deckName);
    void addPages(const QList<Game8Page> &more);
    bool isCorrect() const;
    // Shows the next page; true when another page came up.
    bool flip();
    // Places the card from its top-left corner; the heights are those of the
    // two calendar pictures at the card's width.
    void setGeometry(const QPoint &topLeft, const QPoint &bottomRight, int topHeight, int bottomHeight);
    void fitCaption();
    // The orange "?" a calendar shows before its first page.
    static QPixmap questionPixmap(const QSize &size);

    QPixmap pageImage() const { return image; }
    QRect imageRect() const { return imageArea; }
    QRect pageRect() const { return pageArea; }
    QRect bottomRect() const { return bottomArea; }
    Game8Label caption() const { return label; }
    int currentPage() const { return current; }
    QString deckName() const { return name; }

    // The top picture; the part a press flips.
    QRect rect{0, 0, 32, 32};

private:
    QRect pageArea;
    QRect imageArea;
    int current = -1;
    QList<Game8Page> pages;
    QPixmap image;
    QRect bottomArea;
    Game8Label label;
    QString name;
};

} // namespace vq

#endif
