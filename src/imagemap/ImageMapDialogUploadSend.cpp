// Sending an exercise map to the maker's server: the pictures of the
// spread and of its page halves as uploads, then the recognition data of
// each half through the web service.
#include "imagemap/ImageMapDialog.h"
#include "titledb/ItemKinds.h"
#include "ui_ImageMapDialog.h"

#include "imagemap/ImageMapDialogBackground.h"
#include "imagemap/ImageMapDialogGV.h"
#include "imagemap/ImageMapDialogScene.h"
#include "imagemap/ImageMapDialogUpload.h"
#include "imagemap/ImageMapModel.h"
#include "imagemap/ImageMapUploadForm.h"
#include "items/SVGItem.h"
#include "items/SvgTextItem.h"
#include "mainwindow/LoginNames.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"
#include "titledb/FilePage.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "util/LinkText.h"
#include "app/Prompts.h"

#include <QGraphicsScene>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

#include <cmath>
#include <memory>

namespace vq {

namespace {

// The first part of the title's path, the title's folder on the server;
// empty when there is none to name.
QString uploadSendResource(const QString &titlePath)
{
    // "Book/part/file" gives "Book". A path starting with a slash gives an empty name, as do "."
    // and "..", and the caller then refuses to send.
    const QString resource = titlePath.section(QLatin1Char('/'), 0, 0);
    if (resource == QLatin1String(".") || resource == QLatin1String(".."))
        return QString();
    return resource;
}

} // namespace

// Works in a fixed order: check the map, page, user and title, upload the whole spread, then for
// each half that has pages upload its picture and send its recognition data. A failed upload ends
// the run, while some service errors let the other half go on. Maps with an item region list are
// not sent.
void ImageMapDialog::uploadExerciseMap()
{
    if (!mapModel || mapModel->hasItemRegionList() || !openTitle)
        return;
    ImageMapUploadSide sides[2];
    QString message;
    if (!collectImageMapUploadSides(mapModel->itemRegion, mapModel->mapWidth, sides, message)) {
        // A failure without a message ends the sending silently.
        if (!message.isEmpty())
            prompts::critical(this, tr("Chyba"), message, QMessageBox::Ok);
        return;
    }
    const int pageId = mapModel->pageId;
    const FilePage *page = openTitle->cachedPage(pageId);
    if (!page) {
        prompts::critical(this, tr("Chyba"), tr("Stránka mající id = %1 nebyla nalezena.").arg(pageId),
                             QMessageBox::Ok);
        return;
    }
    // The uploads run the event loop: what is needed of the page is taken now.
    const int pageOrd = page->ord;
    const QByteArray syncId = page->syncId;
    MainWindow *window = MainWindow::instance();
    const FileUser user = window->currentUser();
    if (isAnonymousLogin(user.login)) {
        prompts::warning(this, tr("Nepřihlášen"), tr("Na server neodesláno protože je anonymní uživatel."),
                            QMessageBox::Ok);
        return;
    }
    const QString titlePath = MainWindow::docRelativePath();
    const QString resource = uploadSendResource(titlePath);
    if (resource.isEmpty()) {
        prompts::critical(this, tr("Chyba"), tr("Nepodařilo se zjistit název tohoto zdrojového dokumentu."),
                             QMessageBox::Ok);
        return;
    }
    // The link-safe text ends at its first zero byte.
    const QString syncText =
        syncId.isEmpty() ? QString() : QString::fromLatin1(encodeLinkText(syncId).constData());
    // A page without a sync id is named by its number. For title folder "Book" and page 12 the
    // prefix is then "Book###OCR###id=12###", and the address below ends in
    // "Book/OCR/id=12/page.png".
    const QString pageKey = syncId.isEmpty() ? QStringLiteral("id=%1").arg(pageId) : syncText;
    const QString prefix = resource + QStringLiteral("###OCR###") + pageKey + QStringLiteral("###");

    // The spread is painted from the live editor scene, so the answer fields are switched off and
    // the zoom reset to 1 first. The zoom is not restored afterwards.
    ui->butCorrectAnswers->setChecked(false);
    zoomFactor = 1.0;
    applyZoom();
    refreshVisibility(true);
    QImage spread(QSize(mapModel->mapWidth, mapModel->mapHeight), QImage::Format_ARGB32);
    spread.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is used. Source and target are the
        // same rectangle, so one map unit becomes one pixel.
        QPainter painter(&spread);
        const QRectF whole(0, 0, mapModel->mapWidth, mapModel->mapHeight);
        mapModel->editorScene()->render(&painter, whole, whole, Qt::IgnoreAspectRatio);
    }
    refreshVisibility(false);

    // The editor or the program may go while a transfer runs.
    QPointer<ImageMapDialog> editor(this);
    // The editor pointer is tested after the upload and before any member is used again, since the
    // object may have been destroyed meanwhile.
    if (!uploadImage(this, prefix, QStringLiteral("page.png"), spread) || !editor)
        return;
    const QString url =
        imageMapUploadFilesUrl() + QString(prefix).replace(QLatin1String("###"), QLatin1String("/")) + QStringLiteral("page.png");

    // Side 0 is the left half and side 1 the right. Both send the address of the whole spread's
    // picture.
    for (int side = 0; side < 2; ++side) {
        if (sides[side].pages.isEmpty())
            continue;
        const QString name = side == 0 ? QStringLiteral("pageL.png") : QStringLiteral("pageR.png");
        if (!uploadImage(this, prefix, name, halfPageImage(sides[side].pages.first())) || !editor || !openTitle)
            return;
        // Fetched again for each half, because the main window may have gone during the upload.
        // The shared pointer keeps the client alive during the call.
        const QSharedPointer<WsClient> client =
            MainWindow::exists() ? MainWindow::instance()->wsClientHandle() : QSharedPointer<WsClient>();
        if (!client)
            return;
        const QString login = user.login;
        const QString password = user.passwd;
        const QString data = imageMapRecogData(sides[side]);
        const QString shownOrd = QString::number(openTitle->halfPageNumber(pageOrd, side == 1));
        int result = 0;
        // The lambda captures copies of all its values, so it touches neither the editor nor the
        // title while the call runs.
        const int asked = ServiceWait::askCode(
            this, client, result,
            [login, password, titlePath, pageId, syncText, side, url, data, shownOrd](WsClient &wsClient,
                                                                                      int &answer) {
                return wsClient.createRecogData(answer, password, login, titlePath, pageId, syncText, side, url,
                                                data, shownOrd);
            });
        // A negative code ends the run. 1 means the service answered and result holds its answer;
        // any other code shows the error in result and moves on to the next half.
        if (!editor || asked < 0)
            return;
        const bool answered = asked == 1;
        if (!answered) {
            NetErrMsg::showErrorCode(result, this, false);
            continue;
        }
        const QString text = imageMapRecogResultMessage(result, side);
        if (text.isEmpty())
            continue;
        prompts::critical(this, tr("Chyba"), text, QMessageBox::Ok);
        // An answer of -3 also stops the other half; other reported errors do not.
        if (result == -3 || !editor)
            return;
    }
}

// Builds the multipart body with prefix and name joined as the file's name, then runs the upload
// dialog to its end. Returns true only if that dialog was accepted; otherwise the user has been
// told, unless the parent is gone.
bool ImageMapDialog::uploadImage(QWidget *parent, const QString &prefix, const QString &name, const QImage &image)
{
    QByteArray body;
    QByteArray boundary;
    if (!buildImageMapUploadBody(body, boundary, prefix + name, image)) {
        prompts::critical(parent, tr("Chyba"),
                             tr("Nepodařilo se sestavit data pro nahrání obrázku %1 na server.").arg(name),
                             QMessageBox::Ok);
        return false;
    }
    // Guarded pointers, because the parent may be destroyed while the dialog runs and would take
    // its child dialog with it. Deleting the then null pointer does nothing.
    QPointer<QWidget> owner(parent);
    QPointer<ImageMapDialogUpload> dialog(new ImageMapDialogUpload(body, parent, boundary));
    const int result = prompts::runProgressDialog(dialog);
    // A dialog whose editor went with it is gone already.
    delete dialog.data();
    if (result != QDialog::Accepted) {
        // An editor closed meanwhile has no one left to tell.
        if (parent && !owner)
            return false;
        prompts::critical(owner, tr("Chyba"), tr("Nepodařilo se nahrát obrázek %1 na server.").arg(name),
                             QMessageBox::Ok);
        return false;
    }
    return true;
}

// Paints one half page at a fixed width of 768 pixels: the picture first, then the page's text
// over it if there is any. Returns a null image without a model or for an empty rectangle.
QImage ImageMapDialog::halfPageImage(const QRect &pageRect) const
{
    const int w = pageRect.width();
    const int h = pageRect.height();
    if (!mapModel || w < 1 || h < 1)
        return QImage();
    // Keeps the proportions: a half of 400 x 600 becomes 768 x 1152. Very flat halves still get
    // one row.
    const int height = std::max(1, int(std::lround(h * 768.0 / w)));
    QImage half(768, height, QImage::Format_ARGB32);
    if (half.isNull())
        return half;
    half.fill(QColor(255, 255, 255, 255));
    {
        const QPair<double, double> scale = mapModel->scaleFactors();
        QPainter painter(&half);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // pageRect is in map coordinates, while the stored image has its own resolution. With a
        // factor of 2, a half starting at 400 is read from image pixel 800.
        painter.drawImage(QRectF(0, 0, 768, height), mapModel->image,
                          QRectF(pageRect.left() * scale.first, pageRect.top() * scale.second, w * scale.first,
                                 h * scale.second));
    }
    if (mapModel->textData.isEmpty())
        return half;
    QString error;
    QByteArray definition;
    QByteArray page = mapModel->textData;
    // If the text cannot be converted, the half is sent with its picture alone and no message is
    // shown.
    if (SVGItem::convertHtmlToSvg(error, definition, page, false, nullptr, QString(), &pageRect, nullptr, false) != 0
        || definition.isEmpty())
        return half;
    // The background item is given a pointer to this image. It is declared before the scene, so it
    // is destroyed after the scene and its items.
    QImage background = half;
    QGraphicsScene scene;
    auto *under = new ImageMapDialogBackground(&background);
    under->resize(768, height);
    scene.addItem(under);
    // A made-up row that lets the text item fill the whole half. Its zoom is the ratio of output
    // width to page width, "768:400" for a half 400 wide.
    FileItem row;
    row.id = -1;
    row.pgId = -1;
    row.type = itemkind::web;
    row.left = 0;
    row.top = 0;
    row.width = 768;
    row.height = height;
    row.zoom = QStringLiteral("768:") + QString::number(w);
    scene.addItem(new SvgTextItem(view, row, definition, 2));
    QImage rendered(768, height, QImage::Format_ARGB32);
    rendered.fill(Qt::transparent);
    QPainter painter(&rendered);
    scene.render(&painter, QRectF(0, 0, 768, height), QRectF(0, 0, 768, height), Qt::IgnoreAspectRatio);
    // Ends painting explicitly, so the image is returned with no painter active on it.
    painter.end();
    return rendered;
}

} // namespace vq
