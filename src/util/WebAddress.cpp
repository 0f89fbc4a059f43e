#include "util/WebAddress.h"

#include "app/SecretFreeLog.h"
#include "util/DesktopOpen.h"
#include "util/ForwardingPage.h"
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

bool openWebAddress(const QUrl &url)
{
    if (!isWebAddress(url)) {
        qWarning("not a web address, not opened: %s", qPrintable(url.scheme()));
        return false;
    }
    // Qt logs the whole address when no browser starts; ours may carry the
    // request token.
    const SecretFreeLog secretFree;
    return QDesktopServices::openUrl(url);
}

bool openWebAddressPrivately(const QUrl &url, QString *error)
{
    if (error)
        error->clear();
    if (!isWebAddress(url)) {
        qWarning("not a web address, not opened: %s", qPrintable(url.scheme()));
        return false;
    }
    const QString page = writeForwardingPage(url, error);
    if (page.isEmpty())
        return false;
    const SecretFreeLog secretFree;
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        return true;
    // Nobody will read it.
    removeForwardingPage(page);
    return false;
}

namespace {

// The fields of a mail address that the desktop's mail program gets.
const char *const keptMailFields[] = {"to", "cc", "bcc", "subject", "body"};

// Characters an address list and a field value keep as they are; the rest
// is encoded.
const char mailAddressCharacters[] = "@,+";
const char mailValueCharacters[] = "@";

bool isKeptMailField(const QString &name)
{
    for (const char *kept : keptMailFields) {
        if (name == QLatin1String(kept))
            return true;
    }
    return false;
}

// The address list of a mailto URL, decoded and cut where some mail
// programs would read parameters ("a@b%3Fattach=...").
QString mailAddressList(const QUrl &url)
{
    QString address = url.path(QUrl::FullyDecoded);
    for (const QChar stop : {QLatin1Char('?'), QLatin1Char('#'), QLatin1Char('&'), QLatin1Char(';')}) {
        const int at = address.indexOf(stop);
        if (at >= 0)
            address.truncate(at);
    }
    return address;
}

} // namespace

QUrl rebuiltMailAddress(const QUrl &url)
{
    if (url.scheme() != QLatin1String("mailto"))
        return url;
    const QString address = mailAddressList(url);
    if (address.isEmpty())
        return QUrl();
    QByteArray rebuilt = "mailto:" + QUrl::toPercentEncoding(address, mailAddressCharacters);
    // Each field is read as the mail program reads it, split at "&" only:
    // whatever "?", ";" or "=" a value holds stays inside it, encoded.
    QList<QByteArray> fields;
    const QStringList items = url.query(QUrl::FullyEncoded).split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const int equals = item.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString name = QUrl::fromPercentEncoding(item.left(equals).toUtf8()).toLower();
        if (!isKeptMailField(name))
            continue;
        const QString value = QUrl::fromPercentEncoding(item.mid(equals + 1).toUtf8());
        fields << name.toLatin1() + '=' + QUrl::toPercentEncoding(value, mailValueCharacters);
    }
    if (!fields.isEmpty())
        rebuilt += '?' + fields.join('&');
    return QUrl::fromEncoded(rebuilt, QUrl::StrictMode);
}

bool openLinkOnDesktop(const QUrl &url, const QStringList &folders)
{
    if (!isOpenableLink(url, folders))
        return false;
    if (url.isLocalFile())
        return openFileOnDesktop(url.toLocalFile());
    const QUrl handed = rebuiltMailAddress(url);
    const SecretFreeLog secretFree;
    return handed.isValid() && QDesktopServices::openUrl(handed);
}

} // namespace vq
