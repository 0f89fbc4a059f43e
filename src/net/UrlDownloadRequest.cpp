#include "net/UrlDownloadRequest.h"

#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "net/http/TmpFileDownload.h"

namespace vq {

UrlDownloadRequest::UrlDownloadRequest(const QString &url)
    : url(url)
{
}

UrlDownloadRequest::~UrlDownloadRequest()
{
    delete transfer;
}

void UrlDownloadRequest::addItem(int id)
{
    waitingItems.insert(id);
}

TmpFileDownload *UrlDownloadRequest::start()
{
    transfer = new TmpFileDownload;
    transfer->maxBytes = NetUtils::maxUrlFileBytes;
    if (!transfer->start({url}, QString())) {
        delete transfer;
        transfer = nullptr;
    }
    return transfer;
}

void UrlDownloadRequest::refreshItems()
{
    if (!MainWindow::exists())
        return;
    for (int id : qAsConst(waitingItems))
        if (GraphicsFileItem *item = MainWindow::instance()->itemById(id))
            item->refresh();
}

void UrlDownloadRequest::releaseTransfer()
{
    if (!transfer)
        return;
    transfer->deleteLater();
    transfer = nullptr;
}

} // namespace vq
