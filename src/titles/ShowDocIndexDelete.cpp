// The teacher library's uninstall: the title file goes first, then the
// title folder and the folders of the workbooks no other title uses, one
// file or folder per pass of the event loop. Nothing is removed through a
// symbolic link: a link goes as a link.
#include "titles/ShowDocIndex.h"

#include "app/Prompts.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/DelTitle.h"
#include "titles/ShowDocIndexData.h"
#include "titles/ShowDocIndexModel.h"
#include "titles/TitleFolderRules.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace vq {

namespace {

const int deleteUninstalledState = 0x100000;

// The path is taken by a file, a folder or a link (also a dangling one).
bool deletePathTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QList<CommonDocIndexData *> ShowDocIndex::installedRecords() const
{
    QList<CommonDocIndexData *> installed;
    auto add = [&installed](CommonDocIndexData *record) {
        if (record->updateState != deleteUninstalledState && !installed.contains(record))
            installed.append(record);
    };
    for (const QList<CommonDocIndexData *> *group : qAsConst(threadData->groups)) {
        for (CommonDocIndexData *record : *group) {
            if (static_cast<ShowDocIndexData *>(record)->catalogueEntry)
                continue;
            add(record);
            for (CommonDocIndexData *workbook : qAsConst(record->workbooks))
                add(workbook);
        }
    }
    for (ShowDocIndexData *workbook : workbookList)
        add(workbook);
    return installed;
}

bool ShowDocIndex::workbookShared(const CommonDocIndexData *title, const CommonDocIndexData *workbook) const
{
    for (const QList<CommonDocIndexData *> *group : qAsConst(threadData->groups)) {
        for (const CommonDocIndexData *record : *group) {
            if (record == title)
                continue;
            if (record == workbook || record->workbooks.contains(const_cast<CommonDocIndexData *>(workbook)))
                return true;
        }
    }
    return false;
}

bool ShowDocIndex::removeTitleFile(ShowDocIndexData *record)
{
    const QString folder = record->dir.absolutePath();
    const QFileInfo folderInfo(folder);
    const bool direct = QDir(folderInfo.absolutePath()) == QDir(documentsPath);
    if (direct && folderInfo.isSymLink()) {
        // A linked title folder loses its link, never what it points at.
        QFile::remove(folder);
        return !deletePathTaken(folder);
    }
    if (!direct || !isRemovableTitleFolder(folder, documentsPath) || !isPlainFileName(record->fileName))
        return false;
    const QString path = resolveEntryInside(documentsPath, record->folder + QLatin1Char('/') + record->fileName);
    if (path.isEmpty())
        return false;
    removeFile(path);
    return !deletePathTaken(path);
}

void ShowDocIndex::listFolderForDeletion(ShowDocIndexData *title, const QString &folder)
{
    if (isRemovableTitleFolder(folder, documentsPath))
        collectFolderTree(folder, title->foldersToDelete, title->filesToDelete);
}

void ShowDocIndex::uninstallTitle(ShowDocIndexData *record)
{
    if (record->infoState == -1 || record->deleteSteps > 0 || !canDeleteTitle(record))
        return;
    {
        DelTitle dialog(record->filePath(), prompts::dialogParent());
        prompts::runDialog(&dialog);
        if (!dialog.deleteWhole)
            return;
    }
    if (prompts::question(prompts::dialogParent(), tr("Odinstalovat"),
                          tr("Opravdu smazat titul z lokálního úložiště?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (isClosing() || record->updateState == deleteUninstalledState || !canDeleteTitle(record))
        return;
    if (!removeTitleFile(record)) {
        prompts::critical(prompts::dialogParent(), tr("Nelze smazat"),
                          tr("Databázi %1 se nepodařilo smazat.<br>Akce zrušena, nebyl smazán žádný soubor.")
                              .arg(QDir::toNativeSeparators(record->filePath())),
                          QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    const QList<CommonDocIndexData *> workbooks = record->workbooks;
    markRemoved(record);
    if (!record->serverFields.isEmpty())
        addCatalogueTitle(record->serverFields, record->folder);
    listFolderForDeletion(record, record->dir.absolutePath());

    QStringList notDeleted;
    for (CommonDocIndexData *item : workbooks) {
        auto *workbook = static_cast<ShowDocIndexData *>(item);
        if (workbookShared(record, workbook))
            continue;
        if (!removeTitleFile(workbook)) {
            notDeleted << workbook->filePath();
            continue;
        }
        markRemoved(workbook);
        // Another title living in the workbook's folder keeps it.
        const QString folder = workbook->dir.absolutePath();
        if (QDir(folder) != QDir(record->dir.absolutePath())
            && !folderHoldsOtherTitle(installedRecords(), workbook, folder))
            listFolderForDeletion(record, folder);
    }
    record->deleteSteps = record->filesToDelete.size() + record->foldersToDelete.size();
    QMetaObject::invokeMethod(this, "slot_delStep", Qt::QueuedConnection);
    relist();

    if (notDeleted.size() == 1) {
        prompts::warning(prompts::dialogParent(), tr("Pracovní sešit nesmazán"),
                         tr("Databázi %1 se nepodařilo smazat. Tento pracovní sešit zůstal nainstalovaný, žádný "
                            "jeho soubor nebyl smazán.")
                             .arg(QDir::toNativeSeparators(notDeleted.first())),
                         QMessageBox::Ok, QMessageBox::NoButton);
    } else if (notDeleted.size() > 1) {
        QString text = tr("Následující databáze se nepodařilo smazat:\n");
        for (const QString &path : qAsConst(notDeleted))
            text += QDir::toNativeSeparators(path) + QLatin1Char('\n');
        text += tr("Tyto pracovní sešity zůstaly nainstalovány, žádný jejich soubor nebyl smazán.");
        prompts::warning(prompts::dialogParent(), tr("Pracovní sešity nesmazány"), text, QMessageBox::Ok,
                         QMessageBox::NoButton);
    }
}

void ShowDocIndex::slot_delStep()
{
    if (isClosing())
        return;
    const int position = firstDeletingPosition();
    if (position < 0 || position >= records.size())
        return;
    CommonDocIndexData *record = records.at(position);
    if (!record->filesToDelete.isEmpty()) {
        removeFile(record->filesToDelete.takeFirst());
        if (model)
            CommonDocIndexModel::cellsChanged(model, record->rows, 6);
    } else if (!record->foldersToDelete.isEmpty()) {
        removeListedFolder(record->foldersToDelete.takeFirst());
        if (model)
            CommonDocIndexModel::cellsChanged(model, record->rows, 6);
    } else {
        record->deleteSteps = 0;
        relist();
    }
    QMetaObject::invokeMethod(this, "slot_delStep", Qt::QueuedConnection);
}

} // namespace vq
