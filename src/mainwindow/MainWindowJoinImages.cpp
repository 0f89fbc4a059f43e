// Duplicating one picture of the page and joining several pictures into
// one: new files first, rows changed only once the files are written.
#include "mainwindow/MainWindow.h"

#include "items/ImageItem.h"
#include "mainwindow/InsertRows.h"
#include "net/NetUtils.h"
#include "player/PreviewDock.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleFileWriter.h"
#include "titledb/UndoStep.h"
#include "titledb/VarnelFile.h"
#include "util/FileFacts.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "items/ItemGeometry.h"
#include "imagemap/JoinImages.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "util/TitleLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QSqlError>

#include <climits>
#include <cmath>
#include <memory>

namespace vq {

namespace {

// Relative to the title folder and without a slash at either end. It is appended directly to
// docFolderPath's result, which therefore has to end with a separator, and it also begins the path
// stored in the row.
const char *const joinFolder = "images/user_images";

// The absolute file of a row's picture: the home copy when the row says so
// or the file is missing in the title folder; empty for a path that leaves
// the title.
QString joinPictureFile(const FileItem &row, const QString &picture)
{
    // Separators are unified on a copy first, because both the home test and the path check below
    // work on this relative path.
    QString relative = picture;
    normalizeSeparators(relative);
    const bool fromHome = NetUtils::isItemFileInHome(row.home, relative, row.createdBy);
    return resolveInside(MainWindow::docFolderPath(fromHome), relative);
}

// The picture file of a row taking part in a join: the full-resolution file
// of an image, the preview of a text shown as a picture.
QString joinPicturePath(const FileItem &row)
{
    // An image without a full-resolution file falls back to src. The result can be empty for other
    // types with no preview, and the caller then leaves the row out.
    if (row.type == itemkind::image)
        return row.highresImg.isEmpty() ? row.src : row.highresImg;
    return row.prevImg;
}

QGraphicsView *joinPageView(MainWindow *window, FreeHandScene *scene)
{
    // The list may be empty, in which case first() must not be called, so the window's own view
    // stands in.
    return scene->views().isEmpty() ? window->view() : scene->views().first();
}

} // namespace

// Copies the one selected image in a fixed order: load the picture, write it to a new file, insert
// the row, copy its image map, then build the scene object. The UndoStep spans the whole method.
void MainWindow::on_actionDuplicate_triggered()
{
    UndoStep step;
    FreeHandScene *scene = pageScene();
    if (!scene || !openTitle)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    auto *source = selected.size() == 1 ? dynamic_cast<GraphicsFileItem *>(selected.first()) : nullptr;
    if (!source || source->id < 1)
        return;
    // The copy starts from the row stored in the title, not from the values held by the scene
    // object.
    FileItem row = VarnelFile::getItem(source->id);
    if (row.type != itemkind::image) {
        information(dialogParent(), tr("Informace"), tr("Pro typ %1 není duplikace podporována.").arg(row.type));
        return;
    }
    auto *picture = dynamic_cast<ImageItem *>(source);
    if (!picture)
        return;
    // Shifts the copy so that it does not cover the original exactly: a picture at 100, 40 gets
    // its copy at 105, 45.
    row.left += 5;
    row.top += 5;
    const QString full = row.highresImg.isEmpty() ? row.src : row.highresImg;
    bool pending = false;
    const QImage image = GraphicsFileProxyImageItem::loadImage(full, row.id, row.home, row.createdBy, this,
                                                               pending);
    // Only a picture still on its way gets this message. One that is null for another reason falls
    // through to the error below.
    if (image.isNull() && pending) {
        warning(dialogParent(), tr("Nyní ještě nelze"), tr("Obrázek ještě není stažen. Zkuste to později."));
        return;
    }
    QString relative = full;
    normalizeSeparators(relative);
    const QString inTitle = resolveInside(docFolderPath(homeMode != 0), relative);
    const QString target = inTitle.isEmpty() ? QString() : safeUniqueFilePath(inTitle);
    // The order of the tests matters: saving is tried only with a real picture and a target that
    // is not empty.
    if (image.isNull() || target.isEmpty() || !saveTitleImage(image, target)) {
        information(dialogParent(), tr("Chyba"),
                    tr("Nepodařilo se vytvořit soubor %1").arg(target.isEmpty() ? relative : target));
        return;
    }
    // Keeps the folder of the stored path and takes just the file name from the target. For
    // images/cat.png written as cat2.png, slash is 6, the kept part is "images/" and newPath
    // becomes images/cat2.png. A path without a slash yields the bare file name.
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    const QString newPath = (slash >= 0 ? relative.left(slash + 1) : QString()) + QFileInfo(target).fileName();
    // The copy's files lie where its picture was written: in the home copy
    // while the title is edited there, whoever made the source.
    row.home = homeMode != 0;
    // Has to come after row.home is set, which it is given, and before insertItem, which stores
    // the row with whatever src and highresImg hold by then.
    GraphicsFileProxyImageItem::makeLowResImage(newPath, image, openTitle->pageSize(row.pgId), row.home, row.src,
                                                row.highresImg);
    // Remembered because the id is overwritten next, while copyImageMap still needs to know the
    // source.
    const int sourceId = row.id;
    row.id = -1;
    const int newId = openTitle->insertItem(row, openTitle->activePageId());
    if (newId < 1) {
        QFile::remove(target);
        return;
    }
    // The scene object is built from this row without reading it back, so the new id and owner are
    // filled in by hand.
    row.id = newId;
    row.createdBy = userOrEmpty(currentUserLogin());
    openTitle->copyImageMap(sourceId, newId);
    auto *copy = new ImageItem(joinPageView(this, scene), row, image, row.highresImg.isEmpty() ? 0 : 1);
    selected.first()->setSelected(false);
    scene->addItem(copy);
    // Stored angles run opposite to the scene's: a row with angle 30 is shown with rotation -30.
    // The join below flips the sign in the same way.
    setItemRotation(copy, -row.angle);
    copy->setSelected(true);
    PreviewDock::refreshMedia(row.type);
}

// Collects and checks the selected pictures, renders them into one, writes the files and only then
// changes rows. A single turned picture is straightened in its own row, keeping its id; two or
// more are replaced by one new row.
void MainWindow::on_actionJoinImages_triggered()
{
    FreeHandScene *scene = pageScene();
    if (!scene || !openTitle)
        return;
    // entries, items and rows run in parallel: index i means the same picture in each. All three
    // are appended together at the end of the loop, after the last check, so a skipped picture
    // leaves no gap.
    std::vector<std::unique_ptr<JoinImageSource>> entries;
    QList<ImageItem *> items;
    QList<FileItem> rows;
    bool anyImage = false;
    int topLayer = 0;
    // -1 means that no picture with map regions has been met yet.
    int firstKind = -1;
    for (QGraphicsItem *each : scene->selectedItems()) {
        auto *item = dynamic_cast<ImageItem *>(each);
        if (!item)
            continue;
        const FileItem row = VarnelFile::getItem(item->id);
        // Such rows are left out silently, while the problems found further down cancel the whole
        // join.
        if (row.type == itemkind::text
            || (row.type == itemkind::image && row.prevImg != QLatin1String("N")))
            continue;
        const QString picture = joinPicturePath(row);
        if (picture.isEmpty())
            continue;
        // The region text is a list split at "|", with empty parts dropped: "x||ImageMap:5" gives
        // "x" and "ImageMap:5", and the second one stops the join.
        const QStringList parts = row.region.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            if (part.startsWith(QLatin1String("ImageMap:"))) {
                critical(dialogParent(), tr("Neimplementováno"),
                         tr("Slučování obrázků majících mapy cvičení není implementováno."));
                return;
            }
        }
        const QString file = joinPictureFile(row, picture);
        if (file.isEmpty()) {
            critical(dialogParent(), tr("Chyba"),
                     tr("Nepodařilo se zjistit velikost obrázku %1.").arg(QDir::toNativeSeparators(picture)));
            return;
        }
        // The first row sets the layer whatever its value; otherwise pictures that all lie on
        // layer -2 would end up with the initial 0.
        if (rows.isEmpty() || row.layer > topLayer)
            topLayer = row.layer;
        anyImage = anyImage || row.type == itemkind::image;
        auto entry = std::make_unique<JoinImageSource>();
        entry->item = item;
        entry->left = row.left;
        entry->top = row.top;
        entry->width = row.width;
        entry->angle = -row.angle;
        entry->path = file;
        entry->layer = row.layer;
        entry->regions = VarnelFile::readImageMap(row.id);
        if (!entry->regions.isEmpty()) {
            // The path above names the full-resolution file here, so the size of the src picture
            // is passed along as the base of the regions. Without a separate full-resolution file,
            // regionBase keeps its default.
            if (row.type == itemkind::image && !row.highresImg.isEmpty()) {
                const QString shown = joinPictureFile(row, row.src);
                entry->regionBase = shown.isEmpty() ? QSize() : imageFileSize(shown);
                if (entry->regionBase.width() < 1 || entry->regionBase.height() < 1) {
                    critical(dialogParent(), tr("Chyba"),
                             tr("Nepodařilo se zjistit velikost obrázku %1.")
                                 .arg(QDir::toNativeSeparators(shown.isEmpty() ? row.src : shown)));
                    return;
                }
            }
            // Only the first region speaks for a map. The first picture with regions sets the kind
            // and later ones must match it; pictures without regions take no part in the
            // comparison.
            const int kind = entry->regions.first().actionType();
            if (firstKind < 0) {
                firstKind = kind;
            } else if (kind != firstKind) {
                critical(dialogParent(), tr("Nelze sloučit"),
                         tr("Jedna obrázková mapa má akci \"click\", jiná obrázková mapa má akci \"drop\"."));
                return;
            }
        }
        entries.push_back(std::move(entry));
        items.append(item);
        rows.append(row);
    }
    const int n = int(entries.size());
    if (n == 0)
        return;
    if (n == 1) {
        const double angle = rows.first().angle;
        // True for 0, 90, -180 or 270, where the edges stay upright and there is nothing to
        // smooth; 45 leaves a remainder of 45 and goes on to the question.
        if (std::fmod(angle, 90.0) == 0.0) {
            information(dialogParent(), tr("Žádná akce"),
                        tr("Je vybrán pouze jeden obrázek a ten není pootočený.\nAkce stornována."));
            return;
        }
        if (warning(dialogParent(), tr("Nevratná změna"),
                    tr("Je vybrán pouze jeden obrázek a ten je pootočený.\nBude jemně vyhlazen a uložen s "
                       "průhlednými rohy\na s úhlem 0. Id položky zůstane nezměněno.\n\nOpakovaným "
                       "prováděním této akce dochází k postupné\nnenávratné degradaci kvality obrázku. "
                       "Pokračovat?"),
                    QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
    }
    // A single row that is not an image gets no size limit; every other join is limited to the
    // size of the active page.
    const bool unlimited = n == 1 && rows.first().type != itemkind::image;
    const QSize limit = unlimited ? QSize(INT_MAX, INT_MAX) : openTitle->pageSize(openTitle->activePageId());
    // Borrowed pointers: entries still owns the sources and has to live until joinImages returns.
    QList<JoinImageSource *> sources;
    for (const auto &entry : entries)
        sources.append(entry.get());
    QString message;
    QRect rect;
    QList<ImageMapRegion> regions;
    QSize displaySize;
    // Besides the picture, the call fills in the rectangle on the page, the regions and the
    // display size. A null picture means failure, with the reason in message.
    const QImage joined = joinImages(message, rect, regions, displaySize, limit, sources);
    if (joined.isNull()) {
        critical(dialogParent(), tr("Chyba"), message);
        return;
    }
    const QString titleFolder = docFolderPath(homeMode != 0);
    const QString folder = titleFolder + QLatin1String(joinFolder);
    if (!makePathOrWarn(folder))
        return;

    // The files first: a failed write leaves the rows and the page as they were.
    const QString file = safeUniqueFilePath(folder + QStringLiteral("/j%1i.png").arg(n));
    if (file.isEmpty() || !saveTitleImage(joined, file)) {
        critical(dialogParent(), tr("Chyba"), tr("Nepodařilo se vytvořit soubor %1").arg(QDir::toNativeSeparators(file)));
        return;
    }
    QString path = QLatin1String(joinFolder) + QLatin1Char('/') + QFileInfo(file).fileName();
    QString highres;
    QImage shown = joined;
    QString scaledFile;
    // When the joined picture has another size than it is shown at, two files are kept: the full
    // one as highresImg and a scaled one as src. Three pictures joined at 1600 by 1200 and shown
    // at 800 by 600 give j3i.png and j3i_800x600.png, if those names are free.
    if (joined.size() != displaySize) {
        highres = path;
        shown = joined.scaled(displaySize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaledFile = safeUniqueFilePath(folder + QStringLiteral("/%3_%1x%2.png")
                                                     .arg(displaySize.width())
                                                     .arg(displaySize.height())
                                                     .arg(QFileInfo(file).completeBaseName()));
        // If the second file cannot be written, the first goes too, so a failed join leaves no
        // lone picture behind.
        if (scaledFile.isEmpty() || !saveTitleImage(shown, scaledFile)) {
            QFile::remove(file);
            critical(dialogParent(), tr("Chyba"),
                     tr("Nepodařilo se vytvořit soubor %1").arg(QDir::toNativeSeparators(scaledFile)));
            return;
        }
        path = QLatin1String(joinFolder) + QLatin1Char('/') + QFileInfo(scaledFile).fileName();
    }
    const bool home = homeMode != 0;
    QGraphicsView *pageView = joinPageView(this, scene);
    // The racks go while the item is still alive and in its scene; after that the scene gives up
    // ownership and the item is deleted. Its pointers in items and entries are dead from then on.
    auto dropItem = [scene](ImageItem *item) {
        item->removeRacks();
        scene->removeItem(item);
        delete item;
    };

    if (n == 1) {
        FileItem row = VarnelFile::getItem(rows.first().id);
        openTitle->setItemPos(row.id, rect.left(), rect.top());
        openTitle->setItemSize(row.id, rect.width(), rect.height());
        // The turn is now part of the picture's pixels, so a remaining angle would turn it a
        // second time.
        openTitle->setItemAngle(row.id, 0);
        openTitle->saveImageMap(row.id, regions);
        dropItem(items.first());
        // Read again so that the new scene object is built from the geometry and angle just
        // stored.
        row = VarnelFile::getItem(row.id);
        if (row.type == itemkind::image) {
            openTitle->setItemImageFiles(row.id, home, path, highres);
            row = VarnelFile::getItem(row.id);
            // The picture and the last argument belong together: the full joined picture goes with
            // 1 when there is a separate full-resolution file, the src picture with 0 when there
            // is none.
            auto *item = new ImageItem(pageView, row, highres.isEmpty() ? shown : joined, highres.isEmpty() ? 0 : 1);
            scene->addItem(item);
            item->setSelected(true);
        } else {
            // Other types keep their picture in prevImg, so no full-resolution path is stored for
            // them. The title builds their scene object and may return none.
            openTitle->setItemPrevImg(row.id, home, path);
            row = VarnelFile::getItem(row.id);
            if (QGraphicsItem *made = openTitle->createSceneItem(scene, row))
                made->setSelected(true);
        }
        PreviewDock::refreshMediaTab(false);
        return;
    }

    FileItem row = newInsertRow(QStringLiteral("image"), rect.left(), rect.top(), rect.width(), rect.height(), path);
    // The joined picture takes the highest layer found among the merged ones.
    row.layer = topLayer;
    // The collecting loop above accepts an image only with this value, so a joined picture can be
    // joined again.
    row.prevImg = QStringLiteral("N");
    row.highresImg = highres;
    row.home = home;
    const int newId = openTitle->insertItem(row, openTitle->activePageId());
    // The merged rows have not been touched at this point, so removing the new files is all the
    // cleanup needed.
    if (newId < 1) {
        // Nothing was merged: the new files go again.
        QFile::remove(file);
        if (!scaledFile.isEmpty())
            QFile::remove(scaledFile);
        critical(dialogParent(), tr("Chyba"), openTitle->lastError().text());
        return;
    }
    row.id = newId;
    row.createdBy = userOrEmpty(currentUserLogin());
    // The map is stored under the new row's id, so it can be saved only after the insert has
    // returned one.
    openTitle->saveImageMap(newId, regions);
    // Only now that the joined row exists are the merged rows removed.
    for (int i = 0; i < n; ++i) {
        // A row that cannot be deleted is reported, and the loop carries on with the remaining
        // ones.
        if (!openTitle->deleteItem(rows.at(i).id))
            critical(dialogParent(), tr("Cannot delete item"), openTitle->lastError().text());
        dropItem(items.at(i));
    }
    auto *item = new ImageItem(pageView, row, highres.isEmpty() ? shown : joined, highres.isEmpty() ? 0 : 1);
    scene->addItem(item);
    item->setSelected(true);
    PreviewDock::refreshMediaTab(false);
}

} // namespace vq
