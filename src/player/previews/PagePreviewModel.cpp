/*
 * Turns a flat row number into a listed page and one of its five parts, then works out the caption
 * or colour from the open title at each request. The list and the framed page's id belong to
 * someone else and are read through pointers, so both must outlive the model. It does not notice
 * when they change; whoever changes them calls an announce method to tell the views.
 */
#include "player/previews/PagePreviewModel.h"

#include "player/previews/PagePreviewSID.h"

#include "titledb/VarnelFile.h"

#include <QBrush>
#include <QColor>

namespace vq {

PagePreviewModel::PagePreviewModel(const QList<PagePreviewSID *> *rows, const int *highlightPageId)
    : rows(rows)
    , highlightPageId(highlightPageId)
{
}

QModelIndex PagePreviewModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex PagePreviewModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int PagePreviewModel::rowCount(const QModelIndex &parent) const
{
    // Three listed pages give 17 rows: the margin is row 0, the pages take rows 1 to 15 and row 16
    // is the extra last one.
    return parent.isValid() ? 0 : 5 * rows->size() + 2;
}

int PagePreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QString PagePreviewModel::caption(int pageId)
{
    const FilePage *page = openTitle ? openTitle->cachedPage(pageId) : nullptr;
    if (!page)
        return QString();
    const FileDocument document = openTitle->document();
    // The offset turns a page's order into its printed number. With startPage 5 it is 4, so the
    // page of order 3 prints 7, or 9 and 10 in a title with double pages.
    const int s = document.startPage - 1;
    const bool dbl = document.dblPg;
    if (!page->sub.isEmpty()) {
        const FilePage *master = openTitle->cachedPage(page->masterId);
        // A sub-page prints its master's number plus its own sub text; its own order counts only
        // when the master is not found.
        const int m = master ? master->ord : page->ord;
        if (dbl)
            return tr("Strana %1,%2%3").arg(2 * m + s - 1).arg(2 * m + s).arg(page->sub);
        return tr("Strana %1%2").arg(m + s).arg(page->sub);
    }
    QString text = dbl ? tr("Strany %1, %2").arg(2 * page->ord + s - 1).arg(2 * page->ord + s)
                       : tr("Strana %1").arg(page->ord + s);
    // QMap iterates in key order, so the sub texts come out sorted: " - a, b".
    const QMap<QString, int> subs = openTitle->subPages(pageId);
    bool first = true;
    for (auto it = subs.constBegin(); it != subs.constEnd(); ++it) {
        text += (first ? tr(" - %1") : tr(", %1")).arg(it.key());
        first = false;
    }
    return text;
}

QVariant PagePreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignTop | Qt::AlignVCenter);
    const int row = index.row();
    const int column = index.column();
    if (row < 1 || row > 5 * rows->size())
        return QVariant();
    // Row 8 gives k = 1 and part 2, the lower frame of the second page.
    const int k = (row - 1) / 5;
    const int part = (row - 1) % 5; // 0 frame above, 1 picture, 2 frame below, 3 caption, 4 gap
    const int pageId = rows->at(k)->pageId;
    const FilePage *page = openTitle ? openTitle->cachedPage(pageId) : nullptr;
    if (role == Qt::BackgroundRole) {
        // These cells form a ring around the picture; the picture cell itself gets no background.
        if (part <= 2 && (column == 1 || column == 3 || (column == 2 && part != 1))) {
            if (pageId != *highlightPageId || !page)
                return QVariant();
            return QBrush(page->masterId > 0 ? QColor(119, 255, 119) : QColor(255, 255, 119));
        }
        if (part == 3 && column == 2 && page) {
            if (page->hidden)
                return QBrush(page->masterId < 1 ? QColor(160, 160, 160) : QColor(160, 210, 160));
            if (page->masterId >= 1)
                return QBrush(QColor(170, 255, 170));
        }
        return QVariant();
    }
    if (role == Qt::DisplayRole && part == 3 && column == 2)
        return caption(pageId);
    return QVariant();
}

void PagePreviewModel::announceLayout()
{
    emit layoutChanged();
}

void PagePreviewModel::announceCell(int row, int column)
{
    // A cell outside the table yields an invalid index, and then no signal is sent.
    const QModelIndex cell = index(row, column);
    if (cell.isValid())
        emit dataChanged(cell, cell);
}

void PagePreviewModel::announceRange(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    const QModelIndex first = index(firstRow, firstColumn);
    const QModelIndex last = index(lastRow, lastColumn);
    if (first.isValid() && last.isValid())
        emit dataChanged(first, last);
}

} // namespace vq

#include "moc_PagePreviewModel.cpp"
