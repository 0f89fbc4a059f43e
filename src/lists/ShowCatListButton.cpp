/*
 * Reports a click to the dialog as the entry position and action code fixed at construction,
 * leaving the dialog to decide what to do.
 */
#include "lists/ShowCatListButton.h"

#include "lists/ShowCatList.h"

namespace vq {

ShowCatListButton::ShowCatListButton(ShowCatList *dialog, int row, int action, const QString &text,
                                     QWidget *parent)
    : QPushButton(text, parent), dialog(dialog), entryRow(row), action(action)
{
    connect(this, &QPushButton::clicked, this, &ShowCatListButton::ccc);
}

void ShowCatListButton::ccc()
{
    if (dialog)
        dialog->rowAction(entryRow, action);
}

} // namespace vq

#include "moc_ShowCatListButton.cpp"
