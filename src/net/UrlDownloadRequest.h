#ifndef VQ_URLDOWNLOADREQUEST_H
#define VQ_URLDOWNLOADREQUEST_H

#include <QSet>
#include <QString>

namespace vq {

class TmpFileDownload;

// A file named by a full web address (a page item whose source is an
// "http://" or "https://" address), fetched into a kept temporary file for
// the page items that wait for it.
class UrlDownloadRequest
{
public:
    explicit UrlDownloadRequest(const QString &url);
    ~UrlDownloadRequest();

    void addItem(int id);
    // The started transfer, or null (nothing kept) when it cannot start.
    TmpFileDownload *start();
    // The waiting items on the current page reload.
    void refreshItems();
    // The finished transfer goes with deleteLater: this may run inside its
    // own signal.
    void releaseTransfer();

    QString url;
    TmpFileDownload *transfer = nullptr;
    QSet<int> waitingItems;
};

} // namespace vq

#endif
