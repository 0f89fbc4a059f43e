// The Edit menu's state commands on the selected page objects: lock, unlock,
// activate, ignore moves, hide, layer, paragraph style and snapping mark,
// and the properties of one selected web excerpt.
// Every value goes straight to the title through its owner-checked setters.

#include "mainwindow/MainWindow.h"

#include "items/ChangeStyle.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "items/WebItem.h"
#include "props/ItemSnapMark.h"
#include "scene/FreeHandScene.h"
#include "titledb/ItemKinds.h"
#include "titledb/UndoStep.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsItem>
#include <QSet>

namespace vq {

// Runs one setter per selected object, handing a group's id to groupSetter and a single item's id
// to itemSetter; graphics of neither kind are passed over. The setters run only after the scene
// and title tests below, so callers may use openTitle in their lambdas without testing it.
void MainWindow::applyToSelection(const std::function<void(int)> &itemSetter,
                                  const std::function<void(int)> &groupSetter)
{
    // One menu entry for the whole selection is one undo step.
    UndoStep step;
    FreeHandScene *scene = pageScene();
    if (!scene || !openTitle)
        return;
    // The selection is taken as a list of its own, so a setter that alters the scene's selection
    // does not disturb the loop.
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    for (QGraphicsItem *graphics : selected) {
        if (auto *group = dynamic_cast<ItemGroup *>(graphics))
            groupSetter(group->groupId());
        else if (auto *item = dynamic_cast<GraphicsFileItem *>(graphics))
            itemSetter(item->id);
    }
}

void MainWindow::on_actionLock_triggered()
{
    // A group is locked through its own id in one call; the loop does not descend into its
    // members.
    applyToSelection([](int id) { openTitle->lockItem(id); },
                     [](int id) { openTitle->setGroupLocked(id, true); });
    refreshPageViews();
}

void MainWindow::on_actionUnlock_triggered()
{
    // Asks first because this acts on the whole page, not on the selection as locking does. Any
    // answer but Yes, closing the box included, leaves everything locked.
    if (warning(dialogParent(), tr("Odemčení"), tr("Odemknout všechny položky stránky?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    FreeHandScene *scene = pageScene();
    if (scene && openTitle) {
        // Qt lists the members of a group along with the group itself, so a locked member is
        // unlocked by its own id in addition to the call for its group.
        const QList<QGraphicsItem *> all = scene->items();
        for (QGraphicsItem *graphics : all) {
            if (auto *group = dynamic_cast<ItemGroup *>(graphics))
                openTitle->setGroupLocked(group->groupId(), false);
            else if (auto *item = dynamic_cast<GraphicsFileItem *>(graphics))
                openTitle->unlockItem(item->id);
        }
    }
    refreshPageViews();
}

void MainWindow::on_actionActivate_triggered()
{
    doActDeact(false);
}

void MainWindow::on_actionDeactivate_triggered()
{
    doActDeact(true);
}

void MainWindow::doActDeact(bool deactivate)
{
    // The flag is captured by value and means "deactivated": the Activate entry passes false,
    // Deactivate true.
    applyToSelection([deactivate](int id) { openTitle->setItemDeactivated(id, deactivate); },
                     [deactivate](int id) { openTitle->setGroupDeactivated(id, deactivate); });
    refreshPageViews();
}

void MainWindow::on_actionIgnoreMove_triggered()
{
    setIgnoreMove(true);
}

void MainWindow::on_actionNotIgnoreMove_triggered()
{
    setIgnoreMove(false);
}

void MainWindow::setIgnoreMove(bool ignore)
{
    // The flag matters when objects are dragged: itemPosChanged skips a group or item that ignores
    // moves, so its new position is not written to the title.
    applyToSelection([ignore](int id) { openTitle->setItemIgnoreMove(id, ignore); },
                     [ignore](int id) { openTitle->setGroupIgnoreMove(id, ignore); });
    refreshPageViews();
}

void MainWindow::on_actionHide_triggered()
{
    // Groups and single items part ways here: a group is only made invisible, while a single
    // item's graphics object is destroyed. Pointers to a hidden single item must not be kept.
    FreeHandScene *scene = pageScene();
    if (!scene || !openTitle)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    for (QGraphicsItem *graphics : selected) {
        if (auto *group = dynamic_cast<ItemGroup *>(graphics)) {
            // The group stays in the scene, unseen, until the page is shown again.
            openTitle->setGroupHidden(group->groupId(), false);
            // Each base class has a setVisible of its own, so both are called by qualified name.
            // Such a call also goes past any override in ItemGroup.
            group->FileItemGroup::setVisible(false);
            group->QGraphicsItemGroup::setVisible(false);
        } else if (auto *item = dynamic_cast<GraphicsFileItem *>(graphics)) {
            openTitle->setItemHidden(item->id, false);
            // Gone from the page at once, also when the title refused: the
            // next showing of the page brings back what is stored.
            removePostprocessingItem(item);
            // Removing an item from the scene passes its ownership to the caller, hence the
            // delete. It must already be out of the post-processing queue, or slot_postprocessing
            // would later call doPostprocess on a dead pointer.
            scene->removeItem(graphics);
            delete graphics;
        }
    }
}

// Works through the graphics objects' own methods instead of the title's setters, and so tests
// only the scene. It reaches just what is selected in the scene at this moment.
void MainWindow::on_actionUnhide_triggered()
{
    FreeHandScene *scene = pageScene();
    if (!scene)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    for (QGraphicsItem *graphics : selected) {
        if (auto *group = dynamic_cast<ItemGroup *>(graphics))
            group->unhideSlot();
        else if (auto *item = dynamic_cast<GraphicsFileItem *>(graphics))
            item->setItemVisible(true);
    }
}

void MainWindow::on_actionSelAll_triggered()
{
    FreeHandScene *scene = pageScene();
    if (!scene)
        return;
    const QList<QGraphicsItem *> all = scene->items();
    // No filter is needed: Qt ignores the call for objects that are not selectable, and for a
    // member of a group it selects the group.
    for (QGraphicsItem *graphics : all)
        graphics->setSelected(true);
}

void MainWindow::on_actionChangeLayer_triggered()
{
    bool ok = false;
    // The number starts at 1 and is kept within 1 to 99; ok stays false when the user cancels. The
    // title is tested after the dialog, as events are handled while it is open.
    const int layer = getInt(dialogParent(), tr("Změna vrstvy"), tr("Číslo vrstvy:"), 1, 1, 99, 1, &ok);
    if (!ok || !openTitle)
        return;
    applyToSelection([layer](int id) { openTitle->setItemLayer(id, layer); },
                     [layer](int id) { openTitle->setGroupLayer(id, layer); });
    openTitle->showActPage();
}

// All or nothing: a single selected object that is not a text item ends the command before the
// dialog opens. With two texts and one image selected, the warning appears and neither text is
// changed.
void MainWindow::on_actionChangeStyle_triggered()
{
    FreeHandScene *scene = pageScene();
    QList<int> ids;
    const QList<QGraphicsItem *> selected = scene ? scene->selectedItems() : QList<QGraphicsItem *>();
    for (QGraphicsItem *graphics : selected) {
        auto *item = dynamic_cast<GraphicsFileItem *>(graphics);
        // The null test has to come first, since a graphics object that is not a GraphicsFileItem
        // has no type to read.
        if (!item || item->type != itemkind::text) {
            warning(dialogParent(), tr("Nesouhlasí typ"), tr("Nebyly vybrány jen textové položky."), QMessageBox::Ok);
            return;
        }
        ids << item->id;
    }
    // Reached with no ids when nothing is selected or when there is no scene, which was turned
    // into an empty selection above.
    if (ids.isEmpty()) {
        warning(dialogParent(), tr("Nevybráno"), tr("Nebyly vybrány položky."), QMessageBox::Ok);
        return;
    }
    ChangeStyle dialog(ids, dialogParent());
    runDialog(&dialog);
}

// Unlike the style command, this drops unsuitable objects silently and goes on with the rest; it
// ends without a message if none remain.
void MainWindow::on_actionChangeSnap_triggered()
{
    static const QSet<QString> snapTypes = {QStringLiteral("image"), QStringLiteral("text"), QStringLiteral("audio"),
                                            QStringLiteral("rect"),  QStringLiteral("ellipse"), QStringLiteral("poly")};
    FreeHandScene *scene = pageScene();
    // These point at the live items of the page, not at copies, so the items must outlast the
    // dialog.
    QList<FileItem *> records;
    const QList<QGraphicsItem *> selected = scene ? scene->selectedItems() : QList<QGraphicsItem *>();
    for (QGraphicsItem *graphics : selected) {
        auto *item = dynamic_cast<GraphicsFileItem *>(graphics);
        if (item && snapTypes.contains(item->type))
            records << item;
    }
    if (records.isEmpty())
        return;
    // Never in the touch frame: the dialog sits on the dialog stack only.
    ItemSnapMark dialog(records);
    runOnDialogStack(&dialog);
}

void MainWindow::on_actionSelItemProp_triggered()
{
    FreeHandScene *scene = pageScene();
    const QList<QGraphicsItem *> selected = scene ? scene->selectedItems() : QList<QGraphicsItem *>();
    // Neither an empty selection nor several objects will do; both get the same message.
    if (selected.size() != 1) {
        information(dialogParent(), tr("Chyba"), tr("Je nutné vybrat právě jednu položku."));
        return;
    }
    auto *web = dynamic_cast<WebItem *>(selected.first());
    if (!web) {
        information(dialogParent(), tr("Chyba"), tr("Podporováno pouze pro webové výřezy."));
        return;
    }
    web->editProp();
}

} // namespace vq
