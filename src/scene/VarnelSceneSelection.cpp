// Services of the page scene around the items of the shown page: the text
// of a copy, selecting pasted items again, hidden items, the reaction of the
// items to a change of drawing tool, the click that activates an item, the
// test for OCR and timeline controls and the status text of the handles.
#include "scene/VarnelScene.h"

#include "items/AlbumItem.h"
#include "items/GraphicsFileItem.h"
#include "items/GraphicsFileItemGI.h"
#include "items/ItemGroup.h"
#include "items/OCRItem.h"
#include "items/OCRItemButton.h"
#include "items/TextFieldItem.h"
#include "items/TimeLineItem.h"
#include "items/TimeLineItemBut.h"
#include "mainwindow/MainWindow.h"
#include "scene/ClassAnswer.h"
#include "scene/PolygonDrawer.h"
#include "scene/VarnelView.h"
#include "titledb/ClipboardText.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "tools/FloatColorPalette.h"
#include "users/SessionUser.h"

#include <QCursor>
#include <QGraphicsView>
#include <QRegularExpression>
#include <QSet>
#include <QTransform>
#include <QVariant>

namespace vq {

namespace {

// Item types the pen may draw over; a press on any other item is its click.
bool selectionIsDrawableType(const QString &type)
{
    static const char *const drawable[] = {"image", "text", "point", "line", "rect", "poly", "polyline",
                                           "arc", "ellipse", "web", "freehand", "timeline", "textfield",
                                           "singlechoice", "video2", "svg", "game"};
    for (const char *name : drawable) {
        if (type == QLatin1String(name))
            return true;
    }
    return false;
}

} // namespace

QString VarnelScene::copySelectedItems() const
{
    if (!openTitle)
        return QString();
    QList<const FileItem *> rows;
    QSet<const FileItem *> taken;
    auto take = [&rows, &taken](QGraphicsItem *item) {
        const FileItem *row = dynamic_cast<const FileItem *>(item);
        // Working items not stored yet have no row to copy.
        if (!row || row->id < 1 || taken.contains(row))
            return;
        taken.insert(row);
        rows.append(row);
    };
    const QList<QGraphicsItem *> selected = selectedItems();
    for (QGraphicsItem *item : selected) {
        if (dynamic_cast<ItemGroup *>(item)) {
            const QList<QGraphicsItem *> children = item->childItems();
            for (QGraphicsItem *child : children)
                take(child);
            continue;
        }
        take(item);
    }
    return clipboardItemsText(openTitle->fileName(), rows);
}

void VarnelScene::selectItemsFrom(int firstId)
{
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        const FileItem *row = dynamic_cast<const FileItem *>(item);
        if (row && row->id >= firstId)
            item->setSelected(true);
    }
}

void VarnelScene::slot_selectItemsToBeSelectedAgain()
{
    // The list was filled at a press and this runs queued: an item that has
    // left the scene since then (a page change, a deletion) is not touched.
    const QList<QGraphicsItem *> present = items();
    const QSet<QGraphicsItem *> inScene(present.begin(), present.end());
    for (QGraphicsItem *item : qAsConst(itemsToBeSelectedAgain)) {
        if (inScene.contains(item))
            item->setSelected(true);
    }
}

void VarnelScene::showHiddenItems(bool show)
{
    if (!openTitle)
        return;
    const QList<FileItem> rows = VarnelFile::readItems(-1, openTitle->activePageId());
    for (const FileItem &row : rows) {
        if (row.visible || row.type == itemkind::freehand)
            continue;
        QGraphicsItem *item = getItemById(row.id);
        if (show) {
            if (!item)
                item = openTitle->createSceneItem(this, row);
            if (item)
                item->setVisible(true);
        } else if (item) {
            delete item;
        }
    }
}

void VarnelScene::toolSelected(int tool)
{
    if (polygonDrawer) {
        PolygonDrawer *drawer = polygonDrawer;
        if (tool == 0)
            drawer->finishPolyline();
        // Finishing may already have ended the drawing.
        if (polygonDrawer == drawer) {
            polygonDrawer = nullptr;
            delete drawer;
        }
    }
    if (pendingTextField) {
        TextFieldItem *field = pendingTextField;
        pendingTextField = nullptr;
        delete field;
    }
    FloatColorPalette::toolChanged(tool);

    const QString login = sessionuser::login();
    toolChanged(tool, login, activePageId());

    // The page items first, then the changes: bringing a hover rotator up to
    // date may delete handle items that the scene's list still holds.
    QList<GraphicsFileItem *> pageItems;
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    for (QGraphicsItem *item : all) {
        if (isOfClass<GraphicsFileItem>(item))
            pageItems.append(dynamic_cast<GraphicsFileItem *>(item));
    }
    const bool drawingTool = tool == 10 || tool == 3 || tool == 9;
    for (GraphicsFileItem *pageItem : qAsConst(pageItems)) {
        pageItem->updateHoverRacks();
        QGraphicsItem *item = pageItem->graphicsItem();
        if (!item)
            continue;
        if (isOfClass<GraphicsFileItemGI>(pageItem)) {
            item->update();
        } else if (drawingTool) {
            if (item->hasCursor()) {
                item->setData(0, QVariant::fromValue(item->cursor()));
                item->unsetCursor();
            }
        } else {
            const QVariant stored = item->data(0);
            if (stored.isValid()) {
                item->setData(0, QVariant());
                item->setCursor(stored.canConvert<QCursor>() ? stored.value<QCursor>() : QCursor());
            }
        }
    }
}

bool VarnelScene::activateItemAtPress(bool drawingTool)
{
    QGraphicsItem *picked = pickItem(pressPos);
    auto *pageItem = dynamic_cast<GraphicsFileItem *>(picked);
    if (!pageItem)
        return false;
    if (!selectionIsDrawableType(pageItem->type)) {
        gestureTool = 0;
        if (auto *album = dynamic_cast<AlbumItem *>(pageItem))
            albumItemPressed = album;
        else
            pageItem->doAction(false);
        return true;
    }
    if (!drawingTool)
        return false;
    static const QRegularExpression noPaint(QStringLiteral("(^|[\\r\\n])//NOPAINT([\\r\\n]|$)"));
    const QString script = pageItem->scriptText();
    if (pageItem->type != itemkind::web && pageItem->type != itemkind::link
        && pageItem->type != itemkind::singlechoice && noPaint.match(script).hasMatch()) {
        gestureTool = 0;
        pageItem->runScript(script);
        return true;
    }
    return false;
}

bool VarnelScene::hitsOcrOrTimelineAt(const QPointF &scenePos) const
{
    QTransform transform;
    if (view())
        transform = view()->transform();
    else if (MainWindow::exists() && MainWindow::instance()->view())
        transform = MainWindow::instance()->view()->transform();
    const QList<QGraphicsItem *> under = items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, transform);
    for (QGraphicsItem *item : under) {
        if (dynamic_cast<OCRItem *>(item) || dynamic_cast<OCRItemButton *>(item)
            || dynamic_cast<TimeLineItem *>(item) || dynamic_cast<TimeLineItemBut *>(item))
            return true;
    }
    return false;
}

void VarnelScene::showToolMessage(const QString &text)
{
    toolMessageShown = true;
    if (MainWindow::exists())
        MainWindow::instance()->showStatusMessage(text);
}

} // namespace vq
