// The student library's uninstall: the title folder and the workbook
// folders only it uses go, one file or folder per pass of the event loop.
#include "titles/StudentDocIndex.h"

#include "app/Prompts.h"
#include "titles/CommonDocIndexTV.h"
#include "titles/DelTitle.h"
#include "titles/StudentDocIndexData.h"
#include "titles/StudentDocIndexModel.h"
#include "titles/TitleFolderRules.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

namespace vq {

void StudentDocIndex::uninstall(StudentDocIndexData *record)
{
    {
        DelTitle dialog(record->filePath(), prompts::dialogParent());
        prompts::runDialog(&dialog);
        if (!dialog.deleteWhole)
            return;
    }
    if (prompts::question(this, tr("Odinstalovat"), tr("Opravdu smazat titul z lokálního úložiště?"),
                          QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    record->updateState = 0x100;
    record->setStatusText(tr("Maže se"));
    refreshUpdateButton(record);
    if (model && !record->rows.isEmpty())
        CommonDocIndexModel::rowChanged(model, record->rows.first());
    collectDeletion(record);
    record->deleteSteps = record->filesToDelete.size() + record->foldersToDelete.size();
    if (record->deleteSteps != 0) {
        QMetaObject::invokeMethod(this, "slot_delStep", Qt::QueuedConnection);
        return;
    }
    record->infoState = -1;
    record->setStatusText(tr("Smazáno"));
    if (model)
        CommonDocIndexModel::cellsChanged(model, record->rows, 4);
    resetTitleIcon(record);
    record->clearInfo();
    refreshDownloadButton(record);
}

void StudentDocIndex::collectDeletion(StudentDocIndexData *record)
{
    const QString folder = record->dir.absolutePath();
    if (isRemovableTitleFolder(folder, documentsPath))
        collectFolderTree(folder, record->foldersToDelete, record->filesToDelete);
    const QStringList parts = record->assocFiles.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (QString part : parts) {
        part.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!part.startsWith(QLatin1String("documents/")))
            continue;
        const QString file = resolveInside(documentsPath, part.mid(10));
        if (file.isEmpty())
            continue;
        const QString workbookFolder = QFileInfo(file).absolutePath();
        if (QDir(workbookFolder) == QDir(documentsPath) || QDir(workbookFolder) == QDir(folder)
            || !isRemovableTitleFolder(workbookFolder, documentsPath))
            continue;
        // A workbook folder that another title of the library lives in stays.
        QList<CommonDocIndexData *> installed;
        for (CommonDocIndexData *other : qAsConst(records)) {
            if (other->infoState != -1)
                installed.append(other);
        }
        if (!folderHoldsOtherTitle(installed, record, workbookFolder))
            collectFolderTree(workbookFolder, record->foldersToDelete, record->filesToDelete);
    }
}

void StudentDocIndex::slot_delStep()
{
    const int position = firstDeletingPosition();
    StudentDocIndexData *record = recordAt(position);
    if (!record)
        return;
    if (!record->filesToDelete.isEmpty()) {
        removeFile(record->filesToDelete.takeFirst());
    } else if (!record->foldersToDelete.isEmpty()) {
        removeListedFolder(record->foldersToDelete.takeFirst());
    } else {
        record->deleteSteps = 0;
        QString error;
        if (QFileInfo::exists(record->filePath())) {
            error = tr("Databázi %1 se nepodařilo smazat.").arg(QDir::toNativeSeparators(record->filePath()));
            // The title stays installed: its row no longer says it is being
            // removed, and tells what the version check finds.
            showTitleState(record);
        } else {
            collectDeletion(record);
            const int folders = record->foldersToDelete.size();
            const int files = record->filesToDelete.size();
            if (folders == 0 && files == 0)
                error.clear();
            else if (files == 0)
                error = tr("Zůstalo nesmazaných %1 složek.").arg(folders);
            else if (folders == 0)
                error = tr("Zůstalo nesmazaných %1 souborů.").arg(files);
            else
                error = tr("Zůstalo nesmazaných %1 složek a %2 souborů.").arg(folders).arg(files);
            record->foldersToDelete.clear();
            record->filesToDelete.clear();
            record->infoState = -1;
            record->setStatusText(tr("Smazáno"));
            resetTitleIcon(record);
            record->clearInfo();
            if (model)
                CommonDocIndexModel::rowChanged(model, position);
            refreshDownloadButton(record);
        }
        if (!error.isEmpty())
            prompts::warning(this, tr("Chyba mazání"), error);
    }
    if (model)
        CommonDocIndexModel::cellsChanged(model, record->rows, 6);
    QMetaObject::invokeMethod(this, "slot_delStep", Qt::QueuedConnection);
}

} // namespace vq
