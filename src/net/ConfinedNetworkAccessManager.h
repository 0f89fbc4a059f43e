#ifndef VQ_CONFINEDNETWORKACCESSMANAGER_H
#define VQ_CONFINEDNETWORKACCESSMANAGER_H

#include <QNetworkAccessManager>
#include <QStringList>

namespace vq {

// The network manager of every page that shows, lays out or runs title
// content. It answers only what its lists allow and refuses the rest with an
// access error:
// - a file URL is read (GET or HEAD, no host) only when its path resolves
//   inside one of the allowed folders through vq::resolveInside, so "..",
//   encoded dots, backslashes and links that lead out are refused; the file
//   read is the resolved one, never the raw URL. Listing "file" as a scheme
//   allows nothing more: files are governed by the folders alone;
// - any other URL only when its scheme is listed ("http", "https", "data",
//   "qrc", ...), and then as a whole scheme.
// Empty lists refuse everything.
class ConfinedNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit ConfinedNetworkAccessManager(const QStringList &allowedFolders = {},
                                          const QStringList &allowedSchemes = {},
                                          QObject *parent = nullptr);

    // The local file a GET of this URL would read: the resolved path inside an
    // allowed folder, empty when the URL is not a file URL or is refused.
    QString allowedLocalFile(const QUrl &url) const;
    // Whether a request of this operation for this URL would be answered.
    bool allows(Operation op, const QUrl &url) const;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;

private:
    // Each allowed folder as cleaned absolute path, and its canonical path
    // where that differs, both with a trailing slash.
    QStringList folderPrefixes;
    QStringList schemes;
};

} // namespace vq

#endif
