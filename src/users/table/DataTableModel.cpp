#include "users/table/DataTableModel.h"

#include "users/table/FindCondition.h"

#include <algorithm>

namespace vq {

QString tableRowEntry(const QStringList &row, int i)
{
    return i >= 0 && i < row.size() ? row.at(i) : QString();
}

DataTableModel::DataTableModel(const QStringList *headerList, const QList<QStringList> *rowList, int pageSize,
                               int dataColumnTotal, int buttonColumnTotal, QObject *parent)
    : QAbstractTableModel(parent)
    , dataColumns(qMax(0, dataColumnTotal))
    , buttonColumns(qMax(0, buttonColumnTotal))
{
    if (!headerList || !rowList || pageSize < 1)
        return;
    headers = headerList;
    sourceRows = rowList;
    rowsPerPage = pageSize;
    reload();
}

void DataTableModel::reload()
{
    if (!hasSource())
        return;
    rows = *sourceRows;
    checkStates.clear();
    actualize();
}

void DataTableModel::applyFind(const QString &text)
{
    if (!hasSource())
        return;
    const QModelIndexList found = match(QModelIndex(), Qt::DisplayRole, text, -1, Qt::MatchFlags());
    QList<QStringList> passed;
    passed.reserve(found.size());
    for (const QModelIndex &index : found)
        passed.append(sourceRows->at(index.row()));
    rows = passed;
    checkStates.clear();
    actualize();
}

void DataTableModel::actualize()
{
    showFullPage();
    shownRows = qMin(rows.size(), rowsPerPage);
    dropSurplusRows();
    recountPages();
    refreshPage();
    emit actualized();
}

void DataTableModel::showFullPage()
{
    insertRows(shownRows, rowsPerPage - shownRows);
    shownRows = rowsPerPage;
}

void DataTableModel::dropSurplusRows()
{
    removeRows(shownRows, rowsPerPage - shownRows);
}

void DataTableModel::recountPages()
{
    pageCount = shownRows == 0 ? 1 : (rows.size() + rowsPerPage - 1) / rowsPerPage;
    currentPage = 1;
}

void DataTableModel::refreshPage()
{
    if (shownRows > 0)
        emit dataChanged(createIndex(0, 1), createIndex(shownRows - 1, dataColumns));
    const int base = (currentPage - 1) * rowsPerPage;
    emit pageChanged(base + 1, base + shownRows);
    if (shownRows > 0)
        emit freshCheckBoxes(0, shownRows);
}

int DataTableModel::nextPage()
{
    if (!hasSource())
        return -1;
    if (currentPage >= pageCount)
        return 0;
    if (currentPage + 1 == pageCount)
        return lastPage();
    ++currentPage;
    refreshPage();
    return 0;
}

int DataTableModel::lastPage()
{
    if (!hasSource())
        return -1;
    if (currentPage >= pageCount)
        return 0;
    currentPage = pageCount;
    shownRows = rows.size() - (pageCount - 1) * rowsPerPage;
    dropSurplusRows();
    refreshPage();
    return 0;
}

int DataTableModel::previousPage()
{
    if (!hasSource())
        return -1;
    if (currentPage <= 1)
        return 0;
    const bool leavingLast = currentPage == pageCount;
    --currentPage;
    if (leavingLast)
        showFullPage();
    refreshPage();
    return 0;
}

int DataTableModel::firstPage()
{
    if (!hasSource())
        return -1;
    if (currentPage <= 1)
        return 0;
    if (currentPage == pageCount)
        showFullPage();
    currentPage = 1;
    refreshPage();
    return 0;
}

int DataTableModel::workingRow(int pageRow) const
{
    if (!hasSource() || pageRow < 0)
        return -1;
    const int w = (currentPage - 1) * rowsPerPage + pageRow;
    return w < rows.size() ? w : -1;
}

int DataTableModel::idAt(int pageRow) const
{
    const int w = workingRow(pageRow);
    if (w < 0)
        return -1;
    return tableRowEntry(rows.at(w), 0).toInt();
}

bool DataTableModel::isCheckedAt(int pageRow) const
{
    if (!hasSource())
        return false;
    return checkStates.value(idAt(pageRow), false);
}

void DataTableModel::toggleCheckedAt(int pageRow)
{
    if (!hasSource())
        return;
    checkStates.insert(idAt(pageRow), !isCheckedAt(pageRow));
}

QList<int> DataTableModel::checkedIds() const
{
    QList<int> ids;
    for (auto it = checkStates.constBegin(); it != checkStates.constEnd(); ++it) {
        if (it.value())
            ids.append(it.key());
    }
    return ids;
}

QList<int> DataTableModel::allIds() const
{
    QList<int> ids;
    for (const QStringList &row : rows)
        ids.append(tableRowEntry(row, 0).toInt());
    return ids;
}

int DataTableModel::rowCount(const QModelIndex &parent) const
{
    if (!hasSource() || parent.isValid())
        return 0;
    return pageCount == 1 ? rows.size() : rowsPerPage;
}

int DataTableModel::columnCount(const QModelIndex &parent) const
{
    if (!hasSource() || parent.isValid())
        return 0;
    return dataColumns + buttonColumns + 1;
}

QModelIndex DataTableModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasSource() || parent.isValid())
        return QModelIndex();
    return createIndex(row, column);
}

QVariant DataTableModel::data(const QModelIndex &index, int role) const
{
    if (!hasSource() || !index.isValid() || index.column() == 0)
        return QVariant();
    const int c = index.column() - 1;
    const int w = workingRow(index.row());
    if (w < 0)
        return QVariant();
    const QStringList &row = rows.at(w);
    if (role == Qt::DisplayRole) {
        if (c >= dataColumns || c >= row.size())
            return QVariant();
        QString text = row.at(c);
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    }
    if (role == Qt::ToolTipRole) {
        const int e = toolTipColumnMap.value(c, -1);
        if (!toolTipColumnMap.contains(c) || e < 0)
            return QVariant();
        return tableRowEntry(row, e);
    }
    return QVariant();
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!hasSource() || orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return section >= 0 && section < headers->size() ? headers->at(section) : QString();
}

bool DataTableModel::insertRows(int first, int count, const QModelIndex &parent)
{
    if (!hasSource() || count < 1 || first < 0)
        return false;
    beginInsertRows(parent, first, first + count - 1);
    endInsertRows();
    emit objectsRefresh(first, count);
    return true;
}

bool DataTableModel::removeRows(int first, int count, const QModelIndex &parent)
{
    if (!hasSource() || count < 1 || first < 0)
        return false;
    beginRemoveRows(parent, first, first + count - 1);
    endRemoveRows();
    return true;
}

bool DataTableModel::numericSortKey(int key) const
{
    const int marked = numericColumns.value(key, -1);
    if (numericColumns.contains(key) && marked >= 0)
        return marked > 0;
    for (const QStringList &row : *sourceRows) {
        bool ok = false;
        tableRowEntry(row, key).toInt(&ok, 10);
        if (!ok)
            return false;
    }
    return true;
}

void DataTableModel::sort(int column, Qt::SortOrder order)
{
    if (!hasSource() || rows.isEmpty())
        return;
    const int viewColumn = sortColumnMap.contains(column) ? sortColumnMap.value(column) : column;
    const int key = viewColumn - 1;
    if (key < 0 || key >= rows.first().size())
        return;
    emit layoutAboutToBeChanged();
    const bool ascending = order == Qt::AscendingOrder;
    if (numericSortKey(key)) {
        std::sort(rows.begin(), rows.end(), [key, ascending](const QStringList &a, const QStringList &b) {
            const int x = tableRowEntry(a, key).toInt();
            const int y = tableRowEntry(b, key).toInt();
            return ascending ? x < y : y < x;
        });
    } else {
        std::sort(rows.begin(), rows.end(), [key, ascending](const QStringList &a, const QStringList &b) {
            const int order = QString::compare(tableRowEntry(a, key), tableRowEntry(b, key), Qt::CaseSensitive);
            return ascending ? order < 0 : order > 0;
        });
    }
    refreshPage();
    emit layoutChanged();
    removeRows(shownRows, rowsPerPage - shownRows);
}

bool DataTableModel::rowPassesFind(const QStringList &row, const QString &freeText,
                                   const QList<FindCondition> &conditions) const
{
    if (!freeText.isEmpty()) {
        QList<int> searched;
        for (int c = dataColumns - 1; c >= 0; --c) {
            if (!searched.contains(c))
                searched.append(c);
            const int target = searchColumnMap.value(c, c);
            if (searchColumnMap.contains(c) && target != c && !searched.contains(target))
                searched.append(target);
        }
        bool found = false;
        for (int entry : qAsConst(searched)) {
            if (tableRowEntry(row, entry).contains(freeText, Qt::CaseInsensitive)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    for (int i = conditions.size() - 1; i >= 0; --i) {
        const FindCondition &condition = conditions.at(i);
        bool holds = condition.matches(tableRowEntry(row, condition.column), exactMatchColumns, numericColumns);
        const int further = searchColumnMap.value(condition.column, condition.column);
        if (!holds && searchColumnMap.contains(condition.column) && further != condition.column)
            holds = condition.matches(tableRowEntry(row, further), exactMatchColumns, numericColumns);
        if (!holds)
            return false;
    }
    return true;
}

QModelIndexList DataTableModel::match(const QModelIndex &start, int role, const QVariant &value, int hits,
                                      Qt::MatchFlags flags) const
{
    Q_UNUSED(start);
    Q_UNUSED(hits);
    Q_UNUSED(flags);
    QModelIndexList found;
    if (!hasSource() || role != Qt::DisplayRole)
        return found;
    QString freeText;
    const QList<FindCondition> conditions = parseFindText(value.toString(), dataColumns, freeText);
    for (int i = 0; i < sourceRows->size(); ++i) {
        if (rowPassesFind(sourceRows->at(i), freeText, conditions))
            found.append(createIndex(i, 0));
    }
    return found;
}

} // namespace vq

#include "moc_DataTableModel.cpp"
