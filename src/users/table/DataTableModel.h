#ifndef VQ_DATATABLEMODEL_H
#define VQ_DATATABLEMODEL_H

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

namespace vq {

// The rows of a paged table: a list of text rows owned by the caller (entry
// 0 the row id), filtered by a find text, sorted by a header click and shown
// a page at a time. View column 0 holds the check boxes, columns 1 to
// dataColumns the data, the columns after them the detail buttons.
// A model made without headers, rows or a positive page size stays inert.
class DataTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    DataTableModel(const QStringList *headers, const QList<QStringList> *sourceRows, int pageSize,
                   int dataColumns, int buttonColumns, QObject *parent = nullptr);

    // View column -> view column whose data a sort uses instead.
    QMap<int, int> sortColumnMap;
    // Data column -> row entry shown as the tool tip of its cells.
    QMap<int, int> toolTipColumnMap;
    // Data column -> further row entry searched and tested with it.
    QMap<int, int> searchColumnMap;
    // Data columns whose "=" means whole-text equality.
    QSet<int> exactMatchColumns;
    // Data column -> 0: text; above 0: numeric sort; below 0 or absent: the
    // sort decides from the rows; conditions compare numbers unless 0.
    QMap<int, int> numericColumns;

    bool hasSource() const { return sourceRows != nullptr; }

    void reload();
    void applyFind(const QString &text);
    int nextPage();
    int previousPage();
    int firstPage();
    int lastPage();

    int idAt(int pageRow) const;
    bool isCheckedAt(int pageRow) const;
    void toggleCheckedAt(int pageRow);
    QList<int> checkedIds() const;
    QList<int> allIds() const;

    int totalRows() const { return rows.size(); }
    int pageSize() const { return rowsPerPage; }
    int dataColumnCount() const { return dataColumns; }
    int buttonColumnCount() const { return buttonColumns; }
    int shownRowCount() const { return shownRows; }
    int currentPageNumber() const { return currentPage; }
    int pageTotal() const { return pageCount; }
    int checkColumn() const { return hasSource() ? 0 : -1; }
    int firstButtonColumn() const { return hasSource() ? dataColumns + 1 : -1; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    bool insertRows(int first, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int first, int count, const QModelIndex &parent = QModelIndex()) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

signals:
    void pageChanged(int first, int last);
    void objectsRefresh(int first, int count);
    void freshCheckBoxes(int first, int count);
    void actualized();

private:
    void actualize();
    void showFullPage();
    void dropSurplusRows();
    void recountPages();
    void refreshPage();
    int workingRow(int pageRow) const;
    bool rowPassesFind(const QStringList &row, const QString &freeText,
                       const QList<class FindCondition> &conditions) const;
    bool numericSortKey(int key) const;

    const QStringList *headers = nullptr;
    const QList<QStringList> *sourceRows = nullptr;
    QList<QStringList> rows;
    QMap<int, bool> checkStates;
    int pageCount = 1;
    int currentPage = 1;
    int shownRows = 0;
    int rowsPerPage = 0;
    int dataColumns = 0;
    int buttonColumns = 0;
};

// Entry i of a row; empty text past the row's end.
QString tableRowEntry(const QStringList &row, int i);

} // namespace vq

#endif
