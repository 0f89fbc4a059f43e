#include "net/ZipDownload.h"

#include "app/PrefStore.h"
#include "util/Folders.h"
#include "util/WebAddress.h"
#include "util/ZipFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTemporaryFile>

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
    if (!manager)
        manager = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    reply = manager->get(request);
    if (!reply) {
        state = -1;
        message = tr("Stahování dat pro %1 nelze zahájit.").arg(name);
        return false;
    }
    sum.reset();
    sumMismatch = false;
    state = 0;
    connect(reply, &QNetworkReply::readyRead, this, &ZipDownload::slot_readyRead);
    connect(reply, &QNetworkReply::finished, this, &ZipDownload::slot_finished);
    return true;
}

void ZipDownload::cancel()
{
    state = -2;
    message = tr("Stahování dat pro %1 bylo zrušeno.").arg(name);
    if (reply) {
        QNetworkReply *running = reply;
        reply = nullptr;
        running->disconnect(this);
        running->abort();
        delete running;
    }
    delete tempFile;
    tempFile = nullptr;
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
    delete tempFile;   // removes the file
    tempFile = nullptr;
    if (reply) {
        reply->disconnect(this);
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
        reply = nullptr;
    }
}

// True when the download ended here because the local copy is up to date.
bool ZipDownload::checkNewerThan()
{
    if (!newerThan.isValid())
        return false;
    const QDateTime serverTime = reply->header(QNetworkRequest::LastModifiedHeader).toDateTime();
    const QDateTime localTime = newerThan;
    newerThan = QDateTime();
    if (serverTime.isValid() && serverTime < localTime) {
        state = 1;
        message = tr("Data pro %1 na disku jsou aktuální.").arg(name);
        cleanup();
        emit finished(state);
        return true;
    }
    return false;
}

void ZipDownload::slot_readyRead()
{
    if (state != 0 || sender() != reply || !reply)
        return;
    if (reply->error() != QNetworkReply::NoError)
        return;   // told by finished
    if (checkNewerThan())
        return;
    if (!tempFile) {
        tempFile = new QTemporaryFile(QDir::tempPath() + QStringLiteral("/VQzip_XXXXXX"));
        if (!tempFile->open()) {
            fail(tr("Nepodařilo se vytvořit dočasný soubor pro data pro %1.").arg(name));
            return;
        }
    }
    const QByteArray chunk = reply->readAll();
    sum.addData(chunk);
    if (tempFile->write(chunk) != chunk.size())
        fail(tr("Stahování dat pro %1 skončilo chybou: Nelze zapsat na disk.").arg(name));
}

void ZipDownload::slot_finished()
{
    if (state != 0 || sender() != reply || !reply)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        fail(tr("Stahování dat pro %1 skončilo chybou: %2").arg(name, reply->errorString()));
        return;
    }
    if (checkNewerThan())
        return;
    slot_readyRead();   // what is left of the answer
    if (state != 0)
        return;
    unpack();
}

void ZipDownload::unpack()
{
    if (!tempFile) {
        tempFile = new QTemporaryFile(QDir::tempPath() + QStringLiteral("/VQzip_XXXXXX"));
        if (!tempFile->open()) {
            fail(tr("Nepodařilo se vytvořit dočasný soubor pro data pro %1.").arg(name));
            return;
        }
    }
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
