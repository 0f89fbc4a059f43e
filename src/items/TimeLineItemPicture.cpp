// The pictures of a time line: the strip, the stored fitted picture, fills,
// image maps and the checks before the strip is edited.
#include "items/TimeLineItem.h"

#include "editors/EditImage.h"
#include "imagemap/ImageMapDialog.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/TimeLineItemScale.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "scene/ShownPage.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "users/UserRegistry.h"
#include "util/ImageFunctions.h"
#include "items/ShapePainting.h"
#include "app/Prompts.h"

#include <QGraphicsView>
#include <QMessageBox>

namespace vq {

QString TimeLineItem::pictureKey() const
{
    return FileItem::prevImg == QLatin1String("Y") ? QString() : src;
}

// Loads the strip on first use and keeps it until reloadPicture, edit or fillAt replaces it. A
// load that yields no picture is tried again on the next call, and pending tells the caller that
// the file has not arrived yet.
QImage TimeLineItem::stripImage(bool &pending)
{
    if (stripPicture.isNull()) {
        stripPicture = GraphicsFileProxyImageItem::loadImage(src, id, home, createdBy, mainWindow, pending);
        notDownloaded = pending;
    } else {
        notDownloaded = false;
    }
    pending = notDownloaded;
    return stripPicture;
}

QImage TimeLineItem::storedPicture() const
{
    return mainWindow ? mainWindow->imageOfItem(id, false, QString()) : QImage();
}

// The stored picture is never reported as pending; only the strip can still be waiting for its
// download.
QImage TimeLineItem::currentPicture(bool &pending)
{
    if (isPrevImgEmpty()) {
        pending = false;
        return storedPicture();
    }
    return stripImage(pending);
}

// An item on the shown page is asked first, because its strip may already be loaded or hold a
// newer edit.
QImage TimeLineItem::stripImageById(bool &pending, int itemId, bool home, const QString &path,
                                    const QString &createdBy)
{
    pending = false;
    if (TimeLineItem *timeLine = onActivePage(itemId))
        return timeLine->stripImage(pending);
    return GraphicsFileProxyImageItem::loadImage(path, itemId, home, createdBy,
                                                 MainWindow::existing(),
                                                 pending);
}

// The job is cancelled first, or its late result would put the old strip back into scaledStrip.
// Clearing the pictures makes the next stripImage call load again.
void TimeLineItem::reloadPicture()
{
    ScaleCase::cancel(stripJob);
    stripJob = nullptr;
    stripPicture = QImage();
    scaledStrip = QImage();
    scaledW = scaledH = 0;
    postprocess();
}

bool TimeLineItem::runImageMapActionsAt(const QPointF &scenePoint)
{
    if (displayed == DisplayNone || isPrevImgEmpty() || !mainWindow)
        return false;
    const QPointF p = mapFromScene(scenePoint);
    // Converts item coordinates to strip pixels by undoing the scale and adding the scroll offset:
    // x 120 at scaleX 0.5 with offsetX 300 gives 540.
    return mainWindow->runImageMapActions(1, imageMaps,
                                          QPointF(p.x() / scaleX + offsetX, p.y() / scaleY + offsetY));
}

bool TimeLineItem::imageMapDropAt(const QPointF &scenePoint)
{
    return runImageMapActionsAt(scenePoint);
}

// Fills the drawing layer if the click hit a stroke, otherwise the picture under it. The work is
// done on a local QImage, and the item's own pictures are replaced only after the fill has
// succeeded.
void TimeLineItem::fillAt(const QColor &color, double x, double y)
{
    if (displayed == DisplayNone)
        return;
    bool pending = false;
    QImage picture = currentPicture(pending);
    if (pending || picture.isNull())
        return;
    const QPoint p = toImagePoint(QPointF(x, y));
    // The point can map outside the picture, and the flood fill needs a starting pixel inside it.
    if (!picture.rect().contains(p))
        return;
    if (fillLayer(color, p))
        return;
    if (!floodFill(picture, color, p))
        return;
    const QString key = pictureKey();
    if (mainWindow)
        mainWindow->pushFillUndo(picture, picture.size(), id, key, createdBy, FileItem::type, src, highresImg,
                                 FileItem::prevImg, home);
    // A non-empty key means that the strip was filled. Its scaling job has to be cancelled, since
    // it would deliver the picture from before the fill. With an empty key the stored picture was
    // filled, and only its fitted copy is redrawn, at the size it already has.
    if (!key.isEmpty()) {
        ScaleCase::cancel(stripJob);
        stripJob = nullptr;
        stripPicture = picture;
        scaledStrip = scaleImage(picture, QSize(scaledW, scaledH), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    } else {
        fittedPicture = scaleImage(picture, fittedPicture.size(), Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation);
    }
    update();
}

// Edits the strip itself, even for a row that shows its stored picture. It stops with a message
// for another user's item or a strip that is still downloading.
void TimeLineItem::edit()
{
    if (!isOwnItem()) {
        prompts::critical(prompts::dialogParent(), tr("Nelze měnit"),
                             tr("Položka patří uživateli %1").arg(userDisplayName(createdBy)), QMessageBox::Ok);
        return;
    }
    bool pending = false;
    const QImage picture = stripImage(pending);
    if (pending) {
        prompts::warning(prompts::dialogParent(), tr("Nyní ještě nelze"),
                            tr("Obrázek ještě není stažen. Zkuste to později."));
        return;
    }
    EditImage editor(picture, prompts::dialogParent(), false);
    execDialog(&editor);
    if (editor.isSaved()) {
        QPoint shift;
        stripPicture = editor.savedImage(&shift);
        // The scaled copy belongs to the old strip, so it and its size are cleared for the next
        // layout to build again.
        scaledStrip = QImage();
        scaledW = 0;
        scaledH = 0;
        if (mainWindow)
            mainWindow->pushFillUndo(stripPicture, stripPicture.size(), id, src, createdBy, FileItem::type, src,
                                     highresImg, FileItem::prevImg, home);
        QString noRegion;
        // The editor reports how far the content moved, and the image map regions move with it so
        // that they stay on the same details.
        shiftImageMaps(id, imageMaps, noRegion, shift);
        // A fitted row does not show the strip, so it needs no new layout here.
        if (displayed == DisplayStrip)
            postprocess();
        updateRacks();
    }
}

TimeLineItem *TimeLineItem::onActivePage(int itemId)
{
    VarnelScene *pageScene = shownpage::varnelScene();
    if (!pageScene)
        return nullptr;
    // The scene holds items of many types, so the cast filters out the time lines before the id is
    // compared.
    for (QGraphicsItem *each : pageScene->items()) {
        auto *item = dynamic_cast<TimeLineItem *>(each);
        if (item && item->id == itemId)
            return item;
    }
    return nullptr;
}

void TimeLineItem::editPictureById(int itemId, const QString &createdBy, const QString &type, const QString &src,
                                   const QString &highresImg, const QString &prevImg, bool home)
{
    // The item's own edit also updates its cached strip and its layout, which the path below
    // cannot do because no item is there to hold them.
    if (TimeLineItem *item = onActivePage(itemId)) {
        item->edit();
        PreviewDock::refreshMedia(type);
        return;
    }
    bool pending = false;
    const QImage picture = stripImageById(pending, itemId, home, src, createdBy);
    if (pending) {
        prompts::warning(prompts::dialogParent(), tr("Nyní ještě nelze"),
                            tr("Obrázek ještě není stažen. Zkuste to později."));
        return;
    }
    {
        // The inner block destroys the editor before the preview is refreshed.
        EditImage editor(picture, prompts::dialogParent(), false);
        prompts::runDialog(&editor);
        if (editor.isSaved()) {
            QPoint shift;
            const QImage edited = editor.savedImage(&shift);
            if (MainWindow::exists())
                MainWindow::instance()->pushFillUndo(edited, edited.size(), itemId, src, createdBy, type, src,
                                                     highresImg, prevImg, home);
            // With no item on the page the regions are read from the title, and only if the
            // content really moved.
            if (!shift.isNull()) {
                QList<ImageMapRegion> regions = VarnelFile::readImageMap(itemId);
                QString noRegion;
                shiftImageMaps(itemId, regions, noRegion, shift);
            }
        }
    }
    PreviewDock::refreshMedia(type);
}

// Prefers the high-resolution picture when the row names one and uses the strip otherwise; path
// and picture are set together so that the dialog gets a matching pair.
void TimeLineItem::editImageMaps()
{
    bool pending = false;
    QString path;
    QImage picture;
    if (!highresImg.isEmpty()) {
        path = highresImg;
        picture = GraphicsFileProxyImageItem::loadImage(highresImg, id, home, createdBy, mainWindow, pending);
        if (pending) {
            prompts::warning(prompts::dialogParent(), tr("Nyní ještě nelze"),
                                tr("Obrázek s vysokým rozlišením ještě není stažen. Zkuste to později."));
            return;
        }
    } else {
        path = src;
        picture = stripImage(pending);
        if (pending) {
            prompts::warning(prompts::dialogParent(), tr("Nyní ještě nelze"),
                                tr("Obrázek ještě není stažen. Zkuste to později."));
            return;
        }
    }
    // The dialog works on the item's own region list through the pointer, so its changes need no
    // copying back.
    ImageMapDialog dialog(id, pgId, script, &imageMaps, path, picture, picture.size(), sceneTransform(),
                          QSize(scaledW, scaledH), QString());
    execDialog(&dialog);
    if (dialog.isChanged() && mainWindow)
        mainWindow->refreshLists();
}

} // namespace vq
