#ifndef VQ_SHOWCHAPLIST_H
#define VQ_SHOWCHAPLIST_H

#include "lists/ChapterTree.h"
#include "props/QsKineticScroller.h"
#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QFont>

class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;

namespace vq {

class ShowChapListModel;

// The chapters of the open title as an indented table: name, printed number
// of the first page and a "Zobrazit" button. A click on a name or on the
// button shows the chapter's page and closes the list; the name filter
// narrows the rows.
class ShowChapList : public QDialog
{
    Q_OBJECT

public:
    explicit ShowChapList(QWidget *parent = nullptr);
    ~ShowChapList() override;

    const QList<ChapterRow> &chapterRows() const { return rows; }
    QTableView *table() const { return tableView; }
    QLineEdit *filterEdit() const { return nameFilter; }
    QPushButton *filterButton() const { return applyFilter; }
    QsKineticScroller *kineticScroller() { return &scroller; }
    void adjustColumns();

public slots:
    void refresh();
    void vsbRangeChanged(int min, int max);
    void on_tableView_clicked(const QModelIndex &index);
    void on_tableView_doubleClicked(const QModelIndex &index);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    HelpContext help;
    bool firstResize = true;
    bool touch = false;
    QList<ChapterRow> rows;
    QsKineticScroller scroller{Qt::Vertical};
    QFont listFont;
    ShowChapListModel *model = nullptr;
    QLabel *label = nullptr;
    QLineEdit *nameFilter = nullptr;
    QPushButton *applyFilter = nullptr;
    QTableView *tableView = nullptr;
};

} // namespace vq

#endif
