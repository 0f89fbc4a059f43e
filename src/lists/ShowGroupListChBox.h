#ifndef VQ_SHOWGROUPLISTCHBOX_H
#define VQ_SHOWGROUPLISTCHBOX_H

#include "lists/ShowGroupListWidget.h"

#include <QCheckBox>

namespace vq {

// The visibility box of a group manager row; a click reports its cell and
// the new state.
class ShowGroupListChBox : public QCheckBox, public ShowGroupListWidget
{
    Q_OBJECT

public:
    ShowGroupListChBox(ShowGroupList *manager, int row, int column, QWidget *parent = nullptr);

public slots:
    void ccc(bool checked);
};

} // namespace vq

#endif
