#ifndef VQTEST_FIRSTDAYITEMS_H
#define VQTEST_FIRSTDAYITEMS_H

#include "titledb/FileItem.h"

#include <QPointF>
#include <QRect>
#include <QString>

class QGraphicsItem;

namespace vqtest {

// The items a teacher clicks into first: game 4 (the reading trainer) on
// its start screen, game 5 (listen and choose) with its loudspeaker, and a
// crossword (template 12) in a web item. Each writer puts the item's files
// into the title folder and gives the row that shows it in the box; the
// row is not inserted. An empty row type tells that a file could not be
// written.
vq::FileItem writeGame4(const QString &titleFolder, const QRect &box);
vq::FileItem writeGame5(const QString &titleFolder, const QRect &box);
vq::FileItem writeCrossword(const QString &titleFolder, const QRect &box);

// Whether the item on the page is ready for the teacher's click: a web item
// once its page shows its grid or field, any other at once.
bool firstDayItemReady(QGraphicsItem *item);

// Where on the page (scene coordinates) the teacher clicks into the item:
// game 4's start button "1", game 5's loudspeaker, the crossword's first
// cell (the first field of another web page), the middle of any other item. A null point when the item
// shows no such place (yet).
QPointF firstDayClickPoint(QGraphicsItem *item);

} // namespace vqtest

#endif
