/*
 * Passes the scene's mouse, wheel, help and context-menu events to the editor dialog, which does
 * the actual editing. In answer mode, or with no dialog, mouse events go to QGraphicsScene
 * instead, which delivers them to the items in the scene. The menu is built once and reused;
 * prepareMenu stores the position asked about, and the slots look the region up again from it when
 * an entry is chosen. The slots therefore depend on prepareMenu having run first.
 */
#include "imagemap/ImageMapDialogScene.h"

#include "imagemap/ImageMapDialog.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapModel.h"
#include "player/detail/ShowItemDetail.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHelpEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QMenu>

namespace vq {

ImageMapDialogScene::ImageMapDialogScene(ImageMapDialog *dialog) : QGraphicsScene(), dialog(dialog)
{
}

ImageMapDialogScene::~ImageMapDialogScene()
{
    // The menu is created without a parent widget, so it has to be deleted here.
    delete menu;
}

void ImageMapDialogScene::makeMenu()
{
    menu = new QMenu;
    menu->addAction(tr("Náhled"), this, &ImageMapDialogScene::slot_view);
    sizeAction = menu->addAction(tr("Rozměry"), this, &ImageMapDialogScene::slot_size);
    // Whether there is an audio entry is settled when the menu is first made. Without an item
    // region list audioAction stays null, which prepareMenu has to check.
    if (dialog && dialog->hasModel() && dialog->model().hasItemRegionList())
        audioAction = menu->addAction(tr("Audio"), this, &ImageMapDialogScene::slot_secondItem);
    menu->addAction(tr("Duplikovat"), this, &ImageMapDialogScene::slot_duplicate);
}

// Counts the region's actions of group 0: none disables the entry, two or more enable it. With
// exactly one, the type of its item decides, so itemId is read only when it is unambiguous. The
// region must not be null.
bool ImageMapDialogScene::audioEntryEnabled(const ImageMapEditRegion *region) const
{
    int itemActions = 0;
    int itemId = 0;
    for (const ImageMapAction &action : region->actions)
        if (action.group == 0) {
            ++itemActions;
            itemId = action.id;
        }
    if (itemActions == 0)
        return false;
    if (itemActions > 1)
        return true;
    return ShowItemDetail::hasDetail(VarnelFile::getItemType(itemId));
}

bool ImageMapDialogScene::prepareMenu(const QPointF &scenePos)
{
    menuPos = scenePos;
    if (!dialog)
        return false;
    const ImageMapDialog::RegionHit hit = dialog->regionAt(scenePos);
    if (!hit.region)
        return false;
    if (!menu)
        makeMenu();
    // The menu is reused, so the states are set anew for each position. A region hit without a
    // ring head leaves the size entry disabled.
    sizeAction->setEnabled(hit.head != nullptr);
    if (audioAction)
        audioAction->setEnabled(audioEntryEnabled(hit.region));
    return true;
}

void ImageMapDialogScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (prepareMenu(event->scenePos()))
        menu->exec(event->screenPos());
}

void ImageMapDialogScene::slot_view()
{
    if (!dialog)
        return;
    if (ImageMapEditRegion *region = dialog->regionAt(menuPos).region)
        dialog->showRegionPreview(region);
}

void ImageMapDialogScene::slot_size()
{
    if (!dialog)
        return;
    const ImageMapDialog::RegionHit hit = dialog->regionAt(menuPos);
    if (hit.head)
        dialog->editRingSize(hit.head);
}

void ImageMapDialogScene::slot_secondItem()
{
    if (!dialog)
        return;
    if (ImageMapEditRegion *region = dialog->regionAt(menuPos).region)
        dialog->editAudioItem(region);
}

// The duplicate goes through the text form used for copying and pasting, so it is built the same
// way as a pasted region.
void ImageMapDialogScene::slot_duplicate()
{
    if (!dialog)
        return;
    if (ImageMapEditRegion *region = dialog->regionAt(menuPos).region)
        dialog->pasteRegionsText(dialog->copyRegionsText(QList<ImageMapEditRegion *>{region}));
}

void ImageMapDialogScene::helpEvent(QGraphicsSceneHelpEvent *event)
{
    if (dialog)
        dialog->showPreviewPopup(event->scenePos(), event->screenPos());
}

void ImageMapDialogScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier) || !dialog) {
        QGraphicsScene::wheelEvent(event);
        return;
    }
    // A delta of 0 or below zooms out: -120 runs the minus button's slot, 120 the plus button's.
    if (event->delta() < 1)
        dialog->on_butZoomMinus_clicked();
    else
        dialog->on_butZoomPlus_clicked();
    event->accept();
}

void ImageMapDialogScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!dialog || dialog->isAnswerMode()) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    // Other buttons stop here and do not reach the base class; the context menu arrives through
    // its own event.
    if (event->button() != Qt::LeftButton)
        return;
    if (dialog->handArmed())
        dialog->beginHandScroll();
    else
        dialog->sceneMousePress(event);
}

void ImageMapDialogScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!dialog || dialog->isAnswerMode()) {
        QGraphicsScene::mouseMoveEvent(event);
        return;
    }
    // Unlike press and release, a move is passed on whichever button is held.
    dialog->sceneMouseMove(event);
}

void ImageMapDialogScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!dialog || dialog->isAnswerMode()) {
        QGraphicsScene::mouseReleaseEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (dialog->handArmed())
        dialog->endHandScroll();
    else
        dialog->sceneMouseRelease(event);
}

void ImageMapDialogScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (!dialog || dialog->isAnswerMode()) {
        QGraphicsScene::mouseDoubleClickEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    dialog->sceneMouseDoubleClick(event);
}

} // namespace vq

#include "moc_ImageMapDialogScene.cpp"
