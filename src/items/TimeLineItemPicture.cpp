// The pictures of a time line: the strip, the stored fitted picture, fills,
// image maps and the checks before the strip is edited.
#include "items/TimeLineItem.h"

#include "imagemap/ImageMapDialog.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/TimeLineItemScale.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "users/UserRegistry.h"
#include "util/ImageFunctions.h"
#include "util/ShapePainting.h"

#include <QGraphicsView>
#include <QMessageBox>

namespace vq {

QString TimeLineItem::pictureKey() const
{
    return FileItem::prevImg == QLatin1String("Y") ? QString() : src;
}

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

QImage TimeLineItem::currentPicture(bool &pending)
{
    if (isPrevImgEmpty()) {
        pending = false;
        return storedPicture();
    }
    return stripImage(pending);
}

QImage TimeLineItem::stripImageById(bool &pending, int itemId, bool home, const QString &path,
                                    const QString &createdBy)
{
    pending = false;
    if (MainWindow::exists()) {
        if (auto *scene = MainWindow::instance()->varnelScene()) {
            for (QGraphicsItem *candidate : scene->items()) {
                auto *timeLine = dynamic_cast<TimeLineItem *>(candidate);
                if (timeLine && timeLine->id == itemId)
                    return timeLine->stripImage(pending);
            }
        }
    }
    return GraphicsFileProxyImageItem::loadImage(path, itemId, home, createdBy,
                                                 MainWindow::exists() ? MainWindow::instance() : nullptr,
                                                 pending);
}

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
    return mainWindow->runImageMapActions(1, imageMaps,
                                          QPointF(p.x() / scaleX + offsetX, p.y() / scaleY + offsetY));
}

bool TimeLineItem::imageMapDropAt(const QPointF &scenePoint)
{
    return runImageMapActionsAt(scenePoint);
}

void TimeLineItem::fillAt(const QColor &color, double x, double y)
{
    if (displayed == DisplayNone)
        return;
    bool pending = false;
    QImage picture = currentPicture(pending);
    if (pending || picture.isNull())
        return;
    const QPoint p = toImagePoint(QPointF(x, y));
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

void TimeLineItem::edit()
{
    if (!isOwnItem()) {
        MainWindow::critical(MainWindow::dialogParent(), tr("Nelze měnit"),
                             tr("Položka patří uživateli %1").arg(userDisplayName(createdBy)), QMessageBox::Ok);
        return;
    }
    bool pending = false;
    const QImage picture = stripImage(pending);
    if (pending) {
        MainWindow::warning(MainWindow::dialogParent(), tr("Nyní ještě nelze"),
                            tr("Obrázek ještě není stažen. Zkuste to později."));
        return;
    }
    // The raster editor opens on the picture where the program has one.
    Q_UNUSED(picture);
}

void TimeLineItem::editImageMaps()
{
    bool pending = false;
    QString path;
    QImage picture;
    if (!highresImg.isEmpty()) {
        path = highresImg;
        picture = GraphicsFileProxyImageItem::loadImage(highresImg, id, home, createdBy, mainWindow, pending);
        if (pending) {
            MainWindow::warning(MainWindow::dialogParent(), tr("Nyní ještě nelze"),
                                tr("Obrázek s vysokým rozlišením ještě není stažen. Zkuste to později."));
            return;
        }
    } else {
        path = src;
        picture = stripImage(pending);
        if (pending) {
            MainWindow::warning(MainWindow::dialogParent(), tr("Nyní ještě nelze"),
                                tr("Obrázek ještě není stažen. Zkuste to později."));
            return;
        }
    }
    QString itemScript = script;
    auto *dialog = new ImageMapDialog(id, pgId, itemScript, imageMaps, path, picture, picture.size(),
                                      sceneTransform(), QSize(scaledW, scaledH), QString(),
                                      MainWindow::dialogParent());
    execDialog(dialog);
    if (dialog->isChanged() && mainWindow)
        mainWindow->refreshLists();
    delete dialog;
}

} // namespace vq
