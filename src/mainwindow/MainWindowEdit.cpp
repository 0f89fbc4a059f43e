// The Edit menu's commands on whole page objects: copy and paste through the
// system clipboard, grouping and ungrouping, deleting the selection, and the
// lookups of page items and groups by id.

#include "mainwindow/MainWindow.h"
#include "script/ScriptHost.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "dialogs/MessageBoxWithCheckBox.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "player/PreviewDock.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/ClipboardText.h"
#include "titledb/UndoStep.h"
#include "titledb/VarnelFile.h"
#include "items/ItemGeometry.h"
#include "util/WriteFailure.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QPointer>
#include <QSet>
#include <QSqlError>

namespace vq {

namespace {

// One object of a list being deleted: the raw pointer is only compared, never
// followed, until the object is known to be alive.
struct EditDeletionEntry {
    QGraphicsItem *item = nullptr;
    QPointer<QObject> guard;
    bool guarded = false;
};

// Alive: still in the scene and, for an object with a guard, not destroyed
// since the walk began (an address may be reused by a new object).
bool editEntryAlive(const EditDeletionEntry &entry, const QSet<QGraphicsItem *> &present)
{
    if (entry.guarded && entry.guard.isNull())
        return false;
    return present.contains(entry.item);
}

QSet<QGraphicsItem *> editSceneItemSet(QGraphicsScene *scene)
{
    QSet<QGraphicsItem *> set;
    if (!scene)
        return set;
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all)
        set.insert(item);
    return set;
}

} // namespace

QString MainWindow::deleteQuestionText(int count)
{
    if (count == 1)
        return tr("Opravdu smazat ") + tr("položku?");
    if (count >= 2 && count <= 4)
        return tr("Opravdu smazat ") + QString::number(count) + tr(" položky?");
    return tr("Opravdu smazat ") + QString::number(count) + tr(" položek?");
}

void MainWindow::on_actionCopy_triggered()
{
    VarnelScene *scene = varnelScene();
    if (!scene)
        return;
    QString text = scene->copySelectedItems();
    if (text.isEmpty())
        text = scene->collectSvgText();
    if (text.isEmpty())
        return;
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void MainWindow::on_actionCut_triggered()
{
    FreeHandScene *scene = pageScene();
    if (!scene || scene->selectedItems().isEmpty())
        return;
    information(dialogParent(), tr("Nepodporováno"), tr("Vyjmutí (CTRL+X) není podporováno."),
                QMessageBox::Ok, QMessageBox::NoButton);
}

void MainWindow::on_actionPaste_triggered()
{
    pasteItems(5);
}

void MainWindow::on_actionPasteExact_triggered()
{
    pasteItems(0);
}

void MainWindow::pasteItems(int offset)
{
    // The pasted items are one step of the undo log.
    UndoStep step;
    if (!openTitle)
        return;
    // The title reads the text strictly (its own file on the first line,
    // well-formed ids after it) and pastes nothing otherwise.
    const QString text = QApplication::clipboard()->text(QClipboard::Clipboard);
    const int first = openTitle->pasteFromClipboard(text, offset, false);
    if (first < 1) {
        // Nothing of it stays in the title; the clipboard still holds the
        // copy for another paste once there is room.
        const QString reason = openTitle->lastInsertFailure();
        if (!reason.isEmpty())
            critical(dialogParent(), tr("Chyba"),
                     sentenceWithReason(tr("Objekty ze schránky se nepodařilo vložit do titulu."), reason),
                     QMessageBox::Ok);
        else
            tellPasteFromOtherTitle(text);
        return;
    }
    QList<double> horizontal;
    QList<double> vertical;
    if (VarnelScene *scene = varnelScene())
        scene->alignToGuideLines(horizontal, vertical);
    openTitle->showActPage();
    VarnelScene *scene = varnelScene();
    if (scene)
        scene->setGuideLines(horizontal, vertical);
    PreviewDock::refreshMediaTab(false);
    // The pasted rows have the newest ids: they are the ones selected.
    if (scene)
        scene->selectItemsFrom(first);
    if (QGraphicsView *shown = zoomView())
        shown->setFocus(Qt::OtherFocusReason);
}

void MainWindow::tellPasteFromOtherTitle(const QString &text)
{
    // The copy names its items by their ids in the title it was made in;
    // another title's ids would name other items or none.
    const QString source = clipboardItemsSource(text);
    if (source.isEmpty() || source == openTitle->fileName())
        return;
    // The title goes by its file name, as the window's caption shows it;
    // the copy may come from a home copy whose folder the teacher never
    // sees. Only a title of the same file name as the open one needs its
    // folder to tell the two apart.
    const QString sourceName = QFileInfo(source).fileName();
    const bool sameName = sourceName == QFileInfo(openTitle->fileName()).fileName();
    prompts::information(prompts::dialogParent(), tr("Nepodporováno"),
                         tr("Vložení objektů z jiného titulu není podporováno.\nObjekty ve schránce byly "
                            "zkopírovány v titulu %1; vložit je lze jen do něj.")
                             .arg(sameName ? QDir::toNativeSeparators(source) : sourceName));
}

void MainWindow::on_actionGroupItems_triggered()
{
    FreeHandScene *scene = pageScene();
    if (!scene || !openTitle)
        return;
    QList<GraphicsFileItem *> picked;
    QList<int> ids;
    const QList<QGraphicsItem *> all = scene->items(Qt::AscendingOrder);
    for (QGraphicsItem *graphics : all) {
        if (!graphics->isSelected() || graphics->group())
            continue;
        if (auto *item = dynamic_cast<GraphicsFileItem *>(graphics)) {
            picked.append(item);
            ids.append(item->id);
        }
    }
    if (picked.size() < 2)
        return;
    auto *group = new ItemGroup(zoomView());
    for (GraphicsFileItem *item : qAsConst(picked)) {
        QGraphicsItem *graphics = item->graphicsItem();
        graphics->setSelected(false);
        item->itemHoverLeave();
        setTransformOriginKeepPos(graphics, QPointF(0, 0));
        group->addToGroup(graphics);
    }
    scene->addItem(group);
    const int groupId = openTitle->createGroup(ids, newItemLayer, false, false, QString(), QString());
    group->setId(groupId);
    group->setSelected(true);
    // The row keeps the new-item layer; the new group stands above the page until it is
    // next loaded.
    group->setLayer(115);
    group->setZValue(115);
}

void MainWindow::on_actionUngroupItems_triggered()
{
    FreeHandScene *scene = pageScene();
    if (!scene)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    if (selected.size() != 1)
        return;
    if (auto *group = dynamic_cast<ItemGroup *>(selected.first()))
        ungroupItems(group);
}

void MainWindow::ungroupItems(ItemGroup *group)
{
    if (!group)
        return;
    if (openTitle)
        openTitle->deleteGroup(group->groupId());
    const QList<QGraphicsItem *> children = group->childItems();
    if (QGraphicsScene *scene = group->scene())
        scene->destroyItemGroup(group);
    else
        delete group;
    for (QGraphicsItem *child : children) {
        if (!dynamic_cast<QGraphicsPolygonItem *>(child) && !dynamic_cast<QGraphicsPathItem *>(child))
            setTransformOriginKeepPos(child, child->boundingRect().center());
        child->setSelected(true);
    }
}

void MainWindow::on_actionDelete_triggered()
{
    // With the album tab current the key belongs to the albums.
    if (PreviewDock::deleteInAlbums())
        return;
    FreeHandScene *scene = pageScene();
    if (!scene)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    if (selected.isEmpty()) {
        on_actionDeletePage_triggered();
        return;
    }
    deleteItems(selected);
}

void MainWindow::on_actionDelete_2_triggered()
{
    on_actionDelete_triggered();
}

void MainWindow::deleteItems(const QList<QGraphicsItem *> &items)
{
    // The deleted items come back with one Zpět.
    UndoStep step;
    if (prefs.flag(PrefFlag::confirmDelete)) {
        bool dontAsk = false;
        const int answer = MessageBoxWithCheckBox::question(
            dontAsk, tr("Tento dotaz už nadále nezobrazovat."), dialogParent(), tr("Mazání"),
            deleteQuestionText(items.size()), QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (dontAsk)
            prefs.setFlag(PrefFlag::confirmDelete, false);
        if (answer != QMessageBox::Yes)
            return;
    }
    FreeHandScene *scene = pageScene();
    // The walk works on a copy: dissolving a group deletes the group object
    // and a message box runs the event loop, so an entry is touched only
    // while it is still alive, and each object is handled once.
    QList<EditDeletionEntry> walk;
    QSet<QGraphicsItem *> seen;
    for (QGraphicsItem *item : items) {
        if (!item || seen.contains(item))
            continue;
        seen.insert(item);
        EditDeletionEntry entry;
        entry.item = item;
        if (QObject *object = dynamic_cast<QObject *>(item)) {
            entry.guard = object;
            entry.guarded = true;
        }
        walk.append(entry);
    }
    bool refreshMedia = false;
    for (const EditDeletionEntry &entry : qAsConst(walk)) {
        if (!editEntryAlive(entry, editSceneItemSet(scene)))
            continue;
        if (auto *group = dynamic_cast<ItemGroup *>(entry.item)) {
            ungroupItems(group);
            continue;
        }
        auto *item = dynamic_cast<GraphicsFileItem *>(entry.item);
        if (!item)
            continue;
        const int id = item->id;
        const QString type = item->FileItem::type;
        if (id > 0) {
            if (openTitle && !openTitle->deleteItem(id))
                critical(dialogParent(), tr("Chyba"),
                         tr("Při mazání položky se vyskytla chyba.<br/>") + openTitle->lastError().text());
            // The message box may have run a page change: the item may be gone.
            if (!editEntryAlive(entry, editSceneItemSet(scene)))
                continue;
            item->removeRacks();
            if (PreviewDock::mediaTypeShown(type))
                refreshMedia = true;
        }
        removePostprocessingItem(item);
        QGraphicsItem *graphics = entry.item;
        if (graphics->scene())
            graphics->scene()->removeItem(graphics);
        delete graphics;
    }
    if (refreshMedia)
        PreviewDock::refreshMediaTab(false);
}

ItemGroup *MainWindow::groupById(int groupId) const
{
    FreeHandScene *scene = pageScene();
    if (!scene)
        return nullptr;
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *graphics : all)
        if (auto *group = dynamic_cast<ItemGroup *>(graphics))
            if (group->groupId() == groupId)
                return group;
    return nullptr;
}

QList<GraphicsFileItem *> MainWindow::fileItems() const
{
    QList<GraphicsFileItem *> list;
    FreeHandScene *scene = pageScene();
    if (!scene)
        return list;
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *graphics : all)
        if (auto *item = dynamic_cast<GraphicsFileItem *>(graphics))
            list.append(item);
    return list;
}

void MainWindow::scheduleGraphicsItemDeletion(QGraphicsItem *item)
{
    if (item && !scheduledDeletions.contains(item))
        scheduledDeletions.append(item);
}

void MainWindow::slot_deleteScheduledGraphicsItems()
{
    // An item that hid itself is deleted once its script has returned.
    if (ScriptHost::isEvaluating()) {
        ScriptHost::afterEvaluations(this, [this]() { slot_deleteScheduledGraphicsItems(); });
        return;
    }
    const QList<QGraphicsItem *> batch = scheduledDeletions;
    scheduledDeletions.clear();
    qDeleteAll(batch);
}

} // namespace vq
