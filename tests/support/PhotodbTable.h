#ifndef VQTEST_PHOTODBTABLE_H
#define VQTEST_PHOTODBTABLE_H

// Reading and pressing the image bank dialog's result table as the user
// meets it: its visible rows, their texts and their buttons.

#include "extras/imagebank/PhotodbSearchDialog.h"
#include "extras/imagebank/PhotodbSearchDialogModel.h"
#include "extras/imagebank/PhotodbSearchDialogTV.h"

#include <QPushButton>

namespace vqtest {

// Column 6 "Zobrazit", 7 "Vložit", 8 "Stáhnout".
inline QPushButton *photodbRowButton(const vq::PhotodbSearchDialog &dialog, int row, int column)
{
    return qobject_cast<QPushButton *>(dialog.tableView->indexWidget(dialog.resultModel->index(row, column)));
}

inline int photodbVisibleRows(const vq::PhotodbSearchDialog &dialog)
{
    int rows = 0;
    for (int row = 0; row < dialog.resultModel->rowCount(); ++row)
        rows += dialog.tableView->isRowHidden(row) ? 0 : 1;
    return rows;
}

inline QVariant photodbCell(const vq::PhotodbSearchDialog &dialog, int row, int column, int role = Qt::DisplayRole)
{
    return dialog.resultModel->data(dialog.resultModel->index(row, column), role);
}

// "path/name" of a visible row.
inline QString photodbRowFile(const vq::PhotodbSearchDialog &dialog, int row)
{
    return photodbCell(dialog, row, 1).toString() + QLatin1Char('/') + photodbCell(dialog, row, 2).toString();
}

} // namespace vqtest

#endif
