// The teacher library's title updates: the new-version check of the
// installed titles and their workbooks, the update queue, one update download
// and one upgrade at a time, "Aktualizovat vše..." with its summary, and the
// window's answer when it is to close while titles are being updated.
#include "titles/ShowDocIndex.h"
#include "ui_ShowDocIndex.h"

#include "dialogs/MessageBoxWithSB.h"
#include "interchange/TitleUpgrade.h"
#include "mainwindow/MainWindow.h"
#include "net/ChkTitleUpdateThread.h"
#include "titledb/TitleSchema.h"
#include "titledb/VarnelFile.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/DownloadTitleUpdate.h"
#include "titles/ShowDocIndexData.h"
#include "titles/ShowDocIndexModel.h"
#include "titles/ShowDocIndexTV.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "titles/TitleUpdateDownload.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMutexLocker>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSqlDatabase>
#include <QTimer>

namespace vq {

namespace {

enum UpdatesState {
    updNotWritable = 0x80,
    updNothing = 0x100,
    updAvailable = 0x200,
    updQueued = 0x400,
    updDownloadFailed = 0x800,
    updDownloaded = 0x1000,
    updDamaged = 0x2000,
    updFailed = 0x8000,
    updDone = 0x10000,
    updUninstalled = 0x100000
};

// The engine's answer for a title whose database failed the damage test.
const int updDamagedSteps = -9;

QString updatesColoured(const char *colour, const QString &text)
{
    return QStringLiteral("<font color=\"") + QLatin1String(colour) + QStringLiteral("\">") + text
           + QStringLiteral("</font>");
}

// "yyyy-MM-dd..." as "yyyyMMdd"; empty when the text has not that form.
QString updatesLocalStamp(const QString &updatedOn)
{
    if (updatedOn.size() < 10 || updatedOn.at(4) != QLatin1Char('-') || updatedOn.at(7) != QLatin1Char('-'))
        return QString();
    return updatedOn.mid(0, 4) + updatedOn.mid(5, 2) + updatedOn.mid(8, 2);
}

void updatesCountStates(QSet<const CommonDocIndexData *> &notWritable, bool &anyOther,
                        const QList<CommonDocIndexData *> &list)
{
    for (const CommonDocIndexData *record : list) {
        if (record->updateState == updNotWritable)
            notWritable.insert(record);
        if (record->updateState & 0x1FE00)
            anyOther = true;
        updatesCountStates(notWritable, anyOther, record->workbooks);
    }
}

// The update states after which a workbook stays attached to an upgraded
// title (a queued one only while its update downloads).
bool updatesWorkbookStays(const CommonDocIndexData *workbook)
{
    switch (workbook->updateState) {
    case 0:
    case updDownloadFailed:
    case updDownloaded:
    case updDamaged:
    case updFailed:
    case updDone:
        return true;
    case updQueued:
        return workbook->updateDownload != nullptr;
    default:
        return false;
    }
}

} // namespace

void ShowDocIndex::refreshUpdateCell(CommonDocIndexData *record)
{
    if (model && record)
        CommonDocIndexModel::cellsChanged(model, record->rows, 4);
}

// --- the check

void ShowDocIndex::checkUpdates(bool quiet)
{
    const QList<CommonDocIndexData *> &installed = *threadData->groups.at(0);
    int flags = 0;
    bool anyDecided = false;
    bool anyQueued = false;
    bool anyAvailable = false;
    decideUpdateStates(flags, anyDecided, anyQueued, anyAvailable, nullptr, installed);
    if (anyQueued)
        relist();
    else if (anyAvailable && !quiet && rowsReady)
        rebuildRows();
    if (flags == 2) {
        QHash<QString, QString> question;
        bool allAsked = true;
        buildCheckRequests(question, installed, allAsked, threadData->updateChecks);
        if (!allAsked) {
            auto *check = new ChkTitleUpdateThread(threadData->serverLogin, threadData->serverPassword, question,
                                                   QString());
            threadData->updateChecks.append(check);
            connect(check, &QThread::finished, this, &ShowDocIndex::slot_thread2_finished);
            check->start(QThread::InheritPriority);
        }
    }
    if (flags == 0 && anyDecided && !checkDone) {
        checkDone = true;
        QMetaObject::invokeMethod(this, "slot_setUpdateDone", Qt::QueuedConnection);
    }
    nextUpdateStep();
}

void ShowDocIndex::decideUpdateStates(int &flags, bool &anyDecided, bool &anyQueued, bool &anyAvailable,
                                      CommonDocIndexData *parent, const QList<CommonDocIndexData *> &list)
{
    for (CommonDocIndexData *p : list) {
        if (p->updateState <= 127) {
            QString status;
            if (p->infoState < 0) {
                p->updateState = updNothing;
                anyDecided = true;
            } else if (p->infoState > 0) {
                flags |= 1;
            } else {
                if (p->updateState == 0)
                    p->updateState = 1;
                if (p->updateState == 1) {
                    flags |= 2;
                } else {
                    anyDecided = true;
                    const QString local = updatesLocalStamp(p->updatedOn);
                    if (p->updateState == 0x10 || p->updateState == 0x20) {
                        status = updatesColoured(
                            "red", p->updateState == 0x10
                                       ? tr("Ze serveru se nepodařilo získat informaci o nové verzi titulu.")
                                       : tr("Informace o nové verzi titulu přijatá ze serveru má neznámý formát."));
                        p->updateState = updNothing;
                    } else if (p->serverVersion.isEmpty() || (!local.isEmpty() && !(local < p->serverVersion))) {
                        status = tr("Aktuální");
                        p->updateState = updNothing;
                    } else if (!mainWindow->programIsCurrent()) {
                        status = updatesColoured(
                            "blue", MainWindow::newestBuild().isEmpty()
                                        ? tr("Titul nelze aktualizovat, protože se nepodařilo zjistit číslo "
                                             "aktuálního buildu.")
                                        : tr("Titul nelze aktualizovat, protože tato verze aplikace VQ je stará."));
                        p->updateState = updNothing;
                    } else if (!static_cast<ShowDocIndexData *>(p)->writable) {
                        status = updatesColoured(
                            "blue", tr("Aktualizaci nemáte právo nainstalovat, obraťte se na správce IT."));
                        p->updateState = updNotWritable;
                    } else if (updateQueue.contains(parent ? parent : p)) {
                        p->showUpdateDownloadStart();
                        if (parent)
                            anyQueued = true;
                        else
                            refreshUpdateCell(p);
                    } else {
                        p->updateState = updAvailable;
                        anyAvailable = true;
                        ui->butActAll->show();
                    }
                }
            }
            if (!parent && !status.isEmpty()) {
                p->setStatusText(status);
                refreshUpdateCell(p);
            }
        }
        decideUpdateStates(flags, anyDecided, anyQueued, anyAvailable, p, p->workbooks);
    }
}

void ShowDocIndex::slot_thread2_finished()
{
    if (isClosing())
        return;
    auto *check = qobject_cast<ChkTitleUpdateThread *>(sender());
    const int at = threadData->updateChecks.lastIndexOf(check);
    if (!check || at < 0)
        return;
    threadData->updateChecks.removeAt(at);
    check->wait();
    const QHash<QString, QString> answer = check->updates;
    delete check;
    applyCheckResults(answer, *threadData->groups.at(0));
    if (rowsReady)
        checkUpdates(false);
}

void ShowDocIndex::slot_setUpdateDone()
{
    if (isClosing())
        return;
    QSet<const CommonDocIndexData *> notWritable;
    bool anyOther = false;
    updatesCountStates(notWritable, anyOther, *threadData->groups.at(0));
    const int n = notWritable.size();
    if (n == 0)
        return;
    if (n == 1)
        prompts::information(prompts::dialogParent(), tr("Dokument nelze modifikovat"),
                                anyOther ? tr("Z dostupných aktualizací titulů jednu nemáte právo nainstalovat.\n"
                                              "Obraťte se na správce IT.")
                                         : tr("Je dostupná aktualizace titulu, nemáte však právo ji nainstalovat.\n"
                                              "Obraťte se na správce IT."),
                                QMessageBox::Ok, QMessageBox::NoButton);
    else
        prompts::information(prompts::dialogParent(), tr("Dokumenty nelze modifikovat"),
                                anyOther ? tr("Z dostupných aktualizací titulů jich %1 nemáte právo nainstalovat.\n"
                                              "Obraťte se na správce IT.")
                                               .arg(n)
                                         : tr("Jsou dostupné aktualizace titulů, nemáte však právo je nainstalovat.\n"
                                              "Obraťte se na správce IT."),
                                QMessageBox::Ok, QMessageBox::NoButton);
}

// --- the queue

bool ShowDocIndex::queueTitleUpdate(int index)
{
    ShowDocIndexData *title = groupRecord(0, index);
    if (!title || title->updateState == updUninstalled || updateQueue.contains(title))
        return false;
    if (view && model) {
        for (const int row : qAsConst(title->rows))
            view->setIndexWidget(model->index(2 * row, 4), nullptr);
    }
    updateQueue.append(title);
    bool anyQueued = false;
    bool workbookQueued = false;
    if (title->updateState == updAvailable) {
        title->showUpdateDownloadStart();
        refreshUpdateCell(title);
        anyQueued = true;
    }
    for (CommonDocIndexData *workbook : qAsConst(title->workbooks)) {
        if (workbook->updateState != updAvailable)
            continue;
        workbook->showUpdateDownloadStart();
        anyQueued = true;
        workbookQueued = true;
    }
    if (!anyQueued)
        return false;
    nextUpdateStep();
    return workbookQueued;
}

void ShowDocIndex::slot_rowButAct_clicked()
{
    if (isClosing() || !sender())
        return;
    if (queueTitleUpdate(sender()->property("i").toInt()))
        relist();
}

void ShowDocIndex::on_butActAll_clicked()
{
    if (isClosing())
        return;
    if (prompts::information(prompts::dialogParent(), tr("Aktualizace všech titulů"),
                                tr("Aktualizace titulů je dlouho trvající proces, který bude proveden automaticky.\n"
                                   "V jeho průběhu není třeba vaše asistence.\n"
                                   "Spustit aktualizaci titulů?"),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    updateAll = true;
    ui->butActAll->setEnabled(false);
    bool anyWorkbook = false;
    const int n = threadData->groups.at(0)->size();
    for (int i = 0; i < n && !isClosing(); ++i)
        anyWorkbook = queueTitleUpdate(i) || anyWorkbook;
    if (anyWorkbook)
        relist();
}

void ShowDocIndex::nextUpdateStep()
{
    if (isClosing())
        return;
    if (updateHold != 0) {
        updateHold = 2;
        return;
    }
    while (!updateQueue.isEmpty()) {
        CommonDocIndexData *s = updateQueue.first();
        if (s->isSettled()) {
            updateQueue.removeFirst();
            continue;
        }
        CommonDocIndexData *r = nullptr;
        if (!upgradingTitle) {
            CommonDocIndexData *u = s->findByState(updDownloaded, nullptr);
            // Nor does a title start its upgrade while one of its file name
            // downloads.
            if (u && updateDownloadTitle
                && updateDownloadTitle->fileName.compare(u->fileName, Qt::CaseInsensitive) == 0)
                return;
            if (u) {
                upgradingTitle = u;
                upgradeParentCode = u == s ? QString() : s->folder.toLower();
                if (!u->progressBar) {
                    u->progressBar = new QProgressBar;
                    u->progressBar->setAlignment(Qt::AlignCenter);
                }
                u->progressBar->setValue(0);
                CommonDocIndexData::setInstallFormat(u->progressBar);
                upgradeEngine = nullptr;
                upgradeOpenAsked = false;
                QTimer::singleShot(50, this, &ShowDocIndex::slot_upgrading);
            } else {
                if (updateDownloadTitle)
                    return;
                r = s->findByState(updQueued, nullptr);
                if (!r)
                    return;
            }
        }
        if (!r) {
            if (updateDownloadTitle)
                return;
            int position = 0;
            for (;;) {
                r = s->findByState(updQueued, upgradingTitle);
                if (r)
                    break;
                if (s->isPending())
                    return;
                ++position;
                while (position < updateQueue.size() && updateQueue.at(position)->isSettled())
                    updateQueue.removeAt(position);
                if (position >= updateQueue.size())
                    return;
                s = updateQueue.at(position);
            }
            // Two titles of the same file name never download and upgrade
            // at the same time.
            if (upgradingTitle && r->fileName.compare(upgradingTitle->fileName, Qt::CaseInsensitive) == 0)
                return;
        }
        if (startUpdateDownload(static_cast<ShowDocIndexData *>(r)))
            return;
    }
    // Only a title this window opened for an upgrade gives way to the one
    // open before; a title the user is opening from the window stays.
    const bool rememberedOpen = openTitle && openTitle->fileName() == rememberedFile
                                && titlecontext::docFolder() == rememberedFolder
                                && titlecontext::homeMode == rememberedHomeMode;
    if (titleSwitchedForUpgrade && !opening && !rememberedOpen) {
        titleSwitchedForUpgrade = false;
        refreshAfterUpgrade = false;
        MainWindow::switchTitle(mainWindow, rememberedFile, rememberedFolder, rememberedHomeMode, rememberedPageId, 2,
                                QByteArray(), false, true);
    }
    if (checkDone && updateAll && !summaryShown) {
        summaryShown = true;
        MessageBoxWithSB::information(prompts::dialogParent(), tr("Hotovo"), updateSummaryText(), QMessageBox::Ok,
                                      QMessageBox::NoButton);
    }
}

QString ShowDocIndex::updateSummaryText() const
{
    QStringList lists[5];
    collectPathsByState(lists[0], lists[1], lists[2], lists[3], lists[4], *threadData->groups.at(0));
    const QString headings[5] = {tr("Aktualizaci nemáte právo nainstalovat, obraťte se na správce IT:"),
                                 tr("Nepodařilo se získat soubor s aktualizací:"),
                                 tr("Stávající neaktuální titul je poškozený:"),
                                 tr("V průběhu aktualizace došlo k chybě:"), tr("Aktualizace provedena:")};
    QStringList sections;
    for (int i = 0; i < 5; ++i) {
        if (lists[i].isEmpty())
            continue;
        QString section = headings[i];
        for (const QString &path : qAsConst(lists[i]))
            section += QLatin1Char('\n') + path;
        sections << section;
    }
    return sections.join(QStringLiteral("\n\n"));
}

// --- the update download

void ShowDocIndex::slot_titleUpdateDownload_chng()
{
    CommonDocIndexData *record = updateDownloadTitle;
    if (!record)
        return;
    TitleUpdateDownload *download = record->updateDownload;
    if (!download || (sender() && sender() != download))
        return;
    const int state = download->state();
    if (state & (TitleUpdateDownload::Database | TitleUpdateDownload::Manifest)) {
        if (record->progressBar)
            download->updateProgressBar(record->progressBar);
        refreshUpdateCell(record);
        return;
    }
    if (state == TitleUpdateDownload::Finished) {
        record->updateState = updDownloaded;
        if (record->progressBar) {
            record->progressBar->setValue(0);
            CommonDocIndexData::setInstallFormat(record->progressBar);
        }
    } else {
        record->updateState = updDownloadFailed;
        const QString text = (state & TitleUpdateDownload::Failed) ? download->errorText() : tr("Zrušen");
        record->updateDownload = nullptr;
        // The download is in its own signal: it goes, with its temporary
        // file, once that has returned.
        disconnect(download, nullptr, this, nullptr);
        download->deleteLater();
        record->setStatusText(updatesColoured("red", text));
    }
    refreshUpdateCell(record);
    updateDownloadTitle = nullptr;
    nextUpdateStep();
}

// --- the upgrade

void ShowDocIndex::slot_upgrading()
{
    CommonDocIndexData *u = upgradingTitle;
    if (!u)
        return;
    int steps = -1;
    if (upgradeEngine) {
        steps = upgradeEngine->step();
    } else {
        const bool isOpen = openTitle && openTitle->hasConnection()
                            && QFileInfo(openTitle->fileName()).absoluteFilePath()
                                   == QFileInfo(u->filePath()).absoluteFilePath();
        if (!isOpen && !upgradeOpenAsked) {
            // The upgrade works on the open title.
            upgradeOpenAsked = true;
            titleSwitchedForUpgrade = true;
            refreshAfterUpgrade = false;
            if (homeMode) {
                const QString shared =
                    QFileInfo(titlecontext::documentsDir() + QLatin1Char('/') + u->relativePath()).absolutePath();
                MainWindow::switchTitle(mainWindow, u->filePath(), shared,
                                        MainWindow::checkTitleFile(shared + QLatin1Char('/') + u->fileName,
                                                                   u->updatedOn),
                                        0, 0, QByteArray(), false, false);
            } else {
                MainWindow::switchTitle(mainWindow, u->filePath(), u->dir.absolutePath(), 0, 0, 0, QByteArray(), false,
                                        false);
            }
            QTimer::singleShot(50, this, &ShowDocIndex::slot_upgrading);
            return;
        }
        TitleUpdateDownload *download = u->updateDownload;
        u->updateDownload = nullptr;
        if (!isOpen) {
            // The title did not open (the main window said why): nothing of
            // it was changed.
            delete download;
            finishUpgrade(updFailed, updatesColoured("red", tr("V průběhu aktualizace došlo k chybě.")));
            return;
        }
        QSqlDatabase connection = VarnelFile::connectionFor(nullptr);
        QFile *updateFile = download ? download->file() : nullptr;
        if (titleDatabaseDamaged(connection)) {
            steps = updDamagedSteps;
        } else if (updateFile) {
            TitleCatalogTitleDownload::stopFilesOfFolder(u->folder.toLower());
            // The checked temporary file stays the download's, which is kept
            // until the upgraded title is saved.
            upgradeEngine = new TitleUpgrade(&steps, updateFile, u->serverVersion, download->info());
            upgradeDownload = download;
            download = nullptr;
            if (steps > 0 && u->progressBar)
                u->progressBar->setMaximum(steps + 1);
        }
        delete download;
    }
    if (steps > 0) {
        if (u->progressBar)
            u->progressBar->setValue(u->progressBar->maximum() - steps);
        refreshUpdateCell(u);
        QTimer::singleShot(0, this, &ShowDocIndex::slot_upgrading);
        return;
    }
    if (steps < 0) {
        if (openTitle)
            openTitle->discardChanges();
        const bool planned = upgradeEngine && upgradeEngine->planned;
        delete upgradeEngine;
        upgradeEngine = nullptr;
        // An update the engine refused is not tried again.
        if (planned)
            keepUpgradeDownload(u);
        delete upgradeDownload;
        upgradeDownload = nullptr;
        if (steps == updDamagedSteps)
            finishUpgrade(updDamaged, updatesColoured("red", tr("Stávající neaktuální titul je poškozený.")));
        else
            finishUpgrade(updFailed, updatesColoured("red", tr("V průběhu aktualizace došlo k chybě.")));
        return;
    }
    completeUpgrade();
}

void ShowDocIndex::completeUpgrade()
{
    CommonDocIndexData *u = upgradingTitle;
    // A title that is not on disk as upgraded is no upgraded title: its
    // changes go and nothing is fetched for it.
    openTitle->reportSaveFailures = false;
    const bool saved = openTitle->commitChanges();
    openTitle->reportSaveFailures = true;
    if (!saved) {
        const QString reason = openTitle->saveFailureReason();
        openTitle->discardChanges();
        delete upgradeEngine;
        upgradeEngine = nullptr;
        keepUpgradeDownload(u);
        prompts::critical(prompts::dialogParent(), tr("Chyba"),
                             reason.isEmpty() ? tr("Aktualizovaný titul se nepodařilo uložit.")
                                              : tr("Aktualizovaný titul se nepodařilo uložit, protože %1.").arg(reason),
                             QMessageBox::Ok, QMessageBox::NoButton);
        finishUpgrade(updFailed, updatesColoured("red", tr("V průběhu aktualizace došlo k chybě.")));
        return;
    }
    refreshAfterUpgrade = true;
    TitleFileList list = upgradeEngine->fileList;
    delete upgradeEngine;
    upgradeEngine = nullptr;
    // Upgraded and saved: the update goes.
    delete upgradeDownload;
    upgradeDownload = nullptr;

    if (mediaChoiceForAll < 0) {
        if (list.filesSize(2) != list.filesSize(0)) {
            DownloadTitleUpdate dialog(list.filesSize(1) - list.filesSize(2), list.filesSize(0) - list.filesSize(2),
                                       prompts::dialogParent());
            int choice = 1;
            if (prompts::runDialog(&dialog) == QDialog::Accepted) {
                choice = dialog.choice();
                if (dialog.forAll())
                    mediaChoiceForAll = qint8(choice);
            }
            list.removeKindsBelow(choice);
        }
    } else {
        list.removeKindsBelow(mediaChoiceForAll);
    }

    bool downloadMade = false;
    handOverUpgradeFiles(u, list, downloadMade);

    bool relisted = false;
    if (threadData->groups.at(0)->contains(u)) {
        u->assocFiles = openTitle->document().assocVqFile;
        {
            QMutexLocker lock(&threadData->groupsMutex);
            for (int i = u->workbooks.size() - 1; i >= 0; --i) {
                if (!updatesWorkbookStays(u->workbooks.at(i)))
                    u->workbooks.removeAt(i);
            }
        }
        bool recordsChanged = false;
        bool rowsChanged = false;
        attachWorkbooks(static_cast<ShowDocIndexData *>(u), recordsChanged, rowsChanged);
        if (recordsChanged) {
            relist();
            relisted = true;
        } else {
            scheduleStep();
        }
    }
    if (downloadMade && !relisted && rowsReady)
        rebuildRows();
    finishUpgrade(updDone, tr("Aktualizace provedena."));
}

void ShowDocIndex::handOverUpgradeFiles(CommonDocIndexData *record, TitleFileList list, bool &downloadMade)
{
    const QString code = record->folder.toLower();
    TitleCatalogTitleDownload::stopFilesOfFolder(code);
    TitleCatalogTitleDownload *taker = nullptr;
    if (!upgradeParentCode.isEmpty()) {
        TitleCatalogTitleDownload *download = TitleCatalogTitleDownload::find(upgradeParentCode);
        if (download && download->addWorkbook(list)) {
            taker = download;
        } else {
            TitleFileList parent;
            parent.location = list.location;
            parent.size = 0;
            parent.workbooks.append(list);
            new TitleCatalogTitleDownload(upgradeParentCode, nullptr, parent, false, false, false, false);
            downloadMade = true;
        }
    } else {
        TitleCatalogTitleDownload *download = TitleCatalogTitleDownload::find(code);
        if (download && download->replaceTitleManifest(list)) {
            taker = download;
        } else {
            new TitleCatalogTitleDownload(code, nullptr, list, false, false, false, false);
            downloadMade = true;
        }
    }
    if (taker && (taker->downloadState() & TitleCatalogTitleDownload::Paused))
        taker->togglePause();
}

void ShowDocIndex::keepUpgradeDownload(CommonDocIndexData *record)
{
    TitleUpdateDownload *download = upgradeDownload;
    upgradeDownload = nullptr;
    if (download && record && download->path() == record->relativePath())
        TitleUpdateDownload::keepForRetry(download);
    else
        delete download;
}

void ShowDocIndex::finishUpgrade(int state, const QString &text)
{
    CommonDocIndexData *u = upgradingTitle;
    if (u) {
        u->updateState = state;
        u->setStatusText(text);
        refreshUpdateCell(u);
    }
    if (isClosing()) {
        // Closing during the upgrade asked to end the program after it.
        upgradingTitle = nullptr;
        quitProgram();
        return;
    }
    upgradingTitle = nullptr;
    nextUpdateStep();
}

// --- closing

bool ShowDocIndex::commonCloseTest(QWidget *parent)
{
    holdUpdateSteps();
    const bool allowed = closeGuard(parent);
    if (!allowed)
        releaseUpdateHold();
    return allowed;
}

bool ShowDocIndex::closeGuardWithUpdates(QWidget *parent)
{
    const bool updatingAll = updateAll && (!updateQueue.isEmpty() || !checkDone);
    if (isClosing() && !(updatingAll && upgradingTitle))
        return true;
    if (!updateAll) {
        const TitleUpdateDownload *download = updateDownloadTitle ? updateDownloadTitle->updateDownload : nullptr;
        const int idle = TitleUpdateDownload::Paused | TitleUpdateDownload::Failed | TitleUpdateDownload::Cancelled;
        if (!updateQueue.isEmpty() && (upgradingTitle || (download && !(download->state() & idle)))) {
            prompts::information(parent, tr("Probíhá aktualizace"),
                                    updateQueue.size() == 1 ? tr("Probíhá aktualizace titulu, čekejte prosím...")
                                                            : tr("Probíhá aktualizace titulů, čekejte prosím..."),
                                    QMessageBox::Ok, QMessageBox::NoButton);
            return false;
        }
        return commonCloseTest(parent);
    }
    if (!updatingAll)
        return commonCloseTest(parent);
    if (!isClosing()) {
        TitleCatalogTitleDownload::pauseAllForQuit();
        const int activity = TitleCatalogTitleDownload::activityFlags();
        holdUpdateSteps();
        const bool singular = updateQueue.size() == 1 && checkDone;
        QString title;
        QString text;
        if (activity & 0x200) {
            title = tr("Probíhá aktualizace a stahování");
            if (activity & 0x100)
                text = singular ? tr("Probíhá aktualizace titulu. Při jejím ukončení bude ukončen také program Folvex a "
                                     "bude zrušeno stahování titulů.")
                                : tr("Probíhá aktualizace titulů. Při jejím ukončení bude ukončen také program Folvex a "
                                     "bude zrušeno stahování titulů.");
            else
                text = singular ? tr("Probíhá aktualizace titulu. Při jejím ukončení bude ukončen také program Folvex a "
                                     "bude zrušeno stahování titulu.")
                                : tr("Probíhá aktualizace titulů. Při jejím ukončení bude ukončen také program Folvex a "
                                     "bude zrušeno stahování titulu.");
        } else {
            title = tr("Probíhá aktualizace");
            text = singular ? tr("Probíhá aktualizace titulu. Při jejím ukončení bude ukončen také program Folvex.")
                            : tr("Probíhá aktualizace titulů. Při jejím ukončení bude ukončen také program Folvex.");
        }
        if (activity & 0x2000)
            text += QStringLiteral("\n\n")
                    + ((activity & 0x1000) ? tr("Stahování souborů titulů bude ukončeno. Chybějící soubory budou "
                                                "dotahovány během práce s tituly.")
                                           : tr("Stahování souborů titulu bude ukončeno. Chybějící soubory budou "
                                                "dotahovány během práce s titulem."));
        if (prompts::question(parent, title, text, QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::NoButton)
            != QMessageBox::Yes) {
            releaseUpdateHold();
            TitleCatalogTitleDownload::resumeAfterQuit();
            return false;
        }
        threadData->closing = true;
        if (CommonDocIndexData *record = updateDownloadTitle) {
            delete record->updateDownload;
            record->updateDownload = nullptr;
            record->updateState = updDownloadFailed;
            record->setStatusText(updatesColoured("red", tr("Stahování aktualizace stornováno")));
            refreshUpdateCell(record);
            updateDownloadTitle = nullptr;
        }
        if (!upgradingTitle) {
            quitProgram();
            return false;
        }
    }
    prompts::information(parent, tr("Probíhá aktualizace"),
                            tr("Program Folvex se ukončí hned jak doběhne rozpracovaná aktualizace titulu. "
                               "Počkejte prosím..."),
                            QMessageBox::Ok, QMessageBox::NoButton);
    return false;
}

} // namespace vq
