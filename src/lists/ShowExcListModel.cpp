/*
 * Serves the exercise table's cells straight from the row records that the list hands out by
 * display row, so the model holds no row data of its own. Text is given for columns 2, 6 and 7,
 * while font, alignment and background are answered for the other columns too. Since nothing is
 * copied, a change is made in the records first and then announced, which makes the view ask for
 * the cells again.
 */
#include "lists/ShowExcListModel.h"

#include "lists/ShowExcList.h"
#include "lists/ShowExcListData.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileChapter.h"
#include "titledb/VarnelFile.h"

#include <QBrush>
#include <QColor>

namespace vq {

ShowExcListModel::ShowExcListModel(ShowExcList *list, const QFont &font)
    : list(list), font(font)
{
}

int ShowExcListModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return displayRows;
}

int ShowExcListModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return columns;
}

QVariant ShowExcListModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.column() < 0)
        return QVariant();
    // May be null for a display row without a record; such a cell keeps its font and alignment but
    // gets no text and no background.
    const ShowExcListData *row = list->rowData(index.row());
    switch (role) {
    case Qt::DisplayRole:
        if (!row)
            return QVariant();
        if (index.column() == 2)
            return row->itemId;
        if (index.column() == 6)
            return openTitle ? openTitle->pageLabelById(row->pgId) : QString();
        if (index.column() == 7)
            return row->authorDisplay();
        return QVariant();
    case Qt::FontRole:
        return font;
    case Qt::TextAlignmentRole:
        if (index.column() == 3)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (!row)
            return QVariant();
        // The highlight of the active page is tested before the owner's colour, so it wins in
        // column 6.
        if (index.column() == 6 && openTitle && row->pgId == openTitle->activePageId())
            return QBrush(QColor(255, 255, 119));
        return QBrush(MainWindow::ownerRowColour(row->itemCreatedBy));
    default:
        return QVariant();
    }
}

int ShowExcListModel::rowChapter(int &depth, int row) const
{
    const ShowExcListData *data = list->rowData(row);
    // Depth is written only when a chapter is returned; on -1 the caller's value stays as it was.
    if (!data || !openTitle)
        return -1;
    const int chapter = data->chapterId();
    if (chapter < 0)
        return -1;
    const FileChapter *record = openTitle->cachedChapter(chapter);
    depth = record ? openTitle->chapterDepth(*record) : 0;
    return chapter;
}

void ShowExcListModel::announceAllChanged()
{
    // The second corner is inclusive, hence the minus one: rows 0 to 49 and columns 0 to 11.
    emit dataChanged(index(0, 0), index(displayRows - 1, columns - 1));
}

void ShowExcListModel::announcePageColumnChanged()
{
    emit dataChanged(index(0, 6), index(displayRows - 1, 6));
}

} // namespace vq
