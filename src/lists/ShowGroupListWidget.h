#ifndef VQ_SHOWGROUPLISTWIDGET_H
#define VQ_SHOWGROUPLISTWIDGET_H

namespace vq {

class ShowGroupList;

// What every cell widget of the group manager knows: the manager and its
// table cell. The row follows the table when it is sorted.
class ShowGroupListWidget
{
public:
    ShowGroupListWidget(ShowGroupList *manager, int row, int column)
        : manager(manager), row(row), column(column)
    {
    }
    virtual ~ShowGroupListWidget() = default;

    void setRow(int value) { row = value; }
    int tableRow() const { return row; }

protected:
    ShowGroupList *manager;
    int row;
    int column;
};

} // namespace vq

#endif
