// The exercise list's column fitting and the item notifications that the
// navigation panel forwards from the main window.
#include "lists/ShowExcList.h"

#include "app/PrefStore.h"
#include "lists/LevelOffWidest.h"
#include "lists/ShowExcListChBox.h"
#include "lists/ShowExcListData.h"
#include "lists/ShowExcListModel.h"
#include "lists/ShowExcListTVH.h"
#include "lists/ShowListChaptersFilter.h"
#include "lists/ShowMediaListTV.h"
#include "titledb/FileItem.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QScrollBar>

namespace vq {

namespace {

// The events that move a row's hide counters. The sign of a counter tells the causes apart: a
// removal takes it from 0 to 1, an undone creation from 0 to -1.
enum ExcListHideNotification { ExcListRemoved, ExcListCreationUndone, ExcListUndeleted, ExcListCreationRedone };

// Tells whether a counter is in the state that the event applies to. The default branch is the
// redone creation, which needs a counter below zero.
bool excListCounterMeets(int counter, int notification)
{
    switch (notification) {
    case ExcListRemoved:
    case ExcListUndeleted:
        return counter >= 0;
    case ExcListCreationUndone:
        return counter <= 0;
    default:
        return counter < 0;
    }
}

int excListCounterStep(int notification)
{
    // Redoing a creation steps upwards like a removal, because it starts from a negative counter:
    // -1 goes back to 0.
    return notification == ExcListRemoved || notification == ExcListCreationRedone ? 1 : -1;
}

} // namespace

// An item can have several rows, so all matches are returned. Rows whose own item is hidden are
// left out, and the pointers are the list's own records, which callers change in place.
QList<ShowExcListData *> ShowExcList::rowsOfItem(int itemId) const
{
    QList<ShowExcListData *> found;
    for (ShowExcListData *row : rows)
        if (row->itemId == itemId && row->hideCount == 0)
            found.append(row);
    return found;
}

// Turns a record into its row in the table. With first at 50, a record at sorted index 57 on that
// page gets display row 7. On false displayRow is left untouched, so callers may use it only after
// true.
bool ShowExcList::rowOnShownPage(const ShowExcListData *row, int &displayRow) const
{
    const int end = qMin(first + pageRows, sortedRows.size());
    for (int i = first; i < end; ++i) {
        if (sortedRows.at(i) == row) {
            displayRow = i - first;
            return true;
        }
    }
    return false;
}

void ShowExcList::hideDisplayRow(int displayRow)
{
    // An anchor left on a hidden row would refer to a row the user can't see, so it is dropped
    // with it.
    table->setRowHidden(displayRow, true);
    if (anchorRow == displayRow)
        anchorRow = -1;
}

void ShowExcList::setRowChecked(int itemId, bool visible)
{
    // While selfUpdating is set the call is ignored and the rows stay as the list is setting them.
    if (selfUpdating)
        return;
    for (ShowExcListData *row : rowsOfItem(itemId)) {
        // The record changes even when the row is on another page; the check box exists per
        // display row and is touched only for the page shown.
        row->visible = visible;
        int r = -1;
        if (rowOnShownPage(row, r))
            checkBoxes[r]->setChecked(visible);
    }
}

void ShowExcList::setRowName(int itemId, const QString &name)
{
    if (selfUpdating)
        return;
    for (ShowExcListData *row : rowsOfItem(itemId)) {
        // A row that stands for an exercise page keeps its own name, whatever the item is called.
        if (row->excPageId != -1)
            continue;
        row->name = name;
        int r = -1;
        if (rowOnShownPage(row, r) && row->isShown())
            fillRow(row, r);
    }
}

void ShowExcList::setRowPos(int itemId, int left)
{
    // The position goes into every matching record before the single announcement, so the view
    // never reads a half-updated set.
    for (ShowExcListData *row : rowsOfItem(itemId))
        row->left = left;
    // The chapter may change with the position.
    model->announceAllChanged();
}

void ShowExcList::setRowRegion(int itemId, const QString &region)
{
    for (ShowExcListData *row : rowsOfItem(itemId))
        row->region = region;
    model->announceAllChanged();
}

// Compares each matching row with the item and writes only what differs. Check box and name cell
// are redrawn row by row, while changes of place are collected and announced once after the loop.
void ShowExcList::updateRows(const FileItem &announced)
{
    const QList<ShowExcListData *> matching = rowsOfItem(announced.id);
    if (matching.isEmpty())
        return;
    // A record without a type carries only the id: the rest comes from the title.
    const FileItem item = announced.type.isEmpty() ? VarnelFile::getItem(announced.id) : announced;
    bool placeChanged = false;
    for (ShowExcListData *row : matching) {
        int r = -1;
        // The index r is valid only when onPage is true, so each use of it below is guarded by
        // that flag.
        const bool onPage = rowOnShownPage(row, r) && row->isShown();
        if (row->visible != item.visible) {
            row->visible = item.visible;
            if (onPage)
                checkBoxes[r]->setChecked(item.visible);
        }
        if (row->excPageId == -1 && row->name != item.name) {
            row->name = item.name;
            if (onPage)
                fillRow(row, r);
        }
        if (row->left != item.left || row->region != item.region) {
            row->left = item.left;
            row->region = item.region;
            // A row off the page is updated silently: the model reads the record when the row
            // comes into view.
            placeChanged = placeChanged || onPage;
        }
    }
    if (placeChanged)
        model->announceAllChanged();
}

// Applies one event to both counters of a row, the one for its item and the one for its exercise
// item. It walks all rows instead of using rowsOfItem(), which would skip the hidden ones that
// have to come back.
void ShowExcList::moveHideCounters(int id, int notification)
{
    const int step = excListCounterStep(notification);
    for (ShowExcListData *row : qAsConst(rows)) {
        bool changed = false;
        // When both ids equal the announced id, this branch moves both counters, and the else
        // keeps them from moving a second time.
        if (row->itemId == id && excListCounterMeets(row->hideCount, notification)) {
            row->hideCount += step;
            if (row->excItemId == id)
                row->excHideCount += step;
            changed = true;
        } else if (row->excItemId == id && excListCounterMeets(row->excHideCount, notification)) {
            row->excHideCount += step;
            if (row->itemId == id)
                row->hideCount += step;
            changed = true;
        }
        int r = -1;
        if (!changed || !rowOnShownPage(row, r))
            continue;
        // Hiding needs no further test, as one counter off zero is enough. The two reverse events
        // fill the row again only if isShown() holds after the step.
        if (notification == ExcListRemoved || notification == ExcListCreationUndone)
            hideDisplayRow(r);
        else if (row->isShown())
            fillRow(row, r);
    }
}

void ShowExcList::itemRemoved(int id)
{
    moveHideCounters(id, ExcListRemoved);
}

void ShowExcList::itemCreationUndone(int id)
{
    moveHideCounters(id, ExcListCreationUndone);
}

void ShowExcList::itemUndeleted(int id)
{
    moveHideCounters(id, ExcListUndeleted);
}

void ShowExcList::itemCreationRedone(int id)
{
    moveHideCounters(id, ExcListCreationRedone);
}

void ShowExcList::activePageChanged()
{
    model->announcePageColumnChanged();
}

void ShowExcList::refreshView()
{
    fillRows();
    chapterFilter->refreshPages();
}

void ShowExcList::refreshTypes()
{
    fillRows();
    fillTypeFilter();
}

void ShowExcList::followChapter()
{
    // The chapters are refreshed even while the list is hidden; the filter is applied again only
    // if that reports true and the list is visible.
    if (chapterFilter->refreshChapters() && isVisible())
        butApplyFilter_clicked();
}

// Returns the width a flexible column would like, less the 10 pixels that resizeColumns() adds
// back to each. The title's width is the lower limit, so a column with short contents still fits
// its heading.
int ShowExcList::flexibleWant(int column)
{
    // The titles above the flexible columns: Název, Typ, Kapitola, Vytvořil.
    const int criterion = column == 3 ? 1 : column == 4 ? 2 : column == 5 ? 3 : 5;
    int want = header->titleWidths[criterion];
    if (column == 4) {
        // The type cell is painted by a delegate and has no text in the model, so its width is
        // measured here from the text and the icon of each row on the page.
        for (int r = pageRows - 1; r >= 0; --r) {
            const ShowExcListData *row = rowData(r);
            if (!row)
                continue;
            int width = row->typeTextWidth() + 6;
            const FilePage *page =
                (row->excPageId != -1 && openTitle) ? openTitle->cachedPage(row->excPageId) : nullptr;
            if (page && page->iconWidth() > 0)
                width += qMin(page->iconWidth(), rowHeight - 1);
            want = qMax(want, width);
        }
    } else {
        table->resizeColumnToContents(column);
        want = qMax(want, table->columnWidth(column));
    }
    return qMax(want - 10, 0);
}

void ShowExcList::resizeColumns()
{
    // Widths that the user has set by hand are kept.
    if (table->columnsExplicitlyResized)
        return;
    if (touch) {
        bool anyRow = false;
        for (int r = 0; r < pageRows && !anyRow; ++r)
            anyRow = !table->isRowHidden(r);
        if (anyRow)
            for (int column = 8; column <= 11; ++column)
                if (!table->isColumnHidden(column))
                    table->resizeColumnToContents(column);
    }
    if (prefs.flag(PrefFlag::tabletOpt))
        table->resizeColumnToContents(6);
    int available = table->contentsRect().width();
    // A maximum other than 0 means that the table scrolls, so the scroll bar takes its share of
    // the width.
    if (table->verticalScrollBar()->maximum() != 0)
        available -= table->verticalScrollBar()->sizeHint().width();
    for (int column : {0, 1, 2, 6, 8, 9, 10, 11})
        if (!table->isColumnHidden(column))
            available -= table->columnWidth(column);
    // Four columns at 10 pixels need 40; with no more than that left, each gets just its 10.
    if (available - 40 <= 0) {
        for (int column : {7, 5, 4, 3})
            table->setColumnWidth(column, 10);
    } else {
        // The deficit is what the columns want beyond the space. With 443 available and wants of
        // 50, 60, 70 and 80 it is 40 - 443 + 260 = -143. The spare 143 gives 35 to each of the
        // first three and 143 - 105 = 38 to the author, so the rounding rest isn't lost.
        int deficit = 40 - available;
        const int author = flexibleWant(7);
        const int chapter = flexibleWant(5);
        const int type = flexibleWant(4);
        const int name = flexibleWant(3);
        QVector<int> wants{name, type, chapter, author};
        deficit += name + type + chapter + author;
        if (deficit > 0) {
            levelOffWidest(wants, 3, deficit);
        } else {
            const int spare = -deficit;
            const int quarter = spare / 4;
            wants[0] += quarter;
            wants[1] += quarter;
            wants[2] += quarter;
            wants[3] += spare - 3 * quarter;
        }
        table->setColumnWidth(3, wants.at(0) + 10);
        table->setColumnWidth(4, wants.at(1) + 10);
        table->setColumnWidth(5, wants.at(2) + 10);
        table->setColumnWidth(7, wants.at(3) + 10);
    }
    slot_tableView_columnExplicitlyResized();
    if (prefs.flag(PrefFlag::tabletOpt) && prefs.tabletToolsSize >= 128) {
        // The row height is made even: a size of 128 gives 89.6, cut to 89 and raised to 90.
        int height = int(prefs.tabletToolsSize * 0.7);
        if (height % 2 != 0)
            ++height;
        for (int r = 0; r < pageRows; ++r)
            table->setRowHeight(r, height);
    }
}

} // namespace vq
