#include "lists/ShowExcListChBox.h"

#include "lists/ShowExcList.h"

namespace vq {

ShowExcListChBox::ShowExcListChBox(ShowExcList *list, int row, int column)
    : QCheckBox(nullptr), list(list), row(row), column(column)
{
    connect(this, &QCheckBox::clicked, this, &ShowExcListChBox::ccc);
}

void ShowExcListChBox::ccc(bool checked)
{
    list->rowCheckBoxClicked(row, checked);
}

} // namespace vq

#include "moc_ShowExcListChBox.cpp"
