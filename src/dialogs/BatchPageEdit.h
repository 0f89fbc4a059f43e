#ifndef VQ_BATCHPAGEEDIT_H
#define VQ_BATCHPAGEEDIT_H

#include <QDialog>
#include <QList>
#include <QPair>

class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace vq {

// "Hromadné operace": the pages of the open title in page order; every
// selected page gets the chosen grid or background, or copies of the
// objects that were selected on the page when the dialog opened (grouped
// objects go into new groups).
class BatchPageEdit : public QDialog
{
    Q_OBJECT

public:
    explicit BatchPageEdit(QWidget *parent = nullptr);

    // The grid_type value of combo index k with the grid size.
    static int gridValue(int index, int size);
    // The label of the page of that ord ("Strana 3", "Strany 5, 6").
    static QString pageLabel(int ord, int startPage, bool doublePages);

    QListWidget *listWidgetSrc = nullptr;
    QComboBox *comboBoxGridType = nullptr;
    QSpinBox *spinBoxGridSize = nullptr;
    QPushButton *butApplyBackground = nullptr;
    QPushButton *butCopyObjects = nullptr;

public slots:
    void on_butDone_clicked();
    void on_butCopyObjects_clicked();
    void on_butApplyBackground_clicked();
    void on_comboBoxGridType_currentIndexChanged(int index);

private:
    // The page ids of the selected rows, in the order the list gives them;
    // -1 for a row whose page is not listed.
    QList<int> selectedPageIds() const;

    // The pages as (ord, id), sorted by ord; row i shows entry i.
    QList<QPair<int, int>> pageIndex;
    // The item ids of the objects selected when the dialog opened, groups
    // taken as their members.
    QList<int> objectIds;
};

} // namespace vq

#endif
