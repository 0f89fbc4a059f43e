#ifndef VQ_SHOWEXCLIST_H
#define VQ_SHOWEXCLIST_H

#include "lists/ExerciseTemplates.h"
#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QVector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class ShowExcList;
}

namespace vq {

class FileItem;
class ShowExcListChBox;
class ShowExcListData;
class ShowExcListModel;
class ShowExcListTVH;
class ShowExcListTypeSID;
class ShowListChaptersFilter;
class ShowExcListNameLabel;
class ShowExcListButton;
class ShowMediaListTV;

// The exercise list of the open title: exercise pages reached by jumps, the
// template exercises on them and exercise links, fifty rows a page, with
// filters by name, type, chapter, page and author, sortable columns and
// row actions (run, show on the page, edit, delete, show or hide). The
// navigation panel opens it and forwards the main window's item
// notifications, so that an open list follows edits made elsewhere.
class ShowExcList : public QDialog
{
    Q_OBJECT

public:
    static constexpr int pageRows = 50;

    explicit ShowExcList(QWidget *parent = nullptr);
    ~ShowExcList() override;

    // --- called by the navigation panel
    void followChapter();
    void setRowChecked(int itemId, bool visible);
    void setRowName(int itemId, const QString &name);
    void setRowPos(int itemId, int left);
    void setRowRegion(int itemId, const QString &region);
    void updateRows(const FileItem &item);
    void itemRemoved(int id);
    void itemCreationUndone(int id);
    void itemUndeleted(int id);
    void itemCreationRedone(int id);
    void activePageChanged();
    void refreshView();
    void refreshTypes();
    void modeChanged();

    // --- used by the model, the delegate and the header
    // The row shown in display row r, null when none.
    ShowExcListData *rowData(int displayRow) const;
    void loadRows(bool selectActive);
    void sortAndShow(bool selectActive);
    void showPage();
    void fillRows();
    void fillRow(ShowExcListData *row, int displayRow);
    void fillTypeFilter();
    // Fills the author combo anew before it opens, keeping the choice.
    void refillAuthorFilter();
    void startColumnResize(int dataColumn);
    void dragColumnResize(int dx);
    void focusTable();
    void rowButtonClicked(int displayRow, int column);
    void rowCheckBoxClicked(int displayRow, bool checked);
    void runRow(ShowExcListData *row);
    void applyVisible(int displayRow, bool visible);

    // Every row of the last load, and the same rows in sort order.
    QList<ShowExcListData *> rows;
    QVector<ShowExcListData *> sortedRows;
    int first = 0;
    int anchorRow = -1;
    int markedItemId = -1;
    bool markedFlag = false;
    bool selfUpdating = false;
    bool detailsHidden = false;
    bool suppressReload = false;
    bool touch = false;
    int rowHeight = 22;
    bool firstResize = true;
    bool shown = false;
    QList<ExerciseTemplate> templates;
    int firstTemplateIndex = 2;
    int anonymousIndex = 1;
    QString fontCss;

    ShowExcListChBox *checkBoxes[pageRows] = {};
    ShowExcListNameLabel *nameLabels[pageRows] = {};
    ShowExcListNameLabel *chapterLabels[pageRows] = {};
    ShowExcListButton *deleteButtons[pageRows] = {};
    ShowExcListButton *actionButtons[pageRows][4] = {};
    QLineEdit *nameFilter = nullptr;
    QComboBox *typeFilter = nullptr;
    ShowListChaptersFilter *chapterFilter = nullptr;
    QComboBox *authorFilter = nullptr;
    QPushButton *searchButton = nullptr;
    ShowExcListTVH *header = nullptr;
    ShowMediaListTV *table = nullptr;
    ShowExcListModel *model = nullptr;
    ShowExcListTypeSID *delegate = nullptr;
    Ui::ShowExcList *ui = nullptr;

public slots:
    void butApplyFilter_clicked();
    void resizeColumns();
    void slot_tableView_clicked(const QModelIndex &index);
    void slot_tableView_doubleClicked(const QModelIndex &index);
    void slot_tableView_columnExplicitlyResized();
    void on_butMoreColumns_clicked();
    void slot_typeFilter_currentIndexChanged(int index);
    void slot_createdByFilter_currentIndexChanged(int index);
    void on_pgLL_clicked();
    void on_pgL_clicked();
    void on_pgR_clicked();
    void on_pgRR_clicked();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearRows();
    void nameAuthors();
    QString authorFilterValue(bool &active) const;
    bool rowOnShownPage(const ShowExcListData *row, int &displayRow) const;
    QList<ShowExcListData *> rowsOfItem(int itemId) const;
    void hideDisplayRow(int displayRow);
    void moveHideCounters(int id, int notification);
    int flexibleWant(int column);

    HelpContext help;
    int dragColumn = -1;
    int dragStartWidth = 0;
};

} // namespace vq

#endif
