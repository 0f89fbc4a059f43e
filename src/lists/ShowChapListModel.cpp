/*
 * Supplies the font, headings and page numbers of the chapter table from a row list that belongs
 * to the dialog. Its answers follow that list at once, so the list has to outlive the model, and
 * its owner has to signal changes. data returns no names; rowChapter hands out the chapter id and
 * depth instead.
 */
#include "lists/ShowChapListModel.h"

#include "titledb/FileChapter.h"
#include "titledb/VarnelFile.h"

namespace vq {

ShowChapListModel::ShowChapListModel(const QList<ChapterRow> *rowList, const QFont &listFont, QObject *parent)
    : ShowListModel(parent), rows(rowList), font(listFont)
{
}

int ShowChapListModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return rows ? rows->size() : 0;
}

int ShowChapListModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 3;
}

QVariant ShowChapListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 0)
        return tr("Název");
    if (section == 1)
        return tr("Strana");
    return QVariant();
}

QVariant ShowChapListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !rows || index.row() < 0 || index.row() >= rows->size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    if (role == Qt::FontRole)
        return font;
    if (role != Qt::DisplayRole || index.column() != 1 || !openTitle)
        return QVariant();
    // A chapter missing from the cache is turned into ord -1, so one check below leaves the cell
    // blank for it and for a page without an ord.
    const FileChapter *chapter = openTitle->cachedChapter(rows->at(index.row()).chapterId);
    const int ord = chapter ? openTitle->pageOrd(chapter->pageId) : -1;
    if (ord < 0)
        return QVariant();
    // chapter cannot be null here, since without it ord is -1 and the method has returned.
    return QString::number(openTitle->halfPageNumber(ord, chapter->rightPart));
}

// For a row outside the list depth is left untouched, so test the result for -1 before using
// depth.
int ShowChapListModel::rowChapter(int &depth, int row) const
{
    if (!rows || row < 0 || row >= rows->size())
        return -1;
    depth = rows->at(row).depth;
    return rows->at(row).chapterId;
}

} // namespace vq

#include "moc_ShowChapListModel.cpp"
