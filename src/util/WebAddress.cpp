#include "util/WebAddress.h"

#include "titledb/TitleContext.h"
#include "util/DesktopOpen.h"
#include "util/PathConfinement.h"

#include <QDesktopServices>
#include <QDir>
#include <QStringList>

namespace vq {

bool isWebAddress(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isOpenableUrl(const QUrl &url)
{
    if (isWebAddress(url))
        return true;
    if (!url.isValid())
        return false;
    if (url.scheme() == QLatin1String("mailto"))
        return !url.path().isEmpty();
    // A file URL with a host names a share on another machine.
    return url.isLocalFile() && url.host().isEmpty() && !url.toLocalFile().isEmpty();
}

bool isOpenableLink(const QUrl &url, const QStringList &folders)
{
    if (!isOpenableUrl(url))
        return false;
    if (!url.isLocalFile())
        return true;
    const QString path = url.toLocalFile();
    if (!QDir::isAbsolutePath(path))
        return false;
    for (const QString &folder : folders) {
        if (!folder.isEmpty() && isInsideDir(path, QDir(folder)))
            return true;
    }
    return false;
}

QStringList titleLinkFolders()
{
    // Without an open title's folder no file counts as the title's.
    QStringList folders;
    const QString own = titlecontext::docFolderPath(false);
    if (own != QLatin1String("/")) {
        folders << own;
        if (!titlecontext::homeDocumentsDir().isEmpty())
            folders << titlecontext::docFolderPath(true);
    }
    return folders;
}

bool openWebAddress(const QUrl &url)
{
    if (!isWebAddress(url)) {
        qWarning("not a web address, not opened: %s", qPrintable(url.scheme()));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

namespace {

bool isMailAttachmentItem(const QString &encodedItem)
{
    const QString name = QUrl::fromPercentEncoding(encodedItem.section(QLatin1Char('='), 0, 0).toUtf8());
    const QString plain = name.trimmed().toLower();
    return plain == QLatin1String("attach") || plain == QLatin1String("attachment");
}

} // namespace

QUrl withoutMailAttachments(const QUrl &url)
{
    if (url.scheme() != QLatin1String("mailto"))
        return url;
    QUrl clean(url);
    // "mailto:a@b%3Fattach=..." reaches some mail programs as parameters.
    QString address = url.path(QUrl::FullyDecoded);
    const int question = address.indexOf(QLatin1Char('?'));
    if (question >= 0)
        address.truncate(question);
    clean.setPath(address, QUrl::DecodedMode);
    if (url.hasQuery()) {
        QStringList kept;
        const QStringList items = url.query(QUrl::FullyEncoded).split(QLatin1Char('&'));
        for (const QString &item : items) {
            if (!isMailAttachmentItem(item))
                kept << item;
        }
        if (kept.isEmpty())
            clean.setQuery(QString());
        else
            clean.setQuery(kept.join(QLatin1Char('&')));
    }
    return clean;
}

bool openLinkOnDesktop(const QUrl &url, const QStringList &folders)
{
    if (!isOpenableLink(url, folders))
        return false;
    if (url.isLocalFile())
        return openFileOnDesktop(url.toLocalFile());
    return QDesktopServices::openUrl(withoutMailAttachments(url));
}

} // namespace vq
