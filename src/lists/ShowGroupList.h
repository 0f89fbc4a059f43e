#ifndef VQ_SHOWGROUPLIST_H
#define VQ_SHOWGROUPLIST_H

#include <QDialog>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "titledb/DatabaseStamp.h"

#include <memory>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vq {

class ItemGroup;
class MainWindow;
class ShowListChaptersFilter;
class VarnelFile;

// The group manager ("Správce skupin objektů"): the item groups of the open
// title, ten to a page, filtered by name, creator, page and chapter. Renaming, layer,
// visibility, lock and activation are written at once and mirrored into the
// group on the current page; a change the title refuses puts the stored
// value back. The main window owns one and shows it again instead of making
// another.
class ShowGroupList : public QDialog
{
    Q_OBJECT

public:
    // Groups shown on one page of the list.
    static constexpr int rowsPerPage = 10;
    // The layer used when a typed layer is not a number.
    static constexpr int fallbackLayer = 52;

    explicit ShowGroupList(QWidget *parent = nullptr);
    ~ShowGroupList() override;

    // The groups read by the last refresh: id and name.
    const QList<QPair<int, QString>> &groups() const { return groupList; }
    int refreshCount() const { return refreshes; }

    QTableWidget *table() const { return contentTable; }
    QLabel *pageLabelWidget() const { return pageLabel; }
    QLineEdit *nameFilterEdit() const { return nameEdit; }
    QComboBox *createdByBox() const { return createdByCombo; }
    QPushButton *searchButtonWidget() const { return searchButton; }
    ShowListChaptersFilter *chapterFilter() const { return chaptersFilter.get(); }
    int shownPage() const { return currentPage; }
    int lastPage() const { return lastPageIndex; }
    int markedGroupId() const { return highlightedGroupId; }
    // The group of a table row, -1 past the rows.
    int rowGroupId(int row) const;

    // Reports of the cell widgets.
    void buttonClicked(int row, int column);
    void checkBoxClicked(int row, int column, bool checked);

public slots:
    void cancelCurrentHighlight();
    void filterData();
    void refreshData();
    void sortDataAscending(int column);
    void sortDataDescending(int column);
    void itemChanged(int row, int column);
    void on_nextPage_clicked();
    void on_lastPage_clicked();
    void on_prevPage_clicked();
    void on_firstPage_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct RowEntry {
        int groupId = -1;
        bool built = false;
    };

    void buildForm();
    void buildFilterBar();
    void fillCreatedByCombo();
    // The logins other than login that made items of the open title: read
    // again only when the title has been written since the last read.
    const QStringList &otherCreatorLogins(const QString &login);
    // The filters read the names of all groups at once (names), the other
    // columns only for a filter that is on.
    bool groupPasses(int groupId, const QHash<int, QString> &names) const;
    bool groupInPageFilters(int groupId) const;
    void filterWith(const QHash<int, QString> &names);
    void showPage(int page);
    void showPage(int page, const QHash<int, QString> &names);
    void buildRow(int row);
    void connectCellChanges(bool on);
    void sortData(int column, Qt::SortOrder order);
    // The group on the current page, null when it does not show it.
    ItemGroup *pageGroup(int groupId) const;
    void refreshPropPanel(int groupId) const;
    void renameGroup(int row, int groupId);
    void setLayerFromCell(int row, int groupId);
    void setCellText(int row, int column, const QVariant &value);
    void toggleLocked(int row, int groupId);
    void toggleDeactivated(int row, int groupId);
    void markGroup(int groupId);
    void unmarkGroup(int groupId);
    void toggleMark(int groupId);
    static QString createdByText(const QString &owner);

    MainWindow *mainWindow = nullptr;
    int highlightedGroupId = -1;
    std::unique_ptr<ShowListChaptersFilter> chaptersFilter;
    QLineEdit *nameEdit = nullptr;
    QComboBox *createdByCombo = nullptr;
    QPushButton *searchButton = nullptr;
    QLabel *pageLabel = nullptr;
    QHBoxLayout *headerLayout = nullptr;
    QTableWidget *contentTable = nullptr;
    int currentPage = 0;
    int lastPageIndex = -1;
    QList<RowEntry> rowEntries;
    QMetaObject::Connection cellChangedConnection;
    QList<QPair<int, QString>> groupList;
    int refreshes = 0;
    // What otherCreatorLogins read last, for which title, login and state.
    struct CreatorLogins {
        QPointer<VarnelFile> title;
        QString except;
        DatabaseStamp stamp;
        QStringList logins;
    } creators;
};

} // namespace vq

#endif
