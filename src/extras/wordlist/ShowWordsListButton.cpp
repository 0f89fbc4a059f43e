/*
 * Holds a row and column and, when the slot ccc runs, passes both to the dialog's
 * rowButtonClicked.
 */
#include "extras/wordlist/ShowWordsListButton.h"

#include "extras/wordlist/ShowWordsList.h"

namespace vq {

ShowWordsListButton::ShowWordsListButton(const QString &text, ShowWordsList *dialog, int row, int column)
    : QPushButton(text), dialog(dialog), row(row), column(column)
{
}

void ShowWordsListButton::ccc()
{
    dialog->rowButtonClicked(row, column);
}

} // namespace vq

#include "moc_ShowWordsListButton.cpp"
