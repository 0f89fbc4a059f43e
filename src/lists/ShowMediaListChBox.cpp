/*
 * Reports a click on a row's visibility box to the list host, with the row and the new state.
 */
#include "lists/ShowMediaListChBox.h"

#include "lists/ShowMediaListHost.h"

namespace vq {

ShowMediaListChBox::ShowMediaListChBox(ShowMediaListHost *listHost, int row, QWidget *parentWidget)
    : QCheckBox(parentWidget), host(listHost), tableRow(row)
{
    // clicked is not emitted by setChecked, so refreshing the box from code reports nothing back.
    connect(this, &QCheckBox::clicked, this, &ShowMediaListChBox::ccc);
}

void ShowMediaListChBox::ccc(bool checked)
{
    if (host)
        host->rowVisibilityClicked(tableRow, checked);
}

void ShowMediaListChBox::setDownTrue()
{
    setDown(true);
}

} // namespace vq

#include "moc_ShowMediaListChBox.cpp"
