// What image-map regions do when a picture is clicked or an item is dropped
// onto it: open the detail window of items (one, or a sequence to browse),
// run another item's action, or trigger an item group.

#include "mainwindow/MainWindow.h"

#include "imagemap/SelectedItemsToImageMap.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "player/detail/ShowItemDetail.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/FreeHandScene.h"
#include "titledb/VarnelFile.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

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

// Triggers an item group as the page script's group action does: the first
// group of that id on the page acts, and a group that is not on the page is
// built there from its rows first.
void imageMapTriggerGroup(FreeHandScene *scene, int groupId)
{
    if (!scene)
        return;
    ItemGroup *group = scene->getGroupById(groupId);
    if (!group && openTitle)
        group = openTitle->createSceneGroup(scene, groupId);
    if (group)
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
            showItemSetDetail(entries, start);
        }
        if (imageMapActivePage() != startPage)
            return true;
    }
    return false;
}

} // namespace vq

namespace vq {

namespace {

// The object of a page item that can carry an image map: it offers the
// editor slot (pictures, time lines, web items).
QObject *imageMapEditorOf(QGraphicsItem *graphics)
{
    if (!dynamic_cast<GraphicsFileItem *>(graphics))
        return nullptr;
    QObject *object = dynamic_cast<QObject *>(graphics);
    if (!object || object->metaObject()->indexOfMethod("editImageMaps()") < 0)
        return nullptr;
    return object;
}

void queueImageMapEditor(QObject *object)
{
    QMetaObject::invokeMethod(object, "editImageMaps", Qt::QueuedConnection);
}

} // namespace

bool MainWindow::isPagePictureName(const QString &path)
{
    // Books arrive as one picture per page: name, "_page_", the page number
    // and maybe "-" with a part number of four or more digits.
    static const QRegularExpression pattern(QStringLiteral("\\A(?:.*_page_\\d+(?:|-\\d{4,}))\\z"));
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return pattern.match(QFileInfo(normal).completeBaseName()).hasMatch();
}

void MainWindow::on_actionEditImageMaps_triggered()
{
    FreeHandScene *scene = pageScene();
    if (!scene)
        return;
    QList<QObject *> chosen;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    for (QGraphicsItem *graphics : selected)
        if (QObject *object = imageMapEditorOf(graphics))
            chosen.append(object);
    if (chosen.size() == 1) {
        queueImageMapEditor(chosen.first());
        return;
    }

    QMap<int, GraphicsFileItem *> candidates;
    bool withRegions = false;
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *graphics : all) {
        if (!imageMapEditorOf(graphics))
            continue;
        auto *item = dynamic_cast<GraphicsFileItem *>(graphics);
        if (!item->imageMaps.isEmpty()) {
            if (!withRegions)
                candidates.clear();
            withRegions = true;
            candidates.insert(item->id, item);
        } else if (!withRegions && isPagePictureName(item->highResImage())) {
            candidates.insert(item->id, item);
        }
    }
    if (candidates.isEmpty())
        return;
    if (candidates.size() == 1) {
        queueImageMapEditor(dynamic_cast<QObject *>(candidates.first()->graphicsItem()));
        return;
    }
    QStringList lines;
    QList<int> ids;
    for (auto it = candidates.cbegin(); it != candidates.cend(); ++it) {
        const GraphicsFileItem *item = it.value();
        QString picture = item->highResImage();
        picture.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QString line = tr("Pozice: ") + QString::number(item->left) + QLatin1Char(',') + QString::number(item->top)
                       + tr("  Velikost: ") + QString::number(item->width) + QChar(0x00D7)
                       + QString::number(item->height) + tr("  Id: ") + QString::number(item->id)
                       + tr("  Zdroj: ") + picture;
        if (!item->name.isEmpty())
            line += tr("  Název: ") + item->name;
        lines << line;
        ids << item->id;
    }
    bool ok = false;
    const QString answer = getItem(dialogParent(), tr("Obrázková mapa"), tr("Zvolte obrázek:"), lines, 0, false, &ok);
    const int index = lines.indexOf(answer);
    if (!ok || index < 0)
        return;
    // The dialog ran the event loop: take the item afresh by its id.
    if (GraphicsFileItem *item = itemById(ids.at(index)))
        if (QObject *object = imageMapEditorOf(item->graphicsItem()))
            queueImageMapEditor(object);
}

void MainWindow::on_actionSelItems2IM_triggered()
{
    selectedItemsToImageMap();
}

} // namespace vq
