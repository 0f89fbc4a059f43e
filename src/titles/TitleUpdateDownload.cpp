#include "titles/TitleUpdateDownload.h"

#include "net/DocumentServers.h"
#include "net/http/NetObj.h"
#include "net/http/UniqueTempFile.h"
#include "util/FileCompare.h"
#include "util/ProgressDialogDownload.h"
#include "util/TitleLimits.h"

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vq {

TitleUpdateDownload::TitleUpdateDownload(const QString &titlePath)
    : titlePath(titlePath)
{
    tempFile = createUniqueTempFile(QStringLiteral(".vq"));
    if (!tempFile) {
        currentState = Failed;
        error = tr("Nepodařilo se vytvořit soubor pro stažení aktualizace.");
        return;
    }
    startPart();
}

TitleUpdateDownload::~TitleUpdateDownload()
{
    delete request.data();
    dropTempFile(tempFile, true);
}

qint64 TitleUpdateDownload::receivedBytes() const
{
    return (tempFile ? tempFile->size() : 0) + infoData.size();
}

QFile *TitleUpdateDownload::takeFile()
{
    if (currentState != Finished)
        return nullptr;
    QFile *file = tempFile;
    tempFile = nullptr;
    return file;
}

void TitleUpdateDownload::startPart()
{
    QString path = titlePath;
    if (currentState == Manifest)
        path = path.left(path.size() - 2) + QStringLiteral("files");
    const QStringList urls = DocumentServers::fileUrls(path);
    if (urls.isEmpty()) {
        fail(tr("Neplatná cesta titulu \"%1\".").arg(titlePath));
        return;
    }
    QString reason;
    request = NetObj::get(reason, QNetworkRequest(QUrl(urls.first())));
    if (!request) {
        fail(reason);
        return;
    }
    connect(request.data(), &NetObj::notif, this, &TitleUpdateDownload::slot_netObj);
}

void TitleUpdateDownload::slot_netObj(int n)
{
    if (!request || (currentState != Database && currentState != Manifest))
        return;
    const QString prefix = tr("Stahování souboru s aktualizací skončilo");
    if (n > 0) {
        if (currentState == Database) {
            if (!writeAll(*tempFile, request->data(), n)) {
                fail(tr("Chyba při zapisování stahovaných dat."));
                return;
            }
        } else {
            // The manifest is held in memory: a server cannot make it grow
            // past the size of any title text.
            if (infoData.size() + qint64(n) > maxTitleTextBytes) {
                fail(tr("Stažené informace o titulu jsou příliš velké."));
                return;
            }
            infoData.append(request->data(), n);
        }
        if (!request->start()) {
            fail(request->errorString(prefix));
            return;
        }
        emit chng();
    } else if (n < 0) {
        fail(request->errorString(prefix));
    } else {
        endPart();
    }
}

void TitleUpdateDownload::endPart()
{
    releaseRequest();
    if (currentState == Database) {
        tempFile->flush();
        currentState = Manifest;
        startPart();
        if (currentState == Manifest)
            emit chng();
        return;
    }
    manifest = TitleFileList(infoData);
    infoData.clear();
    if (!manifest.isValid()) {
        fail(tr("Stažené informace o titulu mají neznámý formát."));
        return;
    }
    if (QString::fromUtf8(manifest.name).toLower() != titlePath.toLower()) {
        fail(tr("Stažené informace patří jinému titulu."));
        return;
    }
    // The manifest vouches for the database: exact size and checksum.
    TitleFileEntry database;
    database.size = manifest.size;
    database.md5 = manifest.md5;
    if (!titleListFileMatches(tempFile->fileName(), database)) {
        fail(tr("Stažená databáze neodpovídá kontrolnímu součtu z informací o titulu."));
        return;
    }
    currentState = Finished;
    emit chng();
}

void TitleUpdateDownload::fail(const QString &text)
{
    releaseRequest();
    error = text;
    currentState = Failed;
    emit chng();
}

void TitleUpdateDownload::releaseRequest()
{
    if (request)
        request->deleteLater();
    request = nullptr;
}

void TitleUpdateDownload::cancel()
{
    if (currentState == Cancelled)
        return;
    currentState = Cancelled;
    delete request.data();
    request = nullptr;
    dropTempFile(tempFile, true);
    emit chng();
}

TitleUpdateDownloadPD::TitleUpdateDownloadPD(TitleUpdateDownload *download, QWidget *parent)
    : QDialog(parent), download(download)
{
    setObjectName(QStringLiteral("TitleUpdateDownloadPD"));
    setWindowTitle(tr("Stahování aktualizace titulu"));
    resize(300, 100);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setAlignment(Qt::AlignCenter);
    // The total is not known beforehand: the bar runs without an end.
    progressBar->setRange(0, 0);
    layout->addWidget(progressBar);
    layout->addStretch();
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *cancel = new QPushButton(tr("Zrušit"), this);
    cancel->setObjectName(QStringLiteral("butCancel"));
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(download, &TitleUpdateDownload::chng, this, &TitleUpdateDownloadPD::slot_refresh);
    connect(cancel, &QPushButton::clicked, download, &TitleUpdateDownload::cancel);
}

void TitleUpdateDownloadPD::slot_refresh()
{
    const int state = download->state();
    if (state != TitleUpdateDownload::Database && state != TitleUpdateDownload::Manifest) {
        close();
        return;
    }
    progressBar->setFormat(tr("Stahování ") + sizeText(download->receivedBytes()));
}

void TitleUpdateDownloadPD::closeEvent(QCloseEvent *event)
{
    event->ignore();
    hide();
}

} // namespace vq

#include "moc_TitleUpdateDownload.cpp"
