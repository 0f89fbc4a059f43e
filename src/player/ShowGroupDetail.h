#ifndef VQ_SHOWGROUPDETAIL_H
#define VQ_SHOWGROUPDETAIL_H

#include <QPointer>
#include "player/detail/DetailDialog.h"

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
    // The window shows a picture of the group: nothing is drawn in it, so
    // there is no stroke to take back and no tool to take.
    void undoFreeHand() override;
    void toolSelected(int tool) override;
    // The picture keeps the page's own size; zooming leaves it as it is.
    void applyZoom() override;

private:
    void takePicture();

    QPointer<QObject> group;
    int shownGroupId = -1;
    QLabel *picture = nullptr;
};

} // namespace vq

#endif
