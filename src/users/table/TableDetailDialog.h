#ifndef VQ_TABLEDETAILDIALOG_H
#define VQ_TABLEDETAILDIALOG_H

#include <QDialog>

namespace vq {

// The base of the dialogs that a paged table's detail buttons open. The
// table asks it per cell whether a button is shown, what it reads and
// whether it is enabled; a click stores the row's id, page row and button
// column, and the derived dialog's detailExec() slot runs it.
class TableDetailDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TableDetailDialog(QWidget *parent = nullptr);

    void setDetail(int id, int pageRow, int buttonColumn);

    virtual bool isDetailEnabled(int pageRow, int buttonColumn) const;
    virtual QString detailButtonText(int pageRow, int buttonColumn) const;
    virtual bool isRowUsable(int pageRow, int buttonColumn) const;

    // Below 1: a new record.
    int detailId = -1;
    int detailRow = 0;
    int detailColumn = 0;
};

} // namespace vq

#endif
