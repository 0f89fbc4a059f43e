/*
 * Passes a click to the list along with the display row and column given at construction, which
 * the button keeps unchanged.
 */
#include "lists/ShowExcListButton.h"

#include "lists/ShowExcList.h"

namespace vq {

ShowExcListButton::ShowExcListButton(const QString &text, ShowExcList *list, int row, int column)
    : QPushButton(text), list(list), row(row), column(column)
{
    connect(this, &QPushButton::clicked, this, &ShowExcListButton::ccc);
}

void ShowExcListButton::ccc()
{
    list->rowButtonClicked(row, column);
}

} // namespace vq

#include "moc_ShowExcListButton.cpp"
