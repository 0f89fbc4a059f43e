/*
 * Serves a table page of 100 rows straight from the dialog: a request for text asks the dialog for
 * the row's record, and nothing is cached here. The size is fixed, so a changed page needs no
 * reset, only refreshAll, which makes the views ask again. Shares are formatted in integer
 * arithmetic.
 */
#include "extras/wordlist/ShowWordsListModel.h"

#include "extras/wordlist/ShowWordsList.h"
#include "extras/wordlist/ShowWordsListData.h"

namespace vq {

ShowWordsListModel::ShowWordsListModel(ShowWordsList *dialog, const QFont &font)
    : QAbstractItemModel(nullptr), dialog(dialog), font(font)
{
}

QModelIndex ShowWordsListModel::index(int row, int column, const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return createIndex(row, column);
}

QModelIndex ShowWordsListModel::parent(const QModelIndex &child) const
{
    Q_UNUSED(child)
    return QModelIndex();
}

int ShowWordsListModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 100;
}

int ShowWordsListModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 7;
}

QVariant ShowWordsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::FontRole:
        return font;
    case Qt::TextAlignmentRole:
        return int(index.column() == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    case Qt::DisplayRole: {
        const ShowWordsListData *record = dialog->item(index.row());
        // Rows for which the dialog has no record stay blank.
        if (!record)
            return QVariant();
        switch (index.column()) {
        case 1:
            return record->word();
        case 2:
            return record->frequency;
        case 3:
            return percentText(record->fictionShare);
        case 4:
            return percentText(record->specialShare);
        case 5:
            return percentText(record->journalShare);
        default:
            return QVariant();
        }
    }
    default:
        return QVariant();
    }
}

void ShowWordsListModel::refreshAll()
{
    // The empty role list means that all roles may have changed; the corner 99, 6 follows from
    // rowCount and columnCount and must move with them.
    emit dataChanged(index(0, 0), index(99, 6), {});
}

QString ShowWordsListModel::percentText(qint64 share)
{
    // Half up to two decimals; the point does not follow the locale.
    const qint64 r = share + 50000;
    // 1.235% comes in as 12350000 and is 12400000 after the rounding: 1 whole, then the digits 2
    // and 4, giving "1.24%".
    return QString::number(r / 10000000) + QLatin1Char('.') + QString::number((r % 10000000) / 1000000)
           + QString::number((r % 1000000) / 100000) + QLatin1Char('%');
}

} // namespace vq

#include "moc_ShowWordsListModel.cpp"
