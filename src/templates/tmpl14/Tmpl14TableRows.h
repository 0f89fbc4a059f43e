#ifndef VQ_TMPL14TABLEROWS_H
#define VQ_TMPL14TABLEROWS_H

#include <functional>
#include <initializer_list>

class QPixmap;
class QTableView;
class QToolButton;
class QWidget;

namespace vq {

// What the quiz's tables share: the questions of the configurator and of
// the wizard, and the answers of one question. Each row has a delete
// button and two arrows that move it; one column takes the width the
// others leave.

// The view without row headers or selection, its columns at the widths.
void tmpl14SetUpTable(QTableView *view, int minimumSectionSize, std::initializer_list<int> widths);
// The stretching column gets what the other columns (and the vertical
// scroll bar, shown when scrollMaximum is not 0) leave of the view.
void tmpl14FitStretchColumn(QTableView *view, int stretchColumn, int scrollMaximum);
// The row briefly selected, so that the view scrolls to it.
void tmpl14ShowNewRow(QTableView *view, int row);
// After a row was appended to rowCount rows: the former last row's
// widgets (its down arrow comes alive) and the new row's, the new row shown.
void tmpl14ShowAppendedRow(QTableView *view, int rowCount, const std::function<void(int)> &setRowWidgets);
// The cell widgets of the row just past the last one of rowCount rows go:
// they would outlive the record they are bound to.
void tmpl14DropWidgetsPastEnd(QTableView *view, int rowCount);
// True when the user confirms deleting a row.
bool tmpl14ConfirmRowDeletion(QWidget *parent);
// After row removed was taken out, rowCount rows left: the widgets past the
// end go, the model announces its new layout, and the rows from removed on
// (or the new last row) get their widgets again.
void tmpl14RebuildAfterRemoval(QTableView *view, int removed, int rowCount, const std::function<void()> &announceLayout,
                               const std::function<void(int)> &setRowWidgets);

struct Tmpl14RowButtons
{
    QToolButton *up = nullptr;
    QToolButton *down = nullptr;
    QToolButton *del = nullptr;
};

// The arrows and the delete button of row of rowCount rows, each naming its
// row in the dynamic property; the first row's up arrow and the last row's
// down arrow are grey and disabled.
Tmpl14RowButtons tmpl14RowButtons(int row, int rowCount, const char *property, const QPixmap &up,
                                  const QPixmap &upGrey, const QPixmap &down, const QPixmap &downGrey);

} // namespace vq

#endif
