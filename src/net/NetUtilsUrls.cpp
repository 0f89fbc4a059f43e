#include "net/NetUtils.h"

#include "net/UrlDownloadRequest.h"
#include "net/http/TmpFileDownload.h"
#include "net/http/TmpFileInfo.h"

#include <QUrl>

namespace vq {

namespace {

// Web-address downloads that may run at the same time.
const int urlRunningLimit = 6;

} // namespace

QString NetUtils::tempFileForUrl(const QString &url, int itemId)
{
    // Only web addresses are fetched here: another scheme never leaves the
    // program as a request.
    const QString scheme = QUrl(url).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QString();
    if (TmpFileInfo *info = urlFinished.value(url)) {
        if (info->isUnchanged())
            return info->path;
        // Changed or removed since: fetched again like a new address.
        urlFinished.remove(url);
        delete info;
    }
    if (urlFailed.contains(url))
        return QString();
    for (UrlDownloadRequest *request : qAsConst(urlRunning)) {
        if (request->url == url) {
            request->addItem(itemId);
            return QString();
        }
    }
    for (int i = urlWaiting.size() - 1; i >= 0; --i) {
        if (urlWaiting.at(i)->url == url) {
            urlWaiting.at(i)->addItem(itemId);
            // The address asked for last starts first.
            urlWaiting.swapItemsAt(i, urlWaiting.size() - 1);
            return QString();
        }
    }
    auto *request = new UrlDownloadRequest(url);
    request->addItem(itemId);
    if (urlRunning.size() >= urlRunningLimit)
        urlWaiting.append(request);
    else if (startUrlRequest(request))
        urlRunning.append(request);
    else
        delete request;
    return QString();
}

bool NetUtils::startUrlRequest(UrlDownloadRequest *request)
{
    TmpFileDownload *transfer = request->start();
    return transfer
        && connect(transfer, &TmpFileDownload::finished, this, &NetUtils::onDownloadFileFinishedAny,
                   Qt::DirectConnection);
}

void NetUtils::onDownloadFileFinishedAny()
{
    // Refreshed items may ask for further addresses meanwhile (appended at
    // the ends), so the list is read afresh after every removal.
    for (int i = urlRunning.size() - 1; i >= 0; --i) {
        if (i >= urlRunning.size())
            continue;
        UrlDownloadRequest *request = urlRunning.at(i);
        const int state = request->transfer ? request->transfer->state : -2;
        if (state == 0)
            continue;
        urlRunning.removeAt(i);
        TmpFileInfo *kept = request->transfer ? request->transfer->kept : nullptr;
        if (kept)
            request->transfer->kept = nullptr;
        // This runs inside the transfer's own signal.
        request->releaseTransfer();
        if (kept) {
            delete urlFinished.value(request->url);
            urlFinished.insert(request->url, kept);
            request->refreshItems();
        } else if (state == -1) {
            urlFailed.insert(request->url);
        }
        delete request;
    }
    while (urlRunning.size() < urlRunningLimit && !urlWaiting.isEmpty()) {
        UrlDownloadRequest *request = urlWaiting.takeLast();
        if (startUrlRequest(request))
            urlRunning.append(request);
        else
            delete request;
    }
}

} // namespace vq
