#ifndef VQ_SHOWGROUPLISTBUTTON_H
#define VQ_SHOWGROUPLISTBUTTON_H

#include "lists/ShowGroupListWidget.h"

#include <QPushButton>

namespace vq {

// A button cell of the group manager; a click reports its cell.
class ShowGroupListButton : public QPushButton, public ShowGroupListWidget
{
    Q_OBJECT

public:
    ShowGroupListButton(ShowGroupList *manager, int row, int column, const QString &text,
                        QWidget *parent = nullptr);

public slots:
    void ccc();
};

} // namespace vq

#endif
