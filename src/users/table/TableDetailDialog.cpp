/*
 * Stores which cell a detail dialog was opened for and gives default answers to the table's
 * questions, which derived dialogs override where they need to.
 */
#include "users/table/TableDetailDialog.h"

#include "app/Prompts.h"

namespace vq {

namespace {

QWidget *detailDialogParent(QWidget *parent)
{
    // Without a parent the dialog hangs on the one that prompts names.
    return parent ? parent : prompts::dialogParent();
}

} // namespace

TableDetailDialog::TableDetailDialog(QWidget *parent)
    : QDialog(detailDialogParent(parent))
{
}

void TableDetailDialog::setDetail(int id, int pageRow, int buttonColumn)
{
    detailId = id;
    detailRow = pageRow;
    detailColumn = buttonColumn;
}

bool TableDetailDialog::isDetailEnabled(int pageRow, int buttonColumn) const
{
    Q_UNUSED(pageRow);
    Q_UNUSED(buttonColumn);
    return true;
}

QString TableDetailDialog::detailButtonText(int pageRow, int buttonColumn) const
{
    Q_UNUSED(pageRow);
    Q_UNUSED(buttonColumn);
    return tr("Detail");
}

bool TableDetailDialog::isRowUsable(int pageRow, int buttonColumn) const
{
    Q_UNUSED(pageRow);
    Q_UNUSED(buttonColumn);
    // The default accepts each row; a derived dialog can refuse some, as GenTestInsert does.
    return true;
}

} // namespace vq

#include "moc_TableDetailDialog.cpp"
