#ifndef VQ_SHOWCATLIST_H
#define VQ_SHOWCATLIST_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QString>

class QComboBox;
class QLineEdit;

namespace vq {

class ShowMediaListTV;

class ShowCatListData;
class ShowCatListLabel;
class ShowCatListModel;

// The catalogue of one page category (1 "Zajímavosti", 2 "MPV"): every page
// of the category that a jump leads to, with the pages the jumps stand on.
// It filters by name, subject and source page, sorts by the column titles
// and goes to a listed page. It reads the title and writes nothing.
class ShowCatList : public QDialog
{
    Q_OBJECT

public:
    explicit ShowCatList(int categoryId, QWidget *parent = nullptr);
    ~ShowCatList() override;

    int category() const { return categoryId; }
    ShowMediaListTV *view() const { return tableView; }
    ShowCatListModel *model() const { return listModel; }
    QLineEdit *nameFilterEdit() const { return nameFilter; }
    QLineEdit *subjectFilterEdit() const { return subjectFilter; }
    QComboBox *pageFilterBox() const { return pageFilter; }
    ShowCatListLabel *titleLabel(int column) const { return labels[column]; }
    int currentSortKey() const { return sortKey; }
    int entryCount() const { return entries.size(); }
    // The entry in sorted position i.
    const ShowCatListData *sortedEntry(int i) const;

    // The column's code moves to the front of the sort key; nothing when it
    // is first already.
    void sortByColumn(int column);
    // Sorts again with the current key; the page id is not used.
    void resort(int pageId = -1);
    // An entry's button: code 3 goes to the entry's page.
    void rowAction(int row, int code);
    void adjustColumns();

public slots:
    void butApplyFilter_clicked();
    void vsbRangeChanged(int min, int max);
    void slot_tableView_clicked(const QModelIndex &index);
    void slot_tableView_doubleClicked(const QModelIndex &index);
    void slot_pageFilter_currentIndexChanged(int index);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildFilterRows();
    void fillPageFilter();
    void clearEntries();
    void sortEntries();
    void updateLabelCursors();
    void goToEntry(int entry);

    int categoryId;
    HelpContext help;
    QList<ShowCatListData *> entries;
    ShowCatListData **sortedEntries = nullptr;
    int sortKey = 0x210;
    ShowCatListLabel *labels[3] = {nullptr, nullptr, nullptr};
    QLineEdit *nameFilter = nullptr;
    QLineEdit *subjectFilter = nullptr;
    QComboBox *pageFilter = nullptr;
    QList<int> pageFilterIds;
    QString pageFilterStyle;
    bool touch = false;
    bool firstResize = true;
    bool shown = false;
    ShowMediaListTV *tableView = nullptr;
    ShowCatListModel *listModel = nullptr;
};

} // namespace vq

#endif
