#ifndef VQ_DATATABLE_H
#define VQ_DATATABLE_H

#include "users/table/FindCondition.h"

#include <QList>
#include <QPointer>
#include <QRegExp>
#include <QScrollArea>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vq {

class DataTableModel;
class TableDetailDialog;

// The paged, searchable table over a DataTableModel: a find bar, the page
// buttons and label, and a check box and detail buttons per row when a
// detail dialog is given. Neither the model nor the dialog is owned.
class DataTable : public QScrollArea
{
    Q_OBJECT

public:
    // A column number at the start of a find text or after white space,
    // followed directly by a comparison operator.
    static const QRegExp filterExpression;

    DataTable(DataTableModel *model, TableDetailDialog *detailDialog, QWidget *parent = nullptr);

    void setColumnHidden(int viewColumn, bool hidden);
    void hideResetButton();
    void setFindCondition(int columnNumber, const QString &op, const QString &value);
    QList<FindCondition> findConditions(QString &freeText) const;

    QLineEdit *lineEditFind = nullptr;
    QPushButton *pushButtonFind = nullptr;
    QPushButton *pushButtonReset = nullptr;
    QPushButton *pushButtonLL = nullptr;
    QPushButton *pushButtonL = nullptr;
    QLabel *labelPages = nullptr;
    QPushButton *pushButtonR = nullptr;
    QPushButton *pushButtonRR = nullptr;
    QTableView *tableView = nullptr;

public slots:
    void init();
    void RClicked();
    void RRClicked();
    void LClicked();
    void LLClicked();
    void recountSize();
    void findClicked();
    void setPageLabelText(int first, int last);
    void resetClicked();
    void clickedDetail();
    void createCellsObject(int first, int count);
    void slot_checkBoxClicked();
    void checkBoxesRefresh(int first, int count);

signals:
    void detailIdSet();
    void beforeFind();
    void checkBoxClicked(int id, bool checked);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildForm();
    QCheckBox *checkBoxAt(int pageRow) const;

    DataTableModel *model = nullptr;
    TableDetailDialog *detailDialog = nullptr;
    QList<QPointer<QCheckBox>> checkBoxes;
    bool active = false;
    int checkAnchorRow = -1;
};

} // namespace vq

#endif
