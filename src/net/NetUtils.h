#ifndef VQ_NETUTILS_H
#define VQ_NETUTILS_H

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QByteArray;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace vq {

// The downloads of the files that page items need from the title server.
// The main window owns one. Until the program has a connection to the
// title server, whatever is not already on disk is reported through
// noConnection and stays missing; nothing is fetched.
// Its static functions send every HTTP request of the program, each through
// a network access manager of its own with the configured proxy, and delete
// the replies given up by their requests in a later turn of the event loop
// (NetUtilsRequests.cpp).
class NetUtils : public QObject
{
    Q_OBJECT

public:
    explicit NetUtils(QObject *parent = nullptr);
    ~NetUtils() override;

    // What a web item (src: its page or folder, relative to the title
    // folder) needs: negative while a download runs, else 0 when the files
    // are in the title folder (also when they cannot be fetched) or 1 when
    // they are in the title's copy under the user's home documents folder.
    int downloadWebFiles(const QString &src, const QString &owner, int itemId, int pageId,
                         int secondId, bool flashVideoPlayer, int mode);
    // Makes the file (relative to the title folder) available: 1 when it is
    // present in the title folder or was copied there from the home copy,
    // 255 when a download was started, 0 when it is missing and cannot be
    // fetched.
    int ensureFileAvailable(const QString &file, const QString &owner, const QList<int> &itemIds);

    // --- media files of the open title by path relative to its folder
    // True when the file is not present in the open title's folder ("\"
    // read as "/"; resources ":/..." are present); such a file is looked
    // for in the home copy next. A path that leaves the folder is missing.
    static bool isFileMissing(const QString &path, const QString &titlePath);
    // The same for web content: a "swfplay.html" counts only when its folder
    // holds more than that one file.
    static bool isWebFileMissing(const QString &path, const QString &titlePath);
    // Makes a media file available: 0 it is in the title folder, 1 in the
    // home copy, -1 a download was started (noConnection or the download
    // tells later), -2 it cannot be had.
    int ensureFileAvailable(const QString &path, const QString &titlePath, const QList<int> *extra);
    // Who fetches files that are nowhere at hand: with none set, nothing can
    // be fetched until the program has a connection to the title server.
    // Automated runs install one to see the requests (path, title path) and
    // answer them as a download would.
    using FileFetcher = std::function<int(const QString &path, const QString &titlePath)>;
    static void setFileFetcher(const FileFetcher &fetcher);

    // The reason of the last request that could not be served, empty when
    // the last one was.
    QString lastError() const { return error; }

    // A manager without parent, with the HTTP proxy of the settings when one
    // is enabled and names a host. Redirects are not followed.
    static QNetworkAccessManager *newNetworkManager();
    // The request as given, sent through a new manager, which is the
    // reply's parent: whoever deletes the reply deletes the manager too.
    static QNetworkReply *httpGet(const QNetworkRequest &request);
    static QNetworkReply *httpHead(const QNetworkRequest &request);
    static QNetworkReply *httpPost(const QNetworkRequest &request, const QByteArray &body);

    // Replies waiting for deletion, process-wide.
    static QList<QNetworkReply *> &repliesToDelete();
    // Lists the reply (once) and queues the deletion of the listed replies.
    void deleteReplyLater(QNetworkReply *reply);
    // Deletes the reply and its manager at once, taking it off the list.
    static void deleteReplyNow(QNetworkReply *reply);
    // Hands a reply given up by its request to the main window's object,
    // or to a process-wide one while there is no main window (tests,
    // shut-down), so that no window is made as a side effect.
    static void releaseReply(QNetworkReply *reply);

public slots:
    void deleteLaterNetworkReplySlot();

signals:
    // A file or folder that is missing could not be fetched.
    void noConnection(const QString &path, const QString &owner, const QList<int> &itemIds);

private:
    QString error;
};

} // namespace vq

#endif
