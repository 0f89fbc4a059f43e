// The property dialog of picture rows: geometry, name, the picture file, the
// no-fill flag, snapping, and what a new picture brings along (a page-sized
// copy of a large picture, new file columns, image maps scaled to the new
// size, the overlay of a chosen text page, cut-outs cut again).

#include "items/GraphicsFileProxyImageItem.h"

#include "imagemap/CutOutPair.h"
#include "imagemap/ImageMapModel.h"
#include "imagemap/ItemRegionText.h"
#include "items/AnimGifItem.h"
#include "items/ShapeItemParts.h"
#include "items/SvgTextItem.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "props/DialogGeometry.h"
#include "props/ItemProp.h"
#include "scene/FreeHandScene.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QMap>
#include <QMessageBox>
#include <QSet>

#include <memory>

namespace vq {

namespace {

const char *const propImageFolder = "images/";

MainWindow *propMainWindow()
{
    return MainWindow::existing();
}

// The region text's "ImageMap:" entries scaled; true when it holds any.
bool propScaleRegionText(QString &region, double sx, double sy)
{
    ItemRegionText column(region);
    if (column.entries.isEmpty())
        return false;
    for (ImageMapEntry &entry : column.entries)
        scaleEntry(entry, sx, sy);
    region = column.toText();
    return true;
}

bool propRegionHasImageMap(const QString &region)
{
    return !ItemRegionText(region).entries.isEmpty();
}

bool propShowsSnap(const QString &type)
{
    return type == itemkind::image || type == itemkind::text;
}

// The snapping fields as the dialog has them, saved when they changed.
void propSaveSnap(FileItem &row, const ItemProp *prop, GraphicsFileProxyImageItem *item)
{
    int mark = 0;
    int target = 0;
    int accept = 0;
    int revoke = 0;
    int acceptScript = -1;
    int revokeScript = -1;
    prop->getSnap(mark, target, accept, revoke, acceptScript, revokeScript);
    storeSnapChoice(row, item, mark, target, accept, revoke, acceptScript, revokeScript);
}

// The text page chosen as the picture lies over it as a web item that takes
// over the picture's image maps. True when the overlay was made.
bool propAddTextOverlay(FileItem &row, const QString &pagePath, GraphicsFileProxyImageItem *item)
{
    const ItemRegionText column(row.region);
    FileItem web;
    web.type = itemkind::web;
    web.pgId = row.pgId;
    web.left = row.left;
    web.top = row.top;
    web.width = row.width;
    web.height = row.height;
    web.layer = row.layer + 1;
    web.src = pagePath;
    web.home = row.home;
    web.locked = true;
    web.visible = true;
    web.snapAccept = QStringLiteral("2");
    web.snapRevoke = QStringLiteral("1");
    ItemRegionText webColumn;
    webColumn.other = QStringLiteral("hsbOff|vsbOff");
    webColumn.entries = column.entries;
    web.region = webColumn.toText();
    const int webId = openTitle->insertItem(web, row.pgId);
    if (webId <= 0)
        return false;
    if (!column.entries.isEmpty()) {
        row.region = column.other;
        openTitle->setItemRegion(row.id, row.region);
        if (item)
            item->region = row.region;
    }
    const bool hasRows = item ? !item->imageMaps.isEmpty() : !VarnelFile::readImageMap(row.id).isEmpty();
    if (hasRows) {
        openTitle->moveImageMaps(row.id, webId);
        if (item)
            item->imageMaps.clear();
    }
    return true;
}

// Asks once per property change whether cut-outs may be cut from a picture
// without a high-resolution file. False when the user cancelled.
bool propMayCutOuts(bool &asked)
{
    if (asked)
        return true;
    if (GraphicsFileProxyImageItem::askCutOutUpdate() != QMessageBox::Ok)
        return false;
    asked = true;
    return true;
}

// The cut-outs made from the picture's regions are cut again from the new
// picture. False when the user cancelled.
bool propUpdateCutOuts(const FileItem &row, const QList<ImageMapRegion> &regions,
                       const QString &newPath, const QImage &picture, const QSize &newSize,
                       GraphicsFileProxyImageItem *item, QSet<int> &changedPages, bool &asked)
{
    if (regions.isEmpty())
        return true;
    QList<ImageMapRegion> maps = regions;
    ImageMapModel model(nullptr, row.id, row.pgId, &maps, newSize);
    if (!model.hasCutItems())
        return true;
    if (row.type != itemkind::timeline && row.highresImg.isEmpty() && !propMayCutOuts(asked))
        return false;
    if (item)
        model.setImage(newPath, picture, item->sceneTransform(), item->size().toSize());
    else
        model.setImage(newPath, picture, QTransform::fromTranslate(row.left, row.top), QSize(row.width, row.height));
    model.cutImages(&changedPages, nullptr, QColor(255, 255, 255, 255), prompts::dialogParent());
    return true;
}

// The page file of a text laid over the picture, inside the title (or its
// home copy); empty when its path leads out.
QString propTextPage(const FileItem &web)
{
    QString src = web.src;
    const bool fromHome = NetUtils::isItemWebFileInHome(web.home, src, web.createdBy);
    normalizeSeparators(src);
    return resolveInside(titlecontext::docFolderPath(fromHome), src);
}

// Texts cut out together with the picture's regions carry image maps of
// their own: their cut-outs are cut again from the new picture too.
void propUpdateTextCutOuts(const FileItem &row, const QString &newPath, const QImage &picture,
                           QSet<int> &changedPages, bool &asked)
{
    const QList<FileItem> webRows = VarnelFile::readItems(-1, row.pgId, itemkind::web);
    MainWindow *window = propMainWindow();
    for (const FileItem &web : webRows) {
        if (!isTextOverlayOf(web, row))
            continue;
        QList<ImageMapRegion> regions = VarnelFile::readImageMap(web.id);
        if (regions.isEmpty())
            continue;
        ImageMapModel model(nullptr, web.id, web.pgId, &regions,
                            SvgTextItem::imageMapSize(web.width, web.height, web.zoom));
        if (!model.hasCutItems())
            continue;
        const QString page = propTextPage(web);
        QByteArray definition;
        const QString message = model.loadTextData(page, &definition);
        if (!message.isEmpty()) {
            // Only a text that is there is worth a word; a page without one
            // has nothing to cut.
            if (!page.isEmpty() && !SvgTextItem::readSvgTextFile(page).isEmpty())
                prompts::critical(prompts::dialogParent(),
                                     GraphicsFileProxyImageItem::tr("Aktualizace výseků"), message);
            continue;
        }
        if (row.highresImg.isEmpty() && !propMayCutOuts(asked))
            return;
        GraphicsFileItem *shown = window ? window->itemById(web.id) : nullptr;
        auto *shownGraphics = dynamic_cast<QGraphicsItem *>(shown);
        const QTransform placement = shownGraphics ? shownGraphics->sceneTransform()
                                                   : QTransform::fromTranslate(web.left, web.top);
        const QImage rendered = SvgTextItem::renderBackground(web.pgId, web.left, web.top, web.width,
                                                            web.height, web.layer, web.id, picture,
                                                            row.id);
        model.setImage(newPath, rendered, placement, QSize(web.width, web.height));
        model.cutImages(&changedPages, nullptr, QColor(255, 255, 255, 255), prompts::dialogParent());
    }
}

} // namespace

void GraphicsFileProxyImageItem::fillPlaceFields(ItemProp *prop, const FileItem &row)
{
    prop->setNameVisible(true);
    prop->setName(row.name);
    showGeometry(*prop, row);
}

void GraphicsFileProxyImageItem::readPlaceFields(const ItemProp *prop, FileItem &row)
{
    takeGeometry(*prop, row);
    row.refPoint = prop->refPoint();
    row.name = prop->name();
}

void GraphicsFileProxyImageItem::saveSnapFields(FileItem &row, const ItemProp *prop,
                                                GraphicsFileProxyImageItem *item)
{
    propSaveSnap(row, prop, item);
}

void GraphicsFileProxyImageItem::editImageProp(FileItem &row, GraphicsFileProxyImageItem *item)
{
    auto *gif = dynamic_cast<AnimGifItem *>(item);
    if (gif || (!item && row.type == itemkind::image && row.src.endsWith(QLatin1String("gif")))) {
        AnimGifItem::editGifProp(row, gif);
        return;
    }
    MainWindow *window = propMainWindow();
    auto prop = std::make_unique<ItemProp>(row.id, QStringLiteral("images"), &prompts::imageFileDialogPath(),
                                           tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    fillPlaceFields(prop.get(), row);

    // The picture shown, as the dialog offers it: its name in the title's
    // images folder and the folder the file lies in.
    QString shown;
    if (FileItemCache::showsSrc(row.type))
        shown = row.type == itemkind::timeline || row.highresImg.isEmpty() ? row.src
                                                                                   : row.highresImg;
    else
        shown = row.prevImg;
    normalizeSeparators(shown);
    const QString titleFolder = titlecontext::docFolderPath(false);
    const QString inTitle = shown.isEmpty() ? QString() : resolveInside(titleFolder, shown);
    const bool fromHome =
        row.home ? NetUtils::isHomeRowFileInHome(shown) : inTitle.isEmpty() || !QFileInfo::exists(inTitle);
    const QString base = titlecontext::docFolderPath(fromHome);
    const QString file = shown.isEmpty() ? QString() : resolveInside(base, shown);
    QString shownName = shown;
    if (shownName.startsWith(QLatin1String(propImageFolder)))
        shownName = shownName.mid(int(qstrlen(propImageFolder)));
    // A path that leads out of the title is offered as a name only; the
    // file dialog starts in the title's images folder.
    const QString folder = file.isEmpty() ? base + QLatin1String(propImageFolder)
                                          : QFileInfo(file).absolutePath();
    prop->setSrcVisible(true);
    prop->setSrc(shownName, 0, folder);
    prop->enableHeight();
    const bool showsZoom = row.type == itemkind::timeline;
    if (showsZoom) {
        prop->setZoomVisible(true);
        prop->setZoom(row.zoom, 0.01, 4);
    }

    if (row.type == itemkind::image) {
        QSize aspect(-1, -1);
        bool pending = false;
        if (!row.highresImg.isEmpty())
            aspect = imageFileSize(row.highresImg, row.id, row.home, row.createdBy, window, pending);
        if ((aspect.width() < 1 || aspect.height() < 1) && item)
            aspect = item->imageForSize(0, 0, 1, true, pending).size();
        if (aspect.width() < 1 || aspect.height() < 1)
            aspect = imageFileSize(row.displayImage(), row.id, row.home, row.createdBy, window,
                                   pending);
        if (aspect.width() > 0 && aspect.height() > 0)
            prop->setAspectSize(aspect, true);
        else
            prop->setAspectSize(QSize(row.width, row.height), false);
    }
    // The proportions box stands for the row's keep_aspect_ratio: an
    // untouched dialog leaves it as it was.
    prop->setKeepAspectRatio(row.keepAspectRatio);
    if (propShowsSnap(row.type)) {
        prop->setSnap(row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
    }
    const bool hadNoFill = row.hasProp(QStringLiteral("NoFill"));
    if (hadNoFill)
        prop->checkNoFill();

    const int result = item ? item->execDialog(prop.get()) : prompts::runDialog(prop.get());
    if (result != QDialog::Accepted)
        return;

    readPlaceFields(prop.get(), row);
    // Only a strip shows its zoom; other rows keep whatever their zoom
    // column holds.
    if (showsZoom)
        row.zoom = prop->zoom();
    row.keepAspectRatio = prop->keepAspectRatio();
    setNoFillEntry(row, prop->noFill());

    QString svgPicture;
    QString svgPage;
    const bool svgChoice = prop->takeSvgTextChoice(&svgPicture, &svgPage);
    // Set once a new picture is in place: what the cut-outs are cut from.
    bool pictureChanged = false;
    QList<ImageMapRegion> cutOutRegions;
    QString cutOutPath;
    QImage cutOutPicture;
    QSize cutOutSize;
    QSet<int> changedPages;
    if ((svgChoice || prop->isSrcChanged()) && openTitle) {
        QString newPath = svgChoice ? svgPicture : QLatin1String(propImageFolder) + prop->src();
        normalizeSeparators(newPath);
        // The size the image maps were made for: the picture shown so far.
        QList<ImageMapRegion> regions = item ? item->imageMaps : VarnelFile::readImageMap(row.id);
        QSize oldSize(0, 0);
        bool pending = false;
        if (!regions.isEmpty() || propRegionHasImageMap(row.region))
            oldSize = imageFileSize(row.displayImage(), row.id, row.home, row.createdBy, window,
                                    pending);
        row.home = titlecontext::homeMode != 0;
        const bool copyHome = row.home || MainWindow::homeModeFor(row.createdBy) == 1;
        // Only pictures of the title's own folders are taken, and only ones
        // that load (or are being fetched for the title).
        QImage picture;
        pending = false;
        if (!resolveInside(titlecontext::docFolderPath(copyHome), newPath).isEmpty())
            picture = loadImage(newPath, row.id, row.home, row.createdBy, window, pending);
        if (picture.isNull() && !pending) {
            row.home = item ? item->home : VarnelFile::getItem(row.id).home;
            prompts::critical(prompts::dialogParent(), tr("Chyba"),
                                 tr("Obrázek %1 nenalezen.").arg(QDir::toNativeSeparators(newPath)));
        } else {
            QSize newSize = picture.size();

            if (FileItemCache::showsSrc(row.type)) {
                if (row.type == itemkind::timeline) {
                    row.src = newPath;
                    row.highresImg.clear();
                } else {
                    QImage copy;
                    makeLowResImage(newPath, picture, openTitle->pageSize(row.pgId), copyHome,
                                    row.src, row.highresImg, &copy);
                    if (!copy.isNull())
                        newSize = copy.size();
                }
                openTitle->setItemImageFiles(row.id, row.home, row.src, row.highresImg);
            } else {
                row.prevImg = newPath;
                openTitle->setItemPrevImg(row.id, row.home, newPath);
            }
            if (item) {
                item->home = row.home;
                item->src = row.src;
                item->FileItem::prevImg = row.prevImg;
                item->highresImg = row.highresImg;
                item->imageVariant = row.highresImg.isEmpty() ? 0 : 1;
                item->image = picture;
                item->imageSize = newSize;
                item->postprocess();
            }

            pictureChanged = true;
            cutOutRegions = regions;
            cutOutPath = newPath;
            cutOutPicture = picture;
            cutOutSize = newSize;
            if (oldSize.width() > 0 && oldSize.height() > 0 && newSize.width() > 0
                && newSize.height() > 0 && oldSize != newSize) {
                const double sx = double(newSize.width()) / oldSize.width();
                const double sy = double(newSize.height()) / oldSize.height();
                for (ImageMapRegion &region : regions)
                    scaleCycles(region.cycles, sx, sy);
                if (!regions.isEmpty()
                    && ImageMapRegion::adoptSavedRows(regions, openTitle->saveImageMap(row.id, regions))
                    && item)
                    item->imageMaps = regions;
                if (propScaleRegionText(row.region, sx, sy)) {
                    openTitle->setItemRegion(row.id, row.region);
                    if (item)
                        item->region = row.region;
                }
                cutOutRegions = regions;
            }
            if (svgChoice) {
                changedPages.insert(row.pgId);
                propAddTextOverlay(row, svgPage, item);
            }
        }
    }
    if (propShowsSnap(row.type))
        propSaveSnap(row, prop.get(), item);

    applyRow(row, item, true);
    prop.reset();

    if (!pictureChanged)
        return;
    bool asked = false;
    if (!propUpdateCutOuts(row, cutOutRegions, cutOutPath, cutOutPicture, cutOutSize, item,
                           changedPages, asked))
        return;
    if (row.type == itemkind::image)
        propUpdateTextCutOuts(row, cutOutPath, cutOutPicture, changedPages, asked);
    if (openTitle && changedPages.contains(openTitle->activePageId()))
        QMetaObject::invokeMethod(openTitle, "showActPage", Qt::QueuedConnection);
}

void GraphicsFileProxyImageItem::editImagePropById(int itemId)
{
    GraphicsFileProxyImageItem *item = nullptr;
    MainWindow *window = propMainWindow();
    if (window && window->pageScene()) {
        const QList<QGraphicsItem *> all =
            static_cast<QGraphicsScene *>(window->pageScene())->items();
        for (QGraphicsItem *graphicsItem : all) {
            auto *picture = dynamic_cast<GraphicsFileProxyImageItem *>(graphicsItem);
            if (picture && picture->id == itemId) {
                item = picture;
                break;
            }
        }
    }
    FileItem row = VarnelFile::getItem(itemId);
    if (row.id < 1)
        return;
    editImageProp(row, item);
}

} // namespace vq
