#ifndef VQ_SHOWMEDIALISTMODEL_H
#define VQ_SHOWMEDIALISTMODEL_H

#include "lists/ShowListModel.h"

#include <QFont>
#include <QList>
#include <QPointer>

class QRadioButton;

namespace vq {

class MainWindow;
class SearchLetterCoordsData;
class ShowMediaListData;

// The object manager's table: a page of 20 rows of items, or in text mode
// (while the radio button is selected) every hit of the printed-text search.
// Rows and hits stay owned by the dialog.
class ShowMediaListModel : public ShowListModel
{
public:
    static constexpr int pageRows = 20;

    ShowMediaListModel(QRadioButton *textModeButton, const QFont &font);

    void setRows(ShowMediaListData **rows, const QList<int> &shownRows);
    void setHits(SearchLetterCoordsData **hits, int hitCount);
    // The table row (0 to 19) of the row with that index on the current
    // page, -1 when it is not on it.
    int shownRowOf(int rowIndex) const;
    void refreshRows();
    void refreshPageColumn();
    bool textMode() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    int rowChapter(int &depth, int row) const override;

    QList<int> shownRows;
    int first = 0;
    int current = -1;
    int currentHit = -1;
    QPointer<MainWindow> mainWindow;
    QPointer<QRadioButton> textModeButton;
    QFont font;
    ShowMediaListData **rows = nullptr;
    SearchLetterCoordsData **hits = nullptr;
    int hitCount = 0;

private:
    const ShowMediaListData *rowAt(int tableRow, int *rowIndex = nullptr) const;
    QVariant itemCellData(int row, int column, int role) const;
    QVariant hitData(int row, int column, int role) const;
};

} // namespace vq

#endif
