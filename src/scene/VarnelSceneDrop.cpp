// Drops on the page: what a drop brings is read and checked here, then
// handed to the insertion.
#include "scene/VarnelScene.h"

#include "mainwindow/MainWindow.h"
#include "scene/NewShapeRow.h"
#include "scene/PageDrop.h"
#include "titledb/VarnelFile.h"
#include "util/Folders.h"
#include "util/ImageImport.h"
#include "titledb/RelocateFileRef.h"
#include "util/SafeNames.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsSceneDragDropEvent>

#include <cmath>

namespace vq {

namespace {

void reportUnsavedPicture(const QString &path)
{
    prompts::critical(prompts::dialogParent(), QCoreApplication::translate("vq::VarnelScene", "Chyba"),
                         QCoreApplication::translate("vq::VarnelScene", "Obrázek se nepodařilo uložit do souboru\n%1")
                             .arg(path));
}

} // namespace

void VarnelScene::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    // The own format names rows of the open title by id: it is taken only
    // from a drag that one of this program's views started. A drag from
    // another program, or from another running copy with another title, has
    // no source widget and brings no objects.
    const bool fromOwnView = isOwnDragSource(event->source());
    const PageDrop drop = readPageDrop(event->mimeData(), fromOwnView);
    if (!drop.handled())
        return;
    insertDrop(drop, event->scenePos());
    // The proposed action becomes the drop's action; the view hands it to
    // the drag's source only for an accepted event.
    event->acceptProposedAction();
    event->accept();
}

void VarnelScene::insertDrop(const PageDrop &drop, const QPointF &point)
{
    if (!openTitle || !MainWindow::exists())
        return;
    MainWindow *window = MainWindow::instance();
    if (drop.hadPicture)
        insertDroppedPicture(drop, point);
    else if (drop.hadFiles)
        insertDroppedFiles(drop, point);

    QPointF albumPoint = point;
    for (const DroppedObject &object : drop.objects) {
        if (object.kind == QLatin1Char('i')) {
            insertDroppedItemCopy(object.id, point);
        } else if (object.kind == QLatin1Char('a')) {
            window->insertAlbumItem(object.id, albumPoint.x(), albumPoint.y());
            albumPoint += QPointF(5, 5);
        }
    }
}

void VarnelScene::insertDroppedPicture(const PageDrop &drop, const QPointF &point)
{
    // Refused as too large: the user was told while the drop was read.
    if (drop.picture.isNull())
        return;
    const QString folder = titlecontext::docFolderPath(titlecontext::homeMode != 0) + QStringLiteral("images/user_images");
    if (!makePathOrWarn(folder))
        return;
    const QString path = safeUniqueFilePath(folder + QLatin1Char('/') + drop.pictureBaseName + QStringLiteral(".png"));
    // An item is made only for a picture that is on disk: an item whose
    // file was never written would show nothing and break the title.
    if (path.isEmpty() || !savePngFile(drop.picture, path)) {
        reportUnsavedPicture(path.isEmpty() ? folder : path);
        return;
    }
    MainWindow::instance()->insertImageItem(prompts::dialogParent(), 0, drop.picture,
                                            QStringLiteral("images/user_images/") + QFileInfo(path).fileName(),
                                            QString(), point.x(), point.y(), QString());
}

void VarnelScene::insertDroppedFiles(const PageDrop &drop, const QPointF &point)
{
    MainWindow *window = MainWindow::instance();
    for (const DroppedFile &file : drop.files) {
        if (file.sound)
            window->insertAudioFile(file.path, point.x(), point.y());
        else
            window->insertImageFile(prompts::dialogParent(), 0, file.path, point.x(), point.y());
    }
}

void VarnelScene::insertDroppedItemCopy(int sourceId, const QPointF &point)
{
    FileItem row = VarnelFile::getItem(sourceId);
    // An id the open title does not hold (a drag from another copy of the
    // program) brings nothing.
    if (row.id < 1)
        return;
    row.groupId = 0;
    row.albumId = 0;
    row.visible = true;
    row.left = int(std::lround(point.x() - row.width * 0.5));
    row.top = int(std::lround(point.y() - row.height * 0.5));
    row.layer = 110;
    row.pgId = openTitle->activePageId();
    relocateFileRef(row);
    const int newId = openTitle->insertItem(row, -1);
    if (newId < 1) {
        reportUnsavedShape();
        return;
    }
    openTitle->copyImageMap(sourceId, newId);
    openTitle->createSceneItem(this, VarnelFile::getItem(newId));
}

} // namespace vq
