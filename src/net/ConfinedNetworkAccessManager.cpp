#include "net/ConfinedNetworkAccessManager.h"

#include "net/RefusedNetworkReply.h"
#include "util/PathConfinement.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QUrl>

namespace vq {

namespace {

const QString confinedFileScheme = QStringLiteral("file");

QString confinedFolderPrefix(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

ConfinedNetworkAccessManager::ConfinedNetworkAccessManager(const QStringList &allowedFolders,
                                                           const QStringList &allowedSchemes, QObject *parent)
    : QNetworkAccessManager(parent)
{
    for (const QString &folder : allowedFolders) {
        // An empty entry would otherwise stand for the working folder.
        if (folder.trimmed().isEmpty())
            continue;
        const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        folderPrefixes.append(confinedFolderPrefix(absolute));
        const QString canonical = QFileInfo(absolute).canonicalFilePath();
        if (!canonical.isEmpty() && canonical != absolute)
            folderPrefixes.append(confinedFolderPrefix(canonical));
    }
    for (const QString &scheme : allowedSchemes) {
        const QString name = scheme.trimmed().toLower();
        if (!name.isEmpty() && name != confinedFileScheme && !schemes.contains(name))
            schemes.append(name);
    }
}

QString ConfinedNetworkAccessManager::allowedLocalFile(const QUrl &url) const
{
    if (!url.isValid() || url.scheme().compare(confinedFileScheme, Qt::CaseInsensitive) != 0)
        return QString();
    // A host names a share on another machine.
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return QString();
    // The decoded path alone: query and fragment never name a file.
    const QString path = url.path(QUrl::FullyDecoded);
    for (const QString &prefix : folderPrefixes) {
        if (!path.startsWith(prefix))
            continue;
        const QString resolved = resolveInside(prefix, path.mid(prefix.size()));
        if (!resolved.isEmpty())
            return resolved;
    }
    return QString();
}

bool ConfinedNetworkAccessManager::allows(Operation op, const QUrl &url) const
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == confinedFileScheme)
        return (op == GetOperation || op == HeadOperation) && !allowedLocalFile(url).isEmpty();
    return !scheme.isEmpty() && schemes.contains(scheme);
}

QNetworkReply *ConfinedNetworkAccessManager::createRequest(Operation op, const QNetworkRequest &request,
                                                           QIODevice *outgoingData)
{
    const QUrl &url = request.url();
    if (url.scheme().compare(confinedFileScheme, Qt::CaseInsensitive) != 0) {
        if (!allows(op, url))
            return new RefusedNetworkReply(op, request, this);
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    }
    const QString local = allowedLocalFile(url);
    if (local.isEmpty() || (op != GetOperation && op != HeadOperation))
        return new RefusedNetworkReply(op, request, this);
    // The file read is the one that was checked, not whatever the raw path
    // leads to through links and "..". The query stays for the page's scripts.
    QUrl checked = QUrl::fromLocalFile(local);
    checked.setQuery(url.query(QUrl::FullyEncoded), QUrl::StrictMode);
    checked.setFragment(url.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    QNetworkRequest confined(request);
    confined.setUrl(checked);
    return QNetworkAccessManager::createRequest(op, confined, outgoingData);
}

} // namespace vq
