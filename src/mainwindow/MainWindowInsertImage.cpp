// Pictures on the page: from a file the user chooses, from a file, or from a
// picture at hand, shown as the picture or as an icon.
#include "mainwindow/MainWindow.h"

#include "app/PrefStore.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/ImageItem.h"
#include "mainwindow/InsertRows.h"
#include "player/PreviewDock.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "util/ImageImport.h"
#include "util/TitleLimits.h"

#include <QFileInfo>
#include <QGraphicsView>

#include <cmath>

namespace vq {

namespace {

// Rounding to the nearest integer, halves away from zero.
int insertImageRound(double value)
{
    return int(std::round(value));
}

} // namespace

int MainWindow::askImageDisplayMode(QWidget *parent)
{
    if (!prefs.flag(6))
        return 1;
    bool ok = false;
    const QString icon = tr("Ikonu");
    const QString answer = getItem(parent, tr("Zobrazit jako"), tr("Zobrazit jako: "),
                                   QStringList() << tr("Obrázek") << icon, 0, false, &ok);
    if (!ok)
        return 0;
    return answer == icon ? 2 : 1;
}

ImageItem *MainWindow::insertImageItem(QWidget *parent, int mode, const QImage &image, const QString &path,
                                       const QString &script, double x, double y, const QString &name)
{
    if (image.isNull() || !openTitle)
        return nullptr;
    if (mode != 1 && mode != 2)
        mode = askImageDisplayMode(parent);
    if (mode == 0)
        return nullptr;
    int width = 32;
    int height = 32;
    QString prevImg = QStringLiteral("Y");
    if (mode == 1) {
        width = image.width();
        height = image.height();
        fitSizeToPage(width, height);
        prevImg = QStringLiteral("N");
    }
    FileItem row = newInsertRow(QStringLiteral("image"), insertImageRound(x - width * 0.5),
                                insertImageRound(y - height * 0.5), width, height, QString());
    row.prevImg = prevImg;
    row.name = name;
    row.home = homeMode != 0;
    GraphicsFileProxyImageItem::makeLowResImage(
        path, image, QSize(openTitle->activePageWidth(), openTitle->activePageHeight()), row.home, row.src,
        row.highresImg);
    row.script = script;
    bool written = false;
    insertRowOnPage(row, false, &written);
    if (!written)
        return nullptr;

    FreeHandScene *scene = pageScene();
    if (!scene)
        return nullptr;
    QGraphicsView *pageViewOfScene = scene->views().isEmpty() ? view() : scene->views().first();
    // An icon shows the owner's symbol; a picture starts from the image in
    // hand, which is the high-resolution one when a scaled copy was saved.
    ImageItem *item = mode == 2
                          ? new ImageItem(pageViewOfScene, row)
                          : new ImageItem(pageViewOfScene, row, image, row.highresImg.isEmpty() ? 0 : 1);
    scene->addItem(item);
    PreviewDock::refreshMedia(QStringLiteral("image"));
    return item;
}

ImageItem *MainWindow::insertImageItemAtCenter(QWidget *parent, int mode, const QImage &image,
                                               const QString &path, const QString &script,
                                               const QString &name)
{
    const QPointF centre = viewCenterScenePos();
    return insertImageItem(parent, mode, image, path, script, centre.x(), centre.y(), name);
}

ImageItem *MainWindow::insertImageFile(QWidget *parent, int mode, const QString &file, double x, double y)
{
    if (!openTitle || file.isEmpty())
        return nullptr;
    const QString relative = importImageToImages(file);
    if (relative.isEmpty())
        return nullptr;
    const QImage image = readLimitedImage(docFolderPath(homeMode != 0) + relative, maxPicturePixels());
    if (image.isNull())
        return nullptr;
    return insertImageItem(parent, mode, image, relative, QString(), x, y, QString());
}

ImageItem *MainWindow::insertImageFileAtCenter(QWidget *parent, int mode, const QString &file)
{
    const QPointF centre = viewCenterScenePos();
    return insertImageFile(parent, mode, file, centre.x(), centre.y());
}

ImageItem *MainWindow::insertImageFromDialog(QWidget *parent, int mode)
{
    if (!openTitle)
        return nullptr;
    const QString file = getOpenFileName(parent, tr("Zvol obrázek"), imageFileDialogPath,
                                         tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF *.bmp *.BMP)"));
    if (file.isEmpty())
        return nullptr;
    imageFileDialogPath = QFileInfo(file).absolutePath();
    return insertImageFileAtCenter(parent, mode, file);
}

void MainWindow::on_actionInsImg_triggered()
{
    insertImageFromDialog(dialogParent(), 0);
}

} // namespace vq
