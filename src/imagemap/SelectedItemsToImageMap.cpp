// "Vytvořit obrázkovou mapu...": the selected objects of a page become the
// regions of a new picture's image map and leave the page.
#include "imagemap/SelectedItemsToImageMap.h"

#include "imagemap/ImageMapModel.h"
#include "items/GraphicsFileItem.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/ImageItem.h"
#include "items/ItemGroup.h"
#include "mainwindow/InsertRows.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "script/ScriptFunc.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/VarnelFile.h"
#include "util/ImageImport.h"
#include "util/WriteFailure.h"
#include "util/TitleFiles.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsView>
#include <QMessageBox>
#include <QRectF>

namespace vq {

namespace {

// Free functions have no tr() of their own, so the translation context is named here once for all
// texts of the command.
QString selItemsText(const char *text)
{
    return QCoreApplication::translate("vq::SelectedItemsToImageMap", text);
}

// The rectangle's corners in the order regions are drawn: top-left,
// bottom-left, bottom-right, top-right.
ImageMapRegion selItemsRectRegion(int left, int top, int right, int bottom, int id, int group)
{
    ImageMapRegion region;
    region.setId(-1);
    region.setActionType(0);
    region.setOrd(0);
    // A single action carries the object's id and kind. selectedItemsToImageMap reads it back with
    // actions().first() to hide the object, so a region must not be left without one.
    region.setActions({ImageMapAction{id, group}});
    region.cycles << ImageMapCycle(-1, -1,
                                   QList<QPoint>{QPoint(left, top), QPoint(left, bottom), QPoint(right, bottom),
                                                 QPoint(right, top)});
    return region;
}

// Hides one object in the title inside the caller's savepoint; false when
// the title refused it.
bool selItemsHideRow(const ImageMapAction &action)
{
    // The id alone is ambiguous: group 1 means an item group's id, anything else the id of an item
    // row.
    if (action.group == 1)
        return openTitle->setGroupHidden(action.id, false);
    return openTitle->updateItemColumns(action.id, QStringLiteral("hidden = ?"), {1});
}

} // namespace

QList<ImageMapRegion> selectedItemRegions(const QList<QGraphicsItem *> &items)
{
    QList<ImageMapRegion> regions;
    for (QGraphicsItem *graphics : items) {
        // A selection can hold other graphics objects too, hence the casts. An item without a
        // positive row id is not dropped at once but falls through to the group test. An item at
        // (10, 20) of size 100 x 50 gives the corners (10, 20), (10, 70), (110, 70) and (110, 20).
        if (auto *item = dynamic_cast<GraphicsFileItem *>(graphics)) {
            if (item->id > 0) {
                regions << selItemsRectRegion(item->left, item->top, item->left + item->width,
                                              item->top + item->height, item->id, 0);
                continue;
            }
        }
        auto *group = dynamic_cast<ItemGroup *>(graphics);
        if (!group || group->groupId() <= 0)
            continue;
        // The far edges are summed before they are cut: x 10.6 with width 20.6 ends at 31, while
        // cutting both numbers first would give 30.
        const QRectF box = group->boundingRect();
        regions << selItemsRectRegion(int(box.x()), int(box.y()), int(box.x() + box.width()),
                                      int(box.y() + box.height()), group->groupId(), 1);
    }
    return regions;
}

void selectedItemsToImageMap()
{
    if (!openTitle || !openTitle->database || !MainWindow::exists())
        return;
    MainWindow *window = MainWindow::instance();
    FreeHandScene *scene = window->pageScene();
    if (!scene)
        return;
    // Collected before the file dialog opens. From here on the command works with the ids in these
    // regions, so it no longer depends on what is selected. With nothing usable selected, no
    // dialog appears.
    QList<ImageMapRegion> regions = selectedItemRegions(scene->selectedItems());
    if (regions.isEmpty())
        return;
    QWidget *parent = prompts::dialogParent();
    const QString file =
        prompts::getOpenFileName(parent, selItemsText("Zvol obrázek"), prompts::imageFileDialogPath(),
                                    selItemsText("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF *.bmp *.BMP)"));
    if (file.isEmpty())
        return;
    // The folder is remembered as soon as a file is chosen, even if the picture is turned down
    // further on.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    if (isImageOversized(file))
        return;
    const bool home = titlecontext::homeMode != 0;
    const QString name = importUserImageScaled(file, maxImageSize(), Qt::KeepAspectRatio);
    const QString source = QStringLiteral("images/") + name;
    // Read back from the title through the size-checked reader: what the
    // page will show is the copy, not the chosen file.
    const QImage picture = name.isEmpty() ? QImage() : ImageMapModel::readTitlePicture(source, home);
    // A failed import and an unreadable copy both end here, as a null image has width and height
    // 0. Nothing has been written to the page yet.
    if (picture.width() < 1 || picture.height() < 1) {
        prompts::critical(parent, selItemsText("Chyba"), selItemsText("Neplatný obrázek."), QMessageBox::Ok);
        return;
    }

    FileItem row = newInsertRow(QStringLiteral("image"), 0, 0, picture.width(), picture.height(), QString());
    row.prevImg = QStringLiteral("N");
    row.home = home;
    // Done before the row is inserted, because row.src and row.highresImg are handed over here;
    // the second also decides how ImageItem is built at the end.
    GraphicsFileProxyImageItem::makeLowResImage(source, picture,
                                                QSize(openTitle->activePageWidth(), openTitle->activePageHeight()),
                                                row.home, row.src, row.highresImg);

    // The picture, its map and the hiding are one change: a picture the
    // title refuses leaves every object where it was, and no object is
    // hidden without the region that stands for it.
    TitleSavepoint work(*openTitle->database, QStringLiteral("vq_selected_items_image_map"));
    bool written = false;
    insertRowOnPage(row, false, &written);
    if (!written)
        work.fail(QStringLiteral("the picture's row was not written"));
    // The map is stored under row.id, so the row has to be written first. The counts must agree:
    // two regions saved out of three fail the whole change.
    if (work.ok() && openTitle->saveImageMap(row.id, regions).size() != regions.size())
        work.fail(QStringLiteral("the image map was not written"));
    // After the first failure work.ok() is false, and the rest of the loop hides nothing more.
    for (const ImageMapRegion &region : regions)
        if (work.ok() && !selItemsHideRow(region.actions().first()))
            work.fail(QStringLiteral("an object could not be hidden"));
    // The scene is touched only after this succeeds, so on failure the page still shows the
    // objects as before.
    if (!work.finish()) {
        prompts::critical(parent, selItemsText("Chyba"),
                             sentenceWithReason(selItemsText("Obrázkovou mapu z vybraných objektů se nepodařilo vytvořit."),
                                                openTitle->lastInsertFailure()),
                             QMessageBox::Ok);
        return;
    }

    // The title already has the objects hidden; this brings the page in line, with groups and
    // single items taking different calls.
    ScriptFunc pageObjects(-1);
    for (const ImageMapRegion &region : regions) {
        const ImageMapAction action = region.actions().first();
        if (action.group == 1) {
            pageObjects.hideGroup(action.id);
        } else {
            window->itemVisibilityChanged(action.id, false);
            pageObjects.hide(action.id);
        }
    }
    // A scene without a view of its own falls back to the window's view.
    QGraphicsView *pageView = scene->views().isEmpty() ? window->view() : scene->views().first();
    // The scene takes ownership of the new item.
    scene->addItem(new ImageItem(pageView, row, picture, row.highresImg.isEmpty() ? 0 : 1));
    PreviewDock::refreshMedia(QStringLiteral("image"));
}

} // namespace vq
