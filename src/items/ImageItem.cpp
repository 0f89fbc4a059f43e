/*
 * Decides which picture an image item starts with and which one stands for it as a symbol. A new
 * item takes an edited picture from the main window if there is one and is otherwise queued there
 * for post-processing. The tinted symbols are static, shared by all image items and made on first
 * need.
 */
#include "items/ImageItem.h"

#include "mainwindow/MainWindow.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "users/SessionUser.h"
#include "util/ItemIcons.h"

#include <QPixmap>

namespace vq {

QImage *ImageItem::otherUserImage = nullptr;
QImage *ImageItem::currentUserImage = nullptr;
QImage *ImageItem::noOwnerImage = nullptr;

namespace {

const char *const imageSymbolPath = ":/general/resources/images/image.png";

} // namespace

ImageItem::ImageItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileProxyImageItem(view_, row, false)
{
    // With "Y" the symbol is drawn, so no picture is looked up or loaded.
    if (FileItem::prevImg == QLatin1String("Y")) {
        postprocess();
        return;
    }
    takeStoredPicture();
    if (!image.isNull()) {
        postprocess();
        return;
    }
    // Nothing edited in hand: the base loads the picture from its files.
    if (MainWindow::exists())
        MainWindow::instance()->schedulePostprocessing(this);
}

ImageItem::ImageItem(QGraphicsView *view_, const FileItem &row, const QImage &picture,
                     signed char variant)
    : GraphicsFileProxyImageItem(view_, row, false)
{
    image = picture;
    imageVariant = variant;
    // Only variant 0 has the displayed size; for the other variants the picture's own size would
    // give imageSize a wrong value.
    if (variant == 0)
        imageSize = picture.size();
    postprocess();
}

ImageItem::~ImageItem() = default;

// The newest edited picture of the item that the main window keeps until the
// title is saved: of the high-resolution file when there is one, else of src.
void ImageItem::takeStoredPicture()
{
    if (!MainWindow::exists())
        return;
    MainWindow *window = MainWindow::instance();
    if (!highresImg.isEmpty()) {
        QSize stored(-1, -1);
        // The picture is the high-resolution one, while stored receives the size it is displayed
        // at. When none is kept, src is not tried instead.
        const QImage picture = window->imageOfItem(id, home, highresImg, &stored);
        if (picture.isNull())
            return;
        image = picture;
        imageVariant = 1;
        imageSize = stored;
        return;
    }
    const QImage picture = window->imageOfItem(id, home, src);
    if (picture.isNull())
        return;
    image = picture;
    imageVariant = 0;
    imageSize = picture.size();
}

void ImageItem::initTintedImages()
{
    // One pointer stands for all three, as they are made together.
    if (noOwnerImage)
        return;
    makeTintedImages(QLatin1String(imageSymbolPath), otherUserImage, currentUserImage,
                     noOwnerImage);
}

QString ImageItem::prevImg() const
{
    if (FileItem::type == itemkind::image) {
        if (FileItem::prevImg == QLatin1String("Y"))
            return QString();
        return highresImg.isEmpty() ? src : highresImg;
    }
    return GraphicsFileProxyImageItem::prevImg();
}

QImage ImageItem::ownerImage() const
{
    initTintedImages();
    if (createdBy.isEmpty())
        return *noOwnerImage;
    // This test comes before the login test: when the logged-in user made both the title and the
    // item, the plain icon is used, not the current user's colour.
    if (openTitle && createdBy == openTitle->document().createdBy) {
        const QPixmap *plain = iconImage();
        // Without an icon the result is a null image, which callers must expect.
        return plain ? plain->toImage() : QImage();
    }
    if (MainWindow::exists() && createdBy == sessionuser::login())
        return *currentUserImage;
    return *otherUserImage;
}

void ImageItem::refresh()
{
    doPostprocess();
}

} // namespace vq

#include "moc_ImageItem.cpp"
