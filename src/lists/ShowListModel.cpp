/*
 * Gives the content lists flat model indexes that carry only row and column, and fills a row's
 * chapter label from the subclass's rowChapter and the open title.
 */
#include "lists/ShowListModel.h"

#include "titledb/VarnelFile.h"

#include <QLabel>

namespace vq {

QModelIndex ShowListModel::index(int row, int column, const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return createIndex(row, column);
}

QModelIndex ShowListModel::parent(const QModelIndex &child) const
{
    Q_UNUSED(child)
    return QModelIndex();
}

void ShowListModel::showRowChapter(QLabel *label, int row) const
{
    if (!label)
        return;
    int depth = 0;
    const int chapterId = rowChapter(depth, row);
    const QMargins margins = label->contentsMargins();
    if (chapterId >= 0) {
        // Depth 0 gives a left margin of 3 and depth 2 gives 11; without an open title the text is
        // empty but the indent stays.
        label->setContentsMargins(depth * 4 + 3, margins.top(), margins.right(), margins.bottom());
        label->setText(openTitle ? openTitle->getChapterDesc(chapterId) : QString());
    } else {
        label->setContentsMargins(0, margins.top(), margins.right(), margins.bottom());
        label->setText(QString());
    }
}

void ShowListModel::emitLayoutChanged()
{
    emit layoutChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::NoLayoutChangeHint);
}

} // namespace vq

