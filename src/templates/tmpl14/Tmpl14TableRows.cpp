/*
 * Keeps the six-column tables of the quiz in step with the lists behind them. Callers change their
 * list first, then pass the new row count and a callback that makes the cell widgets of one row;
 * the helpers decide which rows need that callback. Neighbours of a changed row can need it too,
 * because the arrows depend on being first or last and the buttons carry their row number.
 */
#include "templates/tmpl14/Tmpl14TableRows.h"

#include "app/Prompts.h"

#include <QHeaderView>
#include <QIcon>
#include <QMessageBox>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

namespace vq {

namespace {

// Every table of the quiz has these columns.
const int tmpl14TableColumns = 6;

} // namespace

void tmpl14SetUpTable(QTableView *view, int minimumSectionSize, std::initializer_list<int> widths)
{
    view->verticalHeader()->hide();
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->horizontalHeader()->setMinimumSectionSize(minimumSectionSize);
    int column = 0;
    for (int width : widths)
        view->setColumnWidth(column++, width);
}

// With the view 400 wide, stretchColumn 2 and the other columns at 18, 60, 74, 18 and 18, column 2
// gets 212, less the scroll bar's width when there is something to scroll.
void tmpl14FitStretchColumn(QTableView *view, int stretchColumn, int scrollMaximum)
{
    int free = view->contentsRect().width();
    for (int column = 0; column < tmpl14TableColumns; ++column) {
        if (column != stretchColumn)
            free -= view->columnWidth(column);
    }
    if (scrollMaximum != 0)
        free -= view->verticalScrollBar()->sizeHint().width();
    view->setColumnWidth(stretchColumn, free);
}

void tmpl14ShowNewRow(QTableView *view, int row)
{
    // The tables run in NoSelection mode, in which selectRow() selects nothing, so a selecting
    // mode is set around it.
    view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view->selectRow(row);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->clearSelection();
}

void tmpl14ShowAppendedRow(QTableView *view, int rowCount, const std::function<void(int)> &setRowWidgets)
{
    // rowCount already includes the new row: with 4 rows, rows 2 and 3 get widgets; with 1, just
    // row 0.
    const int last = rowCount - 1;
    if (last > 0)
        setRowWidgets(last - 1);
    setRowWidgets(last);
    tmpl14ShowNewRow(view, last);
}

void tmpl14DropWidgetsPastEnd(QTableView *view, int rowCount)
{
    for (int column = 0; column < tmpl14TableColumns; ++column)
        view->setIndexWidget(view->model()->index(rowCount, column), nullptr);
}

bool tmpl14ConfirmRowDeletion(QWidget *parent)
{
    return prompts::warning(parent, QObject::tr("Smazání"), QObject::tr("Opravdu smazat?"),
                            QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void tmpl14RebuildAfterRemoval(QTableView *view, int removed, int rowCount, const std::function<void()> &announceLayout,
                               const std::function<void(int)> &setRowWidgets)
{
    tmpl14DropWidgetsPastEnd(view, rowCount);
    announceLayout();
    for (int row = removed; row < rowCount; ++row)
        setRowWidgets(row);
    // Taking out row 3 of 4 leaves the loop nothing to do, but row 2 is now the last and needs its
    // down arrow disabled.
    if (removed == rowCount && removed > 0)
        setRowWidgets(removed - 1);
}

Tmpl14RowButtons tmpl14RowButtons(int row, int rowCount, const char *property, const QPixmap &up,
                                  const QPixmap &upGrey, const QPixmap &down, const QPixmap &downGrey)
{
    Tmpl14RowButtons buttons;
    buttons.up = new QToolButton;
    buttons.up->setIcon(QIcon(row == 0 ? upGrey : up));
    buttons.up->setEnabled(row != 0);
    buttons.down = new QToolButton;
    // A single row is both first and last, so both of its arrows are disabled.
    const bool last = row == rowCount - 1;
    buttons.down->setIcon(QIcon(last ? downGrey : down));
    buttons.down->setEnabled(!last);
    buttons.del = new QToolButton;
    buttons.del->setText(QStringLiteral("\u00D7"));
    for (QToolButton *b : {buttons.up, buttons.down, buttons.del})
        b->setProperty(property, row);
    return buttons;
}

} // namespace vq
