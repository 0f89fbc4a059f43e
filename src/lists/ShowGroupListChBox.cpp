/*
 * Hands clicks on a table cell's box to the manager, if there is one.
 */
#include "lists/ShowGroupListChBox.h"

#include "lists/ShowGroupList.h"

namespace vq {

ShowGroupListChBox::ShowGroupListChBox(ShowGroupList *manager, int row, int column, QWidget *parent)
    : QCheckBox(parent), ShowGroupListWidget(manager, row, column)
{
    // Unlike toggled, clicked is not emitted by setChecked, so setting the box from code reports
    // nothing.
    connect(this, &QCheckBox::clicked, this, &ShowGroupListChBox::ccc);
}

void ShowGroupListChBox::ccc(bool checked)
{
    if (manager)
        manager->checkBoxClicked(row, column, checked);
}

} // namespace vq

#include "moc_ShowGroupListChBox.cpp"
