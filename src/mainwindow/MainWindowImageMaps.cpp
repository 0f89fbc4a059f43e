// What image-map regions do when a picture is clicked or an item is dropped
// onto it: open the detail window of items (one, or a sequence to browse),
// run another item's action, or trigger an item group.

#include "mainwindow/MainWindow.h"

#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "player/ShowItemDetail.h"
#include "props/GraphicsToolBar.h"
#include "scene/FreeHandScene.h"
#include "titledb/VarnelFile.h"

#include <QMap>

namespace vq {

namespace {

int imageMapActivePage()
{
    return openTitle ? openTitle->activePageId() : -1;
}

QList<ImageMapAction> imageMapItemPairs(const QList<ImageMapAction> &pairs)
{
    QList<ImageMapAction> items;
    for (const ImageMapAction &pair : pairs)
        if (pair.group == 0)
            items.append(pair);
    return items;
}

// Triggers an item group as the page script's group action does: the
// group's own action on the page.
void imageMapTriggerGroup(FreeHandScene *scene, int groupId)
{
    // As the page script's actionGroup: the first group of that id acts.
    if (ItemGroup *group = scene ? scene->getGroupById(groupId) : nullptr)
        group->doAction(false);
}

// The entries of the detail sequence that starts from region `from`, and the
// index of that region's entry.
QList<QList<ImageMapAction>> imageMapSequence(const QList<ImageMapRegion> &regions, int type,
                                              int from, int &start)
{
    QMap<int, int> byOrd;
    if (regions.at(from).ord() != 0) {
        for (int i = 0; i < regions.size(); ++i) {
            const ImageMapRegion &region = regions.at(i);
            if (region.actionType() == type && region.ord() != 0 && !byOrd.contains(region.ord()))
                byOrd.insert(region.ord(), i);
        }
    } else {
        byOrd.insert(0, from);
    }
    QList<QList<ImageMapAction>> entries;
    start = 0;
    for (const int index : byOrd) {
        const QList<ImageMapAction> pairs = regions.at(index).actions();
        const QList<ImageMapAction> items = imageMapItemPairs(pairs);
        if (items.isEmpty())
            continue;
        if (items.size() == 1 && !ShowItemDetail::hasDetail(VarnelFile::getItemType(items.first().id)))
            continue;
        if (index == from)
            start = entries.size();
        entries.append(pairs);
    }
    return entries;
}

} // namespace

bool MainWindow::runImageMapActions(int actionType, QList<ImageMapRegion> regions,
                                    const QPointF &point)
{
    if (graphicsToolBarObj && graphicsToolBarObj->isActionOnClickOff())
        return false;
    const int startPage = imageMapActivePage();
    for (int r = 0; r < regions.size(); ++r) {
        const ImageMapRegion &region = regions.at(r);
        if (region.actionType() != actionType)
            continue;
        const QList<ImageMapAction> pairs = region.actionsAt(point.x(), point.y());
        if (pairs.isEmpty())
            continue;
        const QList<ImageMapAction> items = imageMapItemPairs(pairs);
        bool sequence = false;
        if (items.isEmpty()) {
            for (const ImageMapAction &pair : pairs)
                if (pair.group == 1) {
                    imageMapTriggerGroup(pageScene(), pair.id);
                    break;
                }
        } else if (pairs.size() == 1) {
            const int target = items.first().id;
            if (GraphicsFileItem *item = itemById(target)) {
                if (region.ord() != 0 && ShowItemDetail::hasDetail(item->FileItem::type))
                    sequence = true;
                else
                    item->doAction(true);
            } else {
                const FileItem row = VarnelFile::getItem(target);
                if (ShowItemDetail::hasDetail(row.type)) {
                    sequence = true;
                } else if (row.id > 0 && openTitle && pageScene()) {
                    // An item of another page acts from here, unseen.
                    QGraphicsItem *made = openTitle->createSceneItem(pageScene(), row);
                    if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(made)) {
                        made->hide();
                        fileItem->doAction(true);
                    } else {
                        delete made;
                    }
                }
            }
        } else {
            sequence = true;
        }
        if (sequence) {
            int start = 0;
            const QList<QList<ImageMapAction>> entries = imageMapSequence(regions, actionType, r, start);
            showDetailList(entries, start);
        }
        if (imageMapActivePage() != startPage)
            return true;
    }
    return false;
}

} // namespace vq
