// The image-map editor over a picture of a web item's page.
#include "items/WebItem.h"

#include "imagemap/ImageMapDialog.h"
#include "mainwindow/MainWindow.h"
#include "app/Prompts.h"

#include <QGraphicsWebView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace vq {

void WebItem::editImageMaps()
{
    editImageMapsWith(false);
}

void WebItem::editImageMapsExc()
{
    editImageMapsWith(true);
}

// Paints the web page into an image enlarged by a whole factor. An item of 400 by 300 with factor
// 2 gives 800 by 600 pixels.
QImage WebItem::imageMapPicture()
{
    const int f = imageMapFactor(width, height);
    // A factor of 0 means that no picture can be made for this size; the caller takes the null
    // image as a sign to stop.
    if (f == 0)
        return QImage();
    // With f above 1 the picture has at most about 32 million pixels, so
    // these products stay small; a picture that cannot be had is null.
    QImage picture(width * f, height * f, QImage::Format_ARGB32);
    if (picture.isNull())
        return picture;
    // A new QImage has undefined pixels, which would show wherever the page paints nothing.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The option rectangles below stay in item units; this scale alone spreads them over the
    // larger image.
    painter.scale(f, f);
    QStyleOptionGraphicsItem option;
    option.rect = QRect(0, 0, width, height);
    option.exposedRect = QRectF(0, 0, width, height);
    QGraphicsWebView::paint(&painter, &option, nullptr);
    painter.end();
    return picture;
}

void WebItem::editImageMapsWith(bool exerciseMap)
{
    if (usesFixedLayout()) {
        prompts::warning(prompts::dialogParent(), tr("Nepodporováno"),
                            tr("Na položce typu Web, která používá transformaci, nejsou obrázkové mapy podporovány."));
        return;
    }
    const QImage picture = imageMapPicture();
    if (picture.isNull())
        return;
    // The editor gets the unscaled item size beside the enlarged picture.
    const QSize size(width, height);
    ImageMapDialog *dialog = exerciseMap
        ? new ImageMapDialog(id, pgId, picture, size, QString(), &imageMaps)
        : new ImageMapDialog(id, pgId, script, &imageMaps, src, picture, size, sceneTransform(), size, QString());
    execDialog(dialog);
    // The answer has to be fetched before the dialog is deleted.
    const bool changed = dialog->isChanged();
    delete dialog;
    if (changed && MainWindow::exists())
        MainWindow::instance()->refreshLists();
}

} // namespace vq
