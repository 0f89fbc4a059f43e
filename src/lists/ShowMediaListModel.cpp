/*
 * Feeds a table view either one 20-row window onto a list of item records or the whole list of
 * text hits, chosen at each call by the state of a radio button. An item row takes two lookups:
 * first plus the table row gives a position in shownRows, and the number stored there indexes
 * rows. Both arrays are borrowed pointers, so they must stay alive until setRows or setHits
 * replaces them. Those setters tell the view nothing; a caller that changes the contents has to
 * refresh it afterwards. Page labels, the active page and chapter depths come from openTitle,
 * which may be null.
 */
#include "lists/ShowMediaListModel.h"

#include "lists/SearchLetterCoordsData.h"
#include "lists/ShowMediaListData.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileChapter.h"
#include "titledb/VarnelFile.h"

#include <QBrush>
#include <QColor>
#include <QRadioButton>

namespace vq {

namespace {

const QColor activePageCellColour(255, 255, 119);

} // namespace

ShowMediaListModel::ShowMediaListModel(QRadioButton *button, const QFont &cellFont)
    : textModeButton(button), font(cellFont)
{
    if (MainWindow::exists())
        mainWindow = MainWindow::instance();
}

void ShowMediaListModel::setRows(ShowMediaListData **newRows, const QList<int> &newShownRows)
{
    rows = newRows;
    shownRows = newShownRows;
    // The old page start and current row refer to the previous list, so both are dropped with it.
    first = 0;
    current = -1;
}

void ShowMediaListModel::setHits(SearchLetterCoordsData **newHits, int newHitCount)
{
    hits = newHits;
    // A null array counts as empty whatever count comes with it, and a negative count becomes 0.
    hitCount = newHits ? qMax(0, newHitCount) : 0;
    currentHit = -1;
}

bool ShowMediaListModel::textMode() const
{
    return textModeButton && textModeButton->isChecked();
}

int ShowMediaListModel::shownRowOf(int rowIndex) const
{
    // With 45 shown rows and first at 40, the scan runs from position 44 down to 40, and a match
    // at 42 returns 2. An empty list gives last = -1 and skips the loop.
    const int last = qMin(shownRows.size(), first + pageRows) - 1;
    for (int i = last; i >= first && i >= 0; --i) {
        if (shownRows.at(i) == rowIndex)
            return i - first;
    }
    return -1;
}

void ShowMediaListModel::refreshRows()
{
    const int count = rowCount();
    if (count > 0)
        emit dataChanged(index(0, 0), index(count - 1, 9));
}

void ShowMediaListModel::refreshPageColumn()
{
    const int count = rowCount();
    if (count > 0)
        emit dataChanged(index(0, 8), index(count - 1, 8));
}

int ShowMediaListModel::rowCount(const QModelIndex &) const
{
    // Item mode reports 20 rows even on a short last page; rowAt returns null for the surplus
    // ones, which then have no data.
    return textMode() ? hitCount : pageRows;
}

int ShowMediaListModel::columnCount(const QModelIndex &) const
{
    return 16;
}

// With first at 20, table row 3 reads shownRows.at(23); if that holds 57, the result is rows[57]
// and rowIndex receives 57. On a null result rowIndex is left untouched. The entries of shownRows
// must be valid for rows, whose length is not known here.
const ShowMediaListData *ShowMediaListModel::rowAt(int tableRow, int *rowIndex) const
{
    if (!rows || tableRow < 0 || tableRow >= pageRows)
        return nullptr;
    const int shown = first + tableRow;
    if (shown < 0 || shown >= shownRows.size())
        return nullptr;
    const int index = shownRows.at(shown);
    if (index < 0)
        return nullptr;
    if (rowIndex)
        *rowIndex = index;
    return rows[index];
}

QVariant ShowMediaListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.column() >= columnCount())
        return QVariant();
    return textMode() ? hitData(index.row(), index.column(), role) : itemCellData(index.row(), index.column(), role);
}

QVariant ShowMediaListModel::itemCellData(int row, int column, int role) const
{
    int rowIndex = -1;
    const ShowMediaListData *record = rowAt(row, &rowIndex);
    if (!record)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case 2:
            return record->placeId;
        case 3:
            return record->text;
        case 5:
            return record->source;
        case 6:
            return record->typeText();
        case 8:
            return openTitle ? openTitle->pageLabelById(record->pgId) : QString();
        case 9:
            return record->authorName();
        default:
            return QVariant();
        }
    case Qt::FontRole:
        return font;
    case Qt::TextAlignmentRole:
        return int(column >= 3 && column <= 5 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // The order sets the priority: the active page's cell beats the current row, which beats
        // the owner's colour.
        if (column == 8 && openTitle && record->pgId == openTitle->activePageId())
            return QBrush(activePageCellColour);
        // current is an index into rows, not a table row, so the mark stays with its item when the
        // page changes.
        if (rowIndex == current)
            return QBrush(Qt::yellow);
        return QBrush(MainWindow::ownerRowColour(record->createdBy));
    default:
        return QVariant();
    }
}

QVariant ShowMediaListModel::hitData(int row, int column, int role) const
{
    if (!hits || row < 0 || row >= hitCount || !hits[row])
        return QVariant();
    const SearchLetterCoordsData *hit = hits[row];
    switch (role) {
    case Qt::DisplayRole:
        if (column == 4)
            return hit->text;
        if (column == 8)
            return openTitle ? openTitle->pageLabelById(hit->pageId) : QString();
        return QVariant();
    case Qt::FontRole:
        return font;
    case Qt::TextAlignmentRole:
        return int(column >= 3 && column <= 5 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (column == 8 && openTitle && hit->pageId == openTitle->activePageId())
            return QBrush(activePageCellColour);
        // Hits are not paged, so here the table row is itself the hit number.
        if (row == currentHit)
            return QBrush(Qt::yellow);
        return QVariant();
    default:
        return QVariant();
    }
}

// Returns -1 when the row has no chapter, and depth is written only when an id is returned. A
// chapter missing from the cache still returns its id, with depth 0.
int ShowMediaListModel::rowChapter(int &depth, int row) const
{
    int chapterId = -1;
    if (textMode()) {
        if (!hits || row < 0 || row >= hitCount || !hits[row])
            return -1;
        chapterId = hits[row]->chapter(openTitle);
    } else {
        const ShowMediaListData *record = rowAt(row);
        if (!record)
            return -1;
        chapterId = record->chapterId();
    }
    if (chapterId < 0 || !openTitle)
        return -1;
    if (const FileChapter *chapter = openTitle->cachedChapter(chapterId))
        depth = openTitle->chapterDepth(*chapter);
    else
        depth = 0;
    return chapterId;
}

} // namespace vq
