/*
 * Downloads a title icon in pieces, decodes it and stores it in a pixmap owned by someone else.
 * Construction starts it at once, or queues it when all slots are taken. Each notification either
 * adds bytes and asks for more, or ends the request. Ending a request goes through dropRequest,
 * which frees the slot and starts waiting icons, so the shared count stays right only if requests
 * are released there.
 */
#include "titles/TitleCatalogIconDownload.h"

#include "net/DocumentServers.h"
#include "net/http/NetObjAlter.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"

#include <QBuffer>
#include <QImageReader>
#include <QMetaObject>
#include <QNetworkRequest>
#include <QPixmap>
#include <QUrl>

namespace vq {

namespace {

// The icons waiting for their turn and the number being downloaded, in the
// GUI thread only.
QList<TitleCatalogIconDownload *> &waitingCatalogIcons()
{
    static QList<TitleCatalogIconDownload *> waiting;
    return waiting;
}

int &runningCatalogIcons()
{
    static int running = 0;
    return running;
}

} // namespace

TitleCatalogIconDownload::TitleCatalogIconDownload(QObject *target_, QPixmap *pixmap_, const QString &path_,
                                                   const QSize &maxSize_, int id_, const char *stopFlag_)
    : target(target_), pixmap(pixmap_), path(path_), maxSize(maxSize_), id(id_), stopFlag(stopFlag_)
{
    start();
}

TitleCatalogIconDownload::~TitleCatalogIconDownload()
{
    // The queue holds plain pointers; one left behind would be used by startWaitingIcons after
    // this object is gone.
    waitingCatalogIcons().removeAll(this);
    dropRequest();
}

bool TitleCatalogIconDownload::isRunning() const
{
    return request != nullptr || waitingCatalogIcons().contains(const_cast<TitleCatalogIconDownload *>(this));
}

void TitleCatalogIconDownload::start()
{
    if ((stopFlag && *stopFlag) || request)
        return;
    if (runningCatalogIcons() >= maxRunningIcons) {
        // A second start() while waiting must not queue the icon twice.
        if (!waitingCatalogIcons().contains(this))
            waitingCatalogIcons().append(this);
        return;
    }
    startRequest();
}

void TitleCatalogIconDownload::startWaitingIcons()
{
    QList<TitleCatalogIconDownload *> &waiting = waitingCatalogIcons();
    // An icon that cannot start leaves the count unchanged, so the loop moves on to the next; each
    // pass removes one entry, so it ends.
    while (runningCatalogIcons() < maxRunningIcons && !waiting.isEmpty())
        waiting.takeFirst()->startRequest();
}

void TitleCatalogIconDownload::startRequest()
{
    // Checked again because the flag may have been set while the icon was waiting.
    if (stopFlag && *stopFlag)
        return;
    // The path comes from the server's lists: its segments are encoded, and
    // a path with an empty, "." or ".." segment asks for nothing.
    QList<QNetworkRequest> list;
    for (const QString &url : DocumentServers::fileUrls(path))
        list << QNetworkRequest(QUrl(url));
    if (list.isEmpty())
        return;
    QString errorText;
    request = NetObjAlter::create(errorText, list);
    if (!request)
        return;
    // Counted only once a request exists, to match the single decrement in dropRequest.
    ++runningCatalogIcons();
    // Nothing an icon needs: a larger answer fails like any download.
    request->setSizeCap(maxIconBytes);
    // A download that was stopped or could not continue leaves its partial bytes here.
    buffer.clear();
    connect(request, &NetObjAlter::notif, this, &TitleCatalogIconDownload::slot_netObj, Qt::DirectConnection);
}

void TitleCatalogIconDownload::dropRequest()
{
    if (!request)
        return;
    // This can run inside the request's own signal, so the object is deleted later, not here.
    // Clearing the member first makes a repeated call do nothing.
    NetObjAlter *gone = request;
    request = nullptr;
    gone->disconnect(this);
    gone->deleteLater();
    --runningCatalogIcons();
    startWaitingIcons();
}

void TitleCatalogIconDownload::slot_netObj(int n)
{
    if (!request || sender() != request)
        return;
    if (stopFlag && *stopFlag) {
        dropRequest();
        return;
    }
    // A positive n is the number of bytes ready in data(), and start() asks for the next piece;
    // zero means complete, negative means failed.
    if (n > 0) {
        buffer.append(request->data(), n);
        if (!request->start())
            dropRequest();
        return;
    }
    // The slot is freed before decoding, so the next icon need not wait for it.
    dropRequest();
    if (n < 0) {
        buffer.clear();
        return;
    }
    deliver();
}

void TitleCatalogIconDownload::deliver()
{
    // The header tells the size before anything is decoded: a picture larger
    // than the program shows anywhere is refused as it is.
    QBuffer device(&buffer);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "PNG");
    const QSize size = reader.size();
    const QSize limit = maxImageSize();
    device.close();
    if (size.isValid() && size.width() <= limit.width() && size.height() <= limit.height()) {
        const QImage image = readLimitedImage(buffer, maxPicturePixels(), "PNG");
        if (!image.isNull()) {
            *pixmap = QPixmap::fromImage(image);
            // Only shrinks: with a limit of 1000 x 65, a 200 x 130 picture becomes 100 x 65, and a
            // smaller one keeps its size.
            if (pixmap->width() > maxSize.width() || pixmap->height() > maxSize.height())
                *pixmap = pixmap->scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    }
    buffer.clear();
    // Also reached when the picture was refused, with the pixmap unchanged. The slot is looked up
    // by name at run time, so renaming it in the target breaks the call without a build error.
    if (target)
        QMetaObject::invokeMethod(target, "iconDownloaded", Qt::QueuedConnection, Q_ARG(int, id));
}

} // namespace vq

#include "moc_TitleCatalogIconDownload.cpp"
