// Program updates and title news: the update offer once per run, the news of
// an opened title shown on schedule, and the program-update download, whose
// installer is kept only when its SHA-256 sum is the one the update
// information vouches for.
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "extras/NewsDialog.h"

#include "app/DebugLog.h"
#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "interchange/ApplyTitleUpdate.h"
#include "mainwindow/AboutDialog.h"
#include "net/http/NetObj.h"
#include "titles/NetErrorInfo.h"
#include "titles/TitleUpdateDownload.h"
#include "tools/QuickPanel.h"
#include "util/FileCompare.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"
#include "titles/ProgressDialogDownload.h"
#include "util/WebAddress.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace vq {

namespace {

QString &requiredBuildText()
{
    static QString text;
    return text;
}

QString &latestBuildText()
{
    static QString text;
    return text;
}

// The SHA-256 of a whole file in lower-case hex; empty when it cannot be read.
QByteArray installerFileSum(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash sum(QCryptographicHash::Sha256);
    if (!sum.addData(&file))
        return QByteArray();
    return sum.result().toHex();
}

} // namespace

bool MainWindow::updateOffered = false;
const char *const MainWindow::installerSumKey = "updateInstallerSha256";

QString MainWindow::requiredBuild()
{
    return requiredBuildText();
}

QString MainWindow::latestBuild()
{
    return latestBuildText();
}

void MainWindow::setRequiredBuild(const QString &build)
{
    requiredBuildText() = build;
}

void MainWindow::setNewestVersion(const QString &version)
{
    latestBuildText() = version.trimmed();
    const QString cut = version.section(QLatin1Char(' '), 0, 0);
    if (!isNewerVersion(cut, QString::fromLatin1(buildText)))
        return;
    newestVersionRef() = cut;
    if (QAction *about = uiAction(&Ui::MainWindow::actionAboutVQ))
        about->setIcon(logoIcon());
}

QString MainWindow::newestBuild()
{
    const QString latest = latestBuild();
    return !latest.isEmpty() && isNewerVersion(latest, QString::fromLatin1(buildText)) ? latest : QString();
}

bool MainWindow::programIsCurrent() const
{
    return newestBuild().isEmpty();
}

int MainWindow::offeredBuildNumber(const QString &latest)
{
    if (latest.isEmpty() || !isNewerVersion(latest, QString::fromLatin1(buildText)))
        return 0;
    bool ok = false;
    const int number = latest.section(QLatin1Char(' '), 0, 0).toInt(&ok);
    return ok ? number : 0;
}

void MainWindow::slot_showNews()
{
    if (!updateOffered && prefs.flag(PrefFlag::update)) {
        if (!requiredBuild().isEmpty()) {
            updateOffered = true;
            offerProgramUpdate(dialogParent(), 0);
        } else if (const int number = offeredBuildNumber(latestBuild())) {
            updateOffered = true;
            offerProgramUpdate(dialogParent(), number);
        }
    }
    if (newsReason == 0 || newsDueTime < 0)
        return;
    const qint64 rest = newsDueTime - QDateTime::currentMSecsSinceEpoch();
    if (rest < 1) {
        // A few more passes of the event loop, so that the opened title is
        // drawn before the news window covers it.
        if (--newsPasses >= 0) {
            QMetaObject::invokeMethod(this, "slot_showNews", Qt::QueuedConnection);
            return;
        }
        const QString fileName = newsFileName;
        const int reason = newsReason;
        newsFileName.clear();
        newsReason = 0;
        newsDueTime = -1;
        emit newsDue(fileName, reason);
        showTitleNews(fileName);
    } else if (rest < 60000) {
        QTimer::singleShot(int(rest), this, SLOT(slot_showNews()));
    } else {
        newsFileName.clear();
        newsReason = 0;
        newsDueTime = -1;
    }
}

QString MainWindow::changeListUrl()
{
    QString host = settingsStore()
                       ->value(QStringLiteral("productSiteHost"), QStringLiteral("https://www.folvex.cz"))
                       .toString()
                       .trimmed();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + QStringLiteral("/setups/changes.rtf");
}

QAbstractButton *MainWindow::runButtonBox(QMessageBox *box)
{
    runOnDialogStack(box);
    return box->clickedButton();
}

void MainWindow::offerProgramUpdate(QWidget *parent, int buildNo)
{
    if (buildNo != 0 && settingsStore()->value(QStringLiteral("msgActualVQBuildNo"), 0).toInt() >= buildNo)
        return;
    QString text;
    if (buildNo != 0)
        text = tr("<div>Je k dispozici aktualizace programu Folvex.<br/>\n<b>Doporučujeme aktualizaci provést co "
                  "nejdříve, abyste mohli využívat všechny nové funkce Obri+.</b></div>\n");
    else
        text = tr("<div><b>Je k dispozici důležitá aktualizace programu Folvex.</b><br/>\n<b>Umožňuje využívat "
                  "všechny nové funkce učebnic; bez ní nelze tituly stahovat ani aktualizovat.</b></div>\n");
    text += tr("<br/><a href=\"%1\">Zde</a> si můžete přečíst, co vše Vám nová aktualizace přináší.\n")
                .arg(changeListUrl());
    text += tr("<hr/>\n<small>Aktualizace bude stažena na pozadí a nainstalována\naž po ukončení programu.</small>");
    QMessageBox box(QMessageBox::Warning, buildNo != 0 ? tr("Aktualizace VQ") : tr("Důležitá aktualizace VQ"), text,
                    QMessageBox::NoButton, parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // The change-list link opens the about dialog on its update page.
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (label->openExternalLinks()) {
            label->setOpenExternalLinks(false);
            connect(label, SIGNAL(linkActivated(QString)), this, SLOT(slot_aboutActualisation()));
        }
    }
    QPushButton *now = box.addButton(tr("Aktualizovat nyní"), QMessageBox::AcceptRole);
    box.addButton(tr("Později"), QMessageBox::RejectRole);
    QPushButton *never = buildNo != 0 ? box.addButton(tr("Neprovádět"), QMessageBox::RejectRole) : nullptr;
    QAbstractButton *clicked = runButtonBox(&box);
    if (clicked == now)
        showStudentUpdateInfo();
    else if (never && clicked == never)
        settingsStore()->setValue(QStringLiteral("msgActualVQBuildNo"), buildNo);
}

void MainWindow::showStudentUpdateInfo()
{
    information(dialogParent(), tr("Aktualizace VQ"),
                tr("Automatická aktualizace Folvex<br/>není pro verzi student dostupná.<br/>Stáhněte prosím aktuální "
                   "balíček ručně z adresy<br/><br/><a href='%1'>%2</a>")
                    .arg(downloadPageUrl(true), downloadPageUrl(false)));
}

QString MainWindow::downloadPageUrl(bool withQuery)
{
    QString base = settingsStore()
                       ->value(QStringLiteral("downloadPageHost"), QStringLiteral("https://www.folvex.cz"))
                       .toString()
                       .trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QString url = base + QStringLiteral("/download");
    if (withQuery)
        url += QStringLiteral("?cert=1&user=") + QLatin1String(editionText) + QStringLiteral("&update=1");
    return url;
}

QString MainWindow::updateFolder()
{
    return QDir::cleanPath(appFolder + QStringLiteral("/update"));
}

bool MainWindow::startProgramUpdateDownload(const QUrl &url, QString *error)
{
    slot_abortUpdVQ();
    QString reason;
    const QString name = QFileInfo(url.path()).fileName();
    const QString folder = updateFolder();
    const QString path = name.isEmpty() ? QString() : resolveInside(folder, name);
    if (path.isEmpty() || !url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        reason = tr("Neplatná adresa aktualizace \"%1\".").arg(url.toString());
    } else if (!QDir().mkpath(folder)) {
        reason = tr("Složku %1 se nepodařilo vytvořit.").arg(QDir::toNativeSeparators(folder));
    } else {
        auto *file = new QFile(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            reason = tr("Soubor %1 se nepodařilo otevřít pro zápis.").arg(QDir::toNativeSeparators(path));
            delete file;
        } else if (!(programUpdateRequest = NetObj::get(reason, QNetworkRequest(url)))) {
            file->close();
            removeFile(path);
            delete file;
        } else {
            programUpdateFile = file;
            updateInstallerPath = path;
            updateInstallerVerified = false;
            connect(programUpdateRequest, &NetObj::notif, this, &MainWindow::slot_netObjUpdVQ);
            if (quickPanel)
                quickPanel->syncVisibility();
            return true;
        }
    }
    if (error)
        *error = reason;
    return false;
}

QString MainWindow::verifyUpdateInstaller() const
{
    const QString expected = prefs.readString(QLatin1String(installerSumKey)).trimmed().toLower();
    static const QRegularExpression sha256Hex(QStringLiteral("^[0-9a-f]{64}$"));
    const QString failed = tr("Automatické stahování aktualizace programu se nepodařilo, staženou instalaci "
                              "nelze ověřit");
    if (!sha256Hex.match(expected).hasMatch())
        return failed + tr(" (chybí její kontrolní součet).");
    if (QString::fromLatin1(installerFileSum(programUpdateFile->fileName())) != expected)
        return failed + tr(" (kontrolní součet nesouhlasí).");
    return QString();
}

void MainWindow::slot_netObjUpdVQ(int bytesCount)
{
    if (!programUpdateRequest)
        return;
    const QString prefix = tr("Automatické stahování aktualizace programu se nepodařilo, skončilo");
    QString text;
    if (bytesCount > 0) {
        if (!writeAll(*programUpdateFile, programUpdateRequest->data(), bytesCount)) {
            text = tr("Automatické stahování aktualizace programu se nepodařilo, došlo k chybě při zapisování "
                      "stahovaných dat do souboru %1.")
                       .arg(QDir::toNativeSeparators(programUpdateFile->fileName()));
        } else if (!programUpdateRequest->start()) {
            text = programUpdateRequest->errorString(prefix);
        } else {
            if (!programUpdateProgress) {
                const qint64 total = programUpdateRequest->contentLength();
                if (total < 1)
                    return;
                programUpdateProgress = new ProgressDialogDownload(programUpdateFile->size(), total, this);
                programUpdateProgress->setWindowTitle(tr("Stahování aktualizace VQ"));
                connect(programUpdateProgress, &QProgressDialog::canceled, this, &MainWindow::slot_abortUpdVQ);
                programUpdateProgress->show();
            }
            programUpdateProgress->setReceived(programUpdateFile->size());
            return;
        }
    } else if (bytesCount < 0) {
        if (programUpdateRequest->state() == 2)
            text = tr("Automatické stahování aktualizace programu se nepodařilo, skončilo HTTP-statusem %1.")
                       .arg(programUpdateRequest->httpStatus());
        else
            text = programUpdateRequest->errorString(prefix);
    } else {
        programUpdateFile->flush();
        text = verifyUpdateInstaller();
    }

    delete programUpdateProgress;
    programUpdateProgress = nullptr;
    programUpdateFile->close();
    // Only a download whose sum matched may be started when the program ends.
    updateInstallerVerified = text.isEmpty();
    if (!text.isEmpty()) {
        // Never kept, so never run at exit.
        removeFile(programUpdateFile->fileName());
        updateInstallerPath.clear();
    }
    delete programUpdateFile;
    programUpdateFile = nullptr;
    programUpdateRequest->deleteLater();
    programUpdateRequest = nullptr;
    if (quickPanel)
        quickPanel->syncVisibility();

    if (!text.isEmpty()) {
        offerManualUpdateDownload(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, tr("Aktualizace programu stažena"),
                    tr("Aktualizace Folvex byla úspěšně stažena a po ukončení programu bude nainstalována."),
                    QMessageBox::NoButton, dialogParent());
    QPushButton *quitNow = box.addButton(tr("Ukončit program a spustit aktualizaci"), QMessageBox::AcceptRole);
    box.addButton(tr("Instalovat později"), QMessageBox::RejectRole);
    if (runButtonBox(&box) == quitNow)
        QMetaObject::invokeMethod(this, "slot_exit", Qt::QueuedConnection, Q_ARG(int, 0));
}

void MainWindow::offerManualUpdateDownload(QString text)
{
    text += QStringLiteral("<br>") + tr("Stažení aktualizace prosím proveďte přes následující odkaz.")
        + tr("<hr/>\n<small>Před instalací aktualizace nezapomeňte program Folvex zavřít.</small>");
    QMessageBox box(QMessageBox::Warning, tr("Stahování aktualizace VQ"), text, QMessageBox::NoButton,
                    dialogParent());
    QPushButton *now = box.addButton(tr("Stáhnout aktualizaci nyní"), QMessageBox::AcceptRole);
    box.addButton(tr("Později"), QMessageBox::RejectRole);
    if (runButtonBox(&box) != now)
        return;
    const QUrl url(downloadPageUrl(true));
    // The window's link opener when it has one, else the desktop's handler.
    if (!QMetaObject::invokeMethod(this, "slot_openLink", Qt::QueuedConnection, Q_ARG(QUrl, url)))
        openWebAddress(url);
}

void MainWindow::slot_abortUpdVQ()
{
    if (!programUpdateRequest)
        return;
    delete programUpdateRequest;
    programUpdateRequest = nullptr;
    if (quickPanel)
        quickPanel->syncVisibility();
    updateInstallerPath.clear();
    if (programUpdateFile) {
        programUpdateFile->close();
        removeFile(programUpdateFile->fileName());
        delete programUpdateFile;
        programUpdateFile = nullptr;
    }
    delete programUpdateProgress;
    programUpdateProgress = nullptr;
}

int MainWindow::execAboutDialog(bool updatePage)
{
    AboutDialog dialog(dialogParent(), updatePage);
    return runDialog(&dialog);
}

void MainWindow::on_actionAboutVQ_triggered()
{
    if (!requiredBuild().isEmpty())
        information(dialogParent(), tr("Je nová verze"),
                    tr("Je k dispozici nová verze Folvex,\ndoporučujeme aktualizovat."));
    execAboutDialog(!requiredBuild().isEmpty());
}

void MainWindow::on_actionAbout_triggered()
{
    execAboutDialog(false);
}

void MainWindow::slot_aboutActualisation()
{
    execAboutDialog(true);
}

void MainWindow::on_actionDownload_triggered()
{
    if (programUpdateProgress)
        programUpdateProgress->show();
    if (titleUpdateProgress)
        titleUpdateProgress->show();
}

void MainWindow::slot_abortUpdTitle()
{
    if (!titleUpdateDownload)
        return;
    delete titleUpdateProgress.data();
    titleUpdateProgress = nullptr;
    delete titleUpdateDownload.data();
    titleUpdateDownload = nullptr;
    if (quickPanel)
        quickPanel->syncVisibility();
}

void MainWindow::startTitleUpdateDownload(const QString &source)
{
    slot_abortUpdTitle();
    // An update whose upgrade failed earlier in this run is tried again.
    if (TitleUpdateDownload *kept = TitleUpdateDownload::takeKept(source)) {
        applyDownloadedTitleUpdate(kept);
        return;
    }
    information(dialogParent(), tr("Nová verze titulu"),
                tr("Stahování bude v panelu indikováno zelenou šipkou.<br/>\nPo jeho dokočení bude aktualizace "
                   "titulu spuštěna.<br/>\n"));
    titleUpdateDownload = new TitleUpdateDownload(source);
    if (titleUpdateDownload->state() == TitleUpdateDownload::Failed) {
        NetErrorInfo error;
        error.message = titleUpdateDownload->errorText();
        delete titleUpdateDownload.data();
        titleUpdateDownload = nullptr;
        showNetErrorMessage(error, dialogParent(), tr("Chyba"));
        return;
    }
    connect(titleUpdateDownload.data(), &TitleUpdateDownload::chng, this,
            &MainWindow::slot_titleUpdateDownload_chng);
    titleUpdateProgress = new TitleUpdateDownloadPD(titleUpdateDownload, this);
    titleUpdateProgress->show();
    if (quickPanel)
        quickPanel->syncVisibility();
}

void MainWindow::slot_titleUpdateDownload_chng()
{
    if (!titleUpdateDownload)
        return;
    const int state = titleUpdateDownload->state();
    if (state & (TitleUpdateDownload::Database | TitleUpdateDownload::Manifest))
        return;
    // Later: its own cancel button may be what ended the download.
    if (titleUpdateProgress)
        titleUpdateProgress->deleteLater();
    titleUpdateProgress = nullptr;
    TitleUpdateDownload *download = titleUpdateDownload;
    // With the page a proxy sent instead of the information, when it did.
    const NetErrorInfo error = download->errorInfo();
    titleUpdateDownload = nullptr;
    if (quickPanel)
        quickPanel->syncVisibility();
    if (state == TitleUpdateDownload::Finished && download->file()) {
        applyDownloadedTitleUpdate(download);
        return;
    }
    // Deleted later: this runs inside the download's own signal.
    download->deleteLater();
    if (state == TitleUpdateDownload::Failed)
        showNetErrorMessage(error, dialogParent(), tr("Chyba aktualizace"));
}

void MainWindow::applyDownloadedTitleUpdate(TitleUpdateDownload *download)
{
    disconnect(download, nullptr, this, nullptr);
    information(dialogParent(), tr("Aktualizace stažena"),
                tr("\nAktualizace titulu byla stažena\na nyní bude spuštěna.\nJejí aplikace může trvat delší "
                   "dobu...\n"));
    TitleFileList info = download->info();
    // The reported version, yyyyMMdd, dates an update that carries no date.
    if (applyTitleUpdate(download->file(), titleCode, info) == TitleUpdateResult::Failed)
        TitleUpdateDownload::keepForRetry(download);
    else
        download->deleteLater();   // it may be inside its own signal
}

void MainWindow::on_actionVQData_triggered()
{
    information(dialogParent(), tr("Datové úložiště"),
                tr("Změna datového úložiště pro Obri+ tituly\nje aktuálně podporována jen na platformě Windows."));
}

} // namespace vq
