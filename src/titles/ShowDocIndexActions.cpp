// The teacher library's actions on a row: opening an installed title in the
// main window, installing a catalogue entry, fetching an installed title's
// missing files, and the download named when the window was made.
#include "titles/ShowDocIndex.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/DownloadTitle2.h"
#include "titles/ShowDocIndexData.h"
#include "titles/ShowDocIndexModel.h"
#include "titles/StudentDocIndex.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "titles/TitleFileList.h"
#include "titles/TitleFolderRules.h"
#include "titles/TitleUpdateDownload.h"
#include "net/BrowserWindows.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "app/Prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace vq {

namespace {

const int actionsUninstalledState = 0x100000;

bool actionsUninstalled(const CommonDocIndexData *record)
{
    return record->updateState == actionsUninstalledState;
}

// Bits of a title update download that leave it standing: paused, failed,
// cancelled.
const int updateDownloadIdleBits = TitleUpdateDownload::Paused | TitleUpdateDownload::Failed
                                   | TitleUpdateDownload::Cancelled;

} // namespace

void ShowDocIndex::slot_tableView_clicked(const QModelIndex &index)
{
    slot_tableView_doubleClicked(index);
}

void ShowDocIndex::slot_tableView_doubleClicked(const QModelIndex &index)
{
    if (isClosing() || !index.isValid() || index.row() % 2)
        return;
    const int position = index.row() / 2;
    if (position >= records.size())
        return;
    auto *record = static_cast<ShowDocIndexData *>(records.at(position));
    const int column = index.column();
    if (record->catalogueEntry) {
        if (column == 0 || column == 1) {
            downloadTitle(record->groupIndex, record->scanIndex);
        } else if (column == 5) {
            const TitleCatalogTitleDownload *download = TitleCatalogTitleDownload::find(record->folder.toLower());
            QString error;
            if (download && (download->downloadState(&error) & TitleCatalogTitleDownload::Failed))
                prompts::critical(prompts::dialogParent(), download->errorTitle(), error, QMessageBox::Ok,
                                     QMessageBox::NoButton);
        }
        return;
    }
    if (actionsUninstalled(record))
        return;
    if (column == 6)
        uninstallTitle(record);
    else
        openRecord(record);
}

bool ShowDocIndex::updatesBlockOpening()
{
    int queued = 2;
    if (!updateAll || checkDone) {
        queued = updateQueue.size();
        if (queued == 0)
            return false;
    }
    const bool singular = queued == 1;
    const TitleUpdateDownload *download = updateDownloadTitle ? updateDownloadTitle->updateDownload : nullptr;
    if (upgradingTitle || (download && !(download->state() & updateDownloadIdleBits))) {
        prompts::information(prompts::dialogParent(), tr("Probíhá aktualizace"),
                                singular ? tr("Probíhá aktualizace titulu, čekejte prosím...")
                                         : tr("Probíhá aktualizace titulů, čekejte prosím..."),
                                QMessageBox::Ok, QMessageBox::NoButton);
        return true;
    }
    holdUpdateSteps();
    QString text;
    if (download && (download->state() & TitleUpdateDownload::Paused)
        && !(download->state() & (TitleUpdateDownload::Failed | TitleUpdateDownload::Cancelled)))
        text = singular ? tr("Když otevřete dokument, stahování aktualizace titulu bude zrušeno.")
                        : tr("Když otevřete dokument, stahování aktualizace titulů bude zrušeno.");
    else
        text = singular ? tr("Když otevřete dokument, aktualizace titulu bude zrušena.")
                        : tr("Když otevřete dokument, aktualizace titulů bude zrušena.");
    text += tr("\nOtevřít dokument?");
    if (prompts::question(prompts::dialogParent(), tr("Zrušit aktualizaci?"), text,
                             QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        releaseUpdateHold();
        return true;
    }
    return false;
}

void ShowDocIndex::openRecord(ShowDocIndexData *record)
{
    if (opening || updatesBlockOpening())
        return;
    if (firstDeletingPosition() >= 0) {
        prompts::warning(prompts::dialogParent(), tr("Probíhá mazání"),
                            tr("Počkejte, prosím, až doběhne mazání souborů, a potom akci zopakujte."),
                            QMessageBox::Ok, QMessageBox::NoButton);
        // The hold of a declined update question ends here too.
        releaseUpdateHold();
        return;
    }
    opening = true;
    openingRecord = record;
    record->setInfoText(tr("Otevírám..."));
    if (model)
        CommonDocIndexModel::cellsChanged(model, record->rows, 1);
    if (!startFlag) {
        slot_finish();
        return;
    }
    mainWindow->on_actionShowPagePreviews_triggered();
    QTimer::singleShot(0, this, &ShowDocIndex::slot_finish);
}

void ShowDocIndex::slot_finish()
{
    CommonDocIndexData *record = openingRecord;
    if (!record || !opening)
        return;
    QString path = record->filePath();
    // The title open for writing is only shown again; any other open,
    // that title's read-only one among them, asks the file afresh.
    if (titlecontext::isOpenForWriting(path)) {
        threadData->closing = true;
        openTitle->showActPage();
        if (refreshAfterUpgrade) {
            mainWindow->refreshLists();
            PreviewDock::refreshMediaAndAlbums();
        }
        if (host)
            host->accept();
        return;
    }
    bool oldTitleClosed = false;
    const bool opened = mainWindow->openTitleFile(path, &oldTitleClosed);
    // Once the old title went, the library is being left.
    if (oldTitleClosed)
        threadData->closing = true;
    if (opened) {
        threadData->closing = true;
        if (host)
            host->accept();
        return;
    }
    // The main window said why.
    opening = false;
    openingRecord = nullptr;
    releaseUpdateHold();
    record->setInfoText(record->description);
    if (model)
        CommonDocIndexModel::cellsChanged(model, record->rows, 1);
}

void ShowDocIndex::slot_rowButDownload_clicked()
{
    if (isClosing() || !sender())
        return;
    const int group = sender()->property("i").toInt();
    const int index = sender()->property("k").toInt();
    // The download rebuilds the rows and may run dialogs: it runs after the
    // button's signal, on the row the button stood for when clicked.
    QMetaObject::invokeMethod(
        this, [this, group, index] { downloadTitle(group, index); }, Qt::QueuedConnection);
}

void ShowDocIndex::slot_downloadClicked()
{
    if (isClosing())
        return;
    const QString wanted = pendingDownloadCode;
    for (int g = threadData->groups.size() - 1; g >= 0; --g) {
        const QList<CommonDocIndexData *> &group = *threadData->groups.at(g);
        for (int k = group.size() - 1; k >= 0; --k) {
            const CommonDocIndexData *record = group.at(k);
            if (actionsUninstalled(record) || record->folder.toLower() != wanted)
                continue;
            downloadTitle(g, k);
            return;
        }
    }
    pendingDownloadCode.clear();
}

void ShowDocIndex::downloadTitle(int group, int index)
{
    if (isClosing())
        return;
    ShowDocIndexData *record = groupRecord(group, index);
    if (!record)
        return;
    pendingDownloadCode.clear();
    if (record->catalogueEntry) {
        if (record->originCode == QLatin1String("DB")) {
            openUrl(StudentDocIndex::onlineTitleUrl(record->serverFields.value(0)));
            return;
        }
        installCatalogueEntry(record);
        return;
    }
    if (!actionsUninstalled(record))
        fetchMissingFiles(record);
}

void ShowDocIndex::recreateForDownload(const QString &folder)
{
    pendingDownloadCode = folder.toLower();
    requestRecreate();
}

void ShowDocIndex::installCatalogueEntry(ShowDocIndexData *entry)
{
    const QString code = entry->folder.toLower();
    for (const CommonDocIndexData *shown : qAsConst(records)) {
        if (shown->deleteSteps > 0 && shown->folder.toLower() == code) {
            prompts::warning(prompts::dialogParent(), tr("Probíhá mazání"),
                                tr("Počkejte, prosím, až doběhne mazání souborů, a potom akci zopakujte."),
                                QMessageBox::Ok, QMessageBox::NoButton);
            return;
        }
    }
    const QString relative = entry->serverFields.value(0);
    const QString folderPart = QFileInfo(relative).path();
    const QString folderPath = documentsPath + folderPart;
    // The server's name goes through the same checks as the list did: one
    // plain folder directly in the documents folder.
    if (QDir(folderPath) == QDir(documentsPath) || !isInsideDir(QFileInfo(folderPath).absoluteFilePath(), QDir(documentsPath))
        || !isPlainTitlePath(relative) || resolveInside(documentsPath, relative).isEmpty()) {
        prompts::critical(prompts::dialogParent(), tr("Chyba"), tr("Relativní cesta %1 není platná.").arg(relative),
                             QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    if (!listTitleFiles(QDir(folderPath), QDir::Files).isEmpty() && addFoundTitle(folderPart, true) < 0)
        return;
    if (!mainWindow->programIsCurrent()) {
        showOutdatedProgram();
        return;
    }
    const bool homeFolderMode = prefs.flag(PrefFlag::createItemInHome);
    TitleFileList fileList;
    bool baseOnly = true;
    if (homeFolderMode) {
        fileList = TitleFileList(relative.toUtf8(), 30000000);
        fileList.location = TitleFileList::Home;
    } else {
        DownloadTitle2 dialog(relative, false);
        if (prompts::runDialog(&dialog) != 1)
            return;
        fileList = dialog.fileList;
        baseOnly = dialog.isBaseOnly();
    }
    if (!listTitleFiles(QDir(folderPath), QDir::Files).isEmpty()) {
        if (prompts::warning(prompts::dialogParent(), tr("Přepsat?"),
                                tr("Titul už je nainstalovaný.\nChcete jej přepsat?"),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes) {
            addFoundTitle(folderPart, true);
            return;
        }
    }
    const bool mayOfferHome = !homeFolderMode && mayClose();
    QString message;
    // The engine checks the database it fetches into the temporary file
    // before it renames it into place.
    QFile *temp = openTitleTempFile(message, documentsPath + relative + QStringLiteral(".tmp"), mayOfferHome,
                                    prompts::dialogParent());
    if (temp) {
        new TitleCatalogTitleDownload(code, temp, fileList, homeFolderMode, baseOnly, false, false);
        rebuildRows();
        return;
    }
    if (mayOfferHome && prefs.flag(PrefFlag::createItemInHome)) {
        recreateForDownload(code);
        return;
    }
    if (!message.isEmpty())
        prompts::critical(prompts::dialogParent(), tr("Chyba"), message, QMessageBox::Ok, QMessageBox::NoButton);
}

void ShowDocIndex::fetchMissingFiles(ShowDocIndexData *record)
{
    if (record->anyUpdateDownloading()) {
        prompts::warning(prompts::dialogParent(), tr("Probíhá aktualizace"),
                            tr("Počkejte, prosím, až doběhne aktualizace."), QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    if (!mainWindow->programIsCurrent()) {
        showOutdatedProgram();
        return;
    }
    TitleFileList fileList;
    bool baseOnly = false;
    {
        DownloadTitle2 dialog(record->relativePath(), true);
        if (prompts::runDialog(&dialog) != 1)
            return;
        fileList = dialog.fileList;
        baseOnly = dialog.isBaseOnly();
    }
    QFile *workbookFile = nullptr;
    if (!prefs.flag(PrefFlag::createItemInHome) && mayClose()) {
        for (const TitleFileList &workbook : qAsConst(fileList.workbooks)) {
            if (workbook.size == 0)
                continue;
            // A workbook's name comes from the manifest: one plain folder and
            // file inside its base folder, or nothing.
            const QString relative = QString::fromUtf8(workbook.name);
            const QString database = isPlainTitlePath(relative) ? resolveInside(workbook.baseFolder(), relative) : QString();
            if (database.isEmpty() || QFileInfo::exists(database))
                continue;
            QString message;
            workbookFile = openTitleTempFile(message, database + QStringLiteral(".tmp"), true, prompts::dialogParent());
            if (workbookFile)
                break;
            if (prefs.flag(PrefFlag::createItemInHome))
                recreateForDownload(record->folder);
            else if (!message.isEmpty())
                prompts::critical(prompts::dialogParent(), tr("Chyba"), message, QMessageBox::Ok,
                                     QMessageBox::NoButton);
            return;
        }
    }
    new TitleCatalogTitleDownload(record->folder.toLower(), workbookFile, fileList, false, baseOnly, false, false);
    rebuildRows();
}

} // namespace vq
