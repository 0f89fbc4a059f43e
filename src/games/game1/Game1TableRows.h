#ifndef VQ_GAME1TABLEROWS_H
#define VQ_GAME1TABLEROWS_H

#include <QTableView>

class QModelIndex;
class QObject;
class QPixmap;
class QString;

namespace vq {

// The rows of the game-1 configurators' tables. Their models never remove a
// row: rows from shownRows on are hidden in the view.

// Shows one more row (allocating it when none is hidden there) and refreshes
// it and the row before; the new row's number.
template <class Model>
int showNextGame1Row(Model *model, QTableView *table)
{
    const int r = model->shownRows;
    ++model->shownRows;
    if (model->allocatedRows < model->shownRows) {
        model->allocatedRows = model->shownRows;
        model->resetLayout();
    } else {
        table->showRow(r);
    }
    if (r > 0)
        model->refreshRow(r - 1);
    model->refreshRow(r);
    return r;
}

// A tool button in cell, with text or (when not null) icon, that carries its
// row and calls slot of receiver when clicked.
void placeGame1RowButton(QTableView *table, const QModelIndex &cell, int row, const QString &text,
                         const QPixmap &icon, QObject *receiver, const char *slot);
// The row a button placed so carries; -1 for anything else.
int game1ButtonRow(const QObject *button);

} // namespace vq

#endif
