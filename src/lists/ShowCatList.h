#ifndef VQ_SHOWCATLIST_H
#define VQ_SHOWCATLIST_H

#include <QDialog>

class QTableWidget;

namespace vq {

// The pages of the open title marked with a category (1 "Zajímavosti",
// 2 "MPV"): one row per page with its number and name; activating a row
// shows the page.
class ShowCatList : public QDialog
{
    Q_OBJECT

public:
    ShowCatList(int category, QWidget *parent = nullptr);
    ~ShowCatList() override;

    int category() const { return categoryId; }
    QTableWidget *table() const { return rows; }
    // The page shown in the row, -1 past the rows.
    int rowPageId(int row) const;
    // Writes the page's number and name into its rows.
    void updatePageRows(int pageId);

public slots:
    // Lists the pages of the category again.
    void butApplyFilter_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillRow(int row, int pageId);

    int categoryId;
    QTableWidget *rows = nullptr;
};

} // namespace vq

#endif
