#ifndef VQ_SHOWGROUPDETAIL_H
#define VQ_SHOWGROUPDETAIL_H

#include <QPointer>
#include "player/DetailDialog.h"

#include <QDialog>

class QLabel;

namespace vq {

class ItemGroup;

// The detail window of an item group: a picture of the group's members as
// the page shows them, taken again when one of them changes.
class ShowGroupDetail : public DetailDialog
{
    Q_OBJECT

public:
    explicit ShowGroupDetail(ItemGroup *group);
    ~ShowGroupDetail() override;

    int groupId() const { return shownGroupId; }

public slots:
    // A member changed (the main window tells every group window).
    void refreshItem(int itemId);

private:
    void takePicture();

    QPointer<QObject> group;
    int shownGroupId = -1;
    QLabel *picture = nullptr;
};

} // namespace vq

#endif
