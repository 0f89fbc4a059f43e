#include "net/ZipDownload.h"

#include "app/PrefStore.h"
#include "net/http/NetObj.h"
#include "net/http/UniqueTempFile.h"
#include "util/FileCompare.h"
#include "util/Folders.h"
#include "util/WebAddress.h"
#include "util/ZipFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace vq {

ZipDownload::ZipDownload(const QString &name, const QUrl &url, const QString &entryPrefix,
                         const QString &targetFolder, QObject *parent)
    : QObject(parent),
      name(name),
      url(url),
      entryPrefix(entryPrefix),
      targetFolder(targetFolder),
      message(tr("Stahování dat pro %1 ještě nezačalo.").arg(name))
{
}

ZipDownload::~ZipDownload()
{
    cancel();
}

QString ZipDownload::sha256SettingKey(const QString &archiveFileName)
{
    // "mathjax.zip" -> "mathjaxSha256": a flat key, readable from the user
    // settings and from the INI file alike.
    const QString base = QFileInfo(archiveFileName).completeBaseName();
    return (base.isEmpty() ? archiveFileName : base) + QStringLiteral("Sha256");
}

void ZipDownload::setNewerThan(const QDateTime &time)
{
    newerThan = time;
}

bool ZipDownload::start()
{
    cancel();
    // The archive is unpacked only when it is the one the settings vouch
    // for: without a sum nothing is fetched at all.
    const QString archiveName = QFileInfo(url.path()).fileName();
    const QString key = sha256SettingKey(archiveName);
    const QString stored = prefs.readString(key).trimmed().toLower();
    static const QRegularExpression sha256Hex(QStringLiteral("^[0-9a-f]{64}$"));
    if (!sha256Hex.match(stored).hasMatch()) {
        state = -1;
        message = tr("Data pro %1 nelze stáhnout: v nastavení chybí platný kontrolní součet SHA-256 "
                     "archivu (klíč \"%2\"), stažený archiv by nebylo možné ověřit.")
                      .arg(name, key);
        return false;
    }
    expectedSum = stored.toLatin1();
    if (!isWebAddress(url)) {
        state = -1;
        message = tr("Stahování dat pro %1 nelze zahájit: neplatná adresa \"%2\".")
                      .arg(name, url.toString());
        return false;
    }
    QString error;
    request = NetObj::get(error, QNetworkRequest(url));
    if (!request) {
        state = -1;
        message = error;
        return false;
    }
    sum.reset();
    sumMismatch = false;
    state = 0;
    connect(request, &NetObj::notif, this, &ZipDownload::slot_netObj);
    return true;
}

void ZipDownload::cancel()
{
    state = -2;
    message = tr("Stahování dat pro %1 bylo zrušeno.").arg(name);
    // Deleting the request aborts its transfer.
    delete request;
    request = nullptr;
    dropTempFile(tempFile, true);
}

void ZipDownload::fail(const QString &text)
{
    state = -1;
    message = text;
    cleanup();
    emit finished(state);
}

void ZipDownload::cleanup()
{
    dropTempFile(tempFile, true);
    if (request) {
        request->disconnect(this);
        request->deleteLater();
        request = nullptr;
    }
}

// Asked once, on the first chunk or the end: true when the local copy is
// newer than the server's, which then is not downloaded.
bool ZipDownload::serverCopyIsOlder()
{
    if (!newerThan.isValid())
        return false;
    const QDateTime serverTime = request->lastModified();
    const QDateTime localTime = newerThan;
    newerThan = QDateTime();
    return serverTime.isValid() && serverTime < localTime;
}

void ZipDownload::slot_netObj(int n)
{
    if (state != 0 || sender() != request)
        return;
    if (n < 0) {
        fail(request->errorString(tr("Stahování dat pro %1 skončilo").arg(name)));
        return;
    }
    if (serverCopyIsOlder()) {
        state = 1;
        message = tr("Data pro %1 na disku jsou aktuální.").arg(name);
        cleanup();
        emit finished(state);
        return;
    }
    if (!tempFile) {
        tempFile = createUniqueTempFile(QString());
        if (!tempFile) {
            fail(tr("Nepodařilo se vytvořit dočasný soubor pro data pro %1.").arg(name));
            return;
        }
    }
    if (n == 0) {
        unpack();
        return;
    }
    sum.addData(request->data(), n);
    if (!writeAll(*tempFile, request->data(), n)) {
        fail(tr("Stahování dat pro %1 skončilo chybou: Nelze zapsat na disk.").arg(name));
        return;
    }
    if (!request->start())
        fail(request->errorString(tr("Stahování dat pro %1 skončilo").arg(name)));
}

void ZipDownload::unpack()
{
    if (!tempFile->flush()) {
        fail(tr("Stahování dat pro %1 skončilo chybou: Nelze zapsat na disk.").arg(name));
        return;
    }
    if (sum.result().toHex() != expectedSum) {
        sumMismatch = true;
        fail(tr("Stažený archiv s daty pro %1 nemá očekávaný kontrolní součet SHA-256, "
                "proto nebyl vybalen.").arg(name));
        return;
    }
    const QString archivePath = tempFile->fileName();
    tempFile->close();
    unzFile zip = unzOpen64(QFile::encodeName(archivePath).constData());
    if (!zip) {
        fail(tr("Stažený soubor s daty pro %1 se nepodařilo otevřít jako archiv ZIP.").arg(name));
        return;
    }
    // The entries are confined to the target folder by the extraction.
    const bool unpacked = makePath(targetFolder) && unzipAll(zip, entryPrefix, targetFolder);
    unzClose(zip);
    if (!unpacked) {
        fail(tr("Stažený archiv s daty pro %1 se nepodařilo vybalit na disk.").arg(name));
        return;
    }
    state = 1;
    message = tr("Data pro %1 byla stažena a vybalena.").arg(name);
    cleanup();
    emit finished(state);
}

} // namespace vq

#include "moc_ZipDownload.cpp"
