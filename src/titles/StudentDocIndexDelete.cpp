// The student library's uninstall: the title folder and the workbook
// folders only it uses go, one file or folder per pass of the event loop.
#include "titles/StudentDocIndex.h"

#include "mainwindow/MainWindow.h"
#include "titles/CommonDocIndexTV.h"
#include "titles/DelTitle.h"
#include "titles/StudentDocIndexData.h"
#include "titles/StudentDocIndexModel.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

namespace vq {

namespace {

// A title folder the uninstall may empty: an existing real folder directly
// inside the documents folder.
bool studentRemovableFolder(const QString &folder, const QString &documentsPath)
{
    const QFileInfo info(folder);
    if (!info.exists() || info.isSymLink() || !info.isDir())
        return false;
    return QDir(info.absolutePath()) == QDir(documentsPath) && isInsideDir(info.absoluteFilePath(), QDir(documentsPath));
}

} // namespace

void StudentDocIndex::uninstall(StudentDocIndexData *record)
{
    {
        DelTitle dialog(record->filePath(), MainWindow::dialogParent());
        MainWindow::runDialog(&dialog);
        if (!dialog.deleteWhole)
            return;
    }
    if (MainWindow::question(this, tr("Odinstalovat"), tr("Opravdu smazat titul z lokálního úložiště?"),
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
    if (studentRemovableFolder(folder, documentsPath))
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
            || !studentRemovableFolder(workbookFolder, documentsPath))
            continue;
        // A workbook folder that another title of the library lives in stays.
        bool shared = false;
        for (CommonDocIndexData *other : qAsConst(records)) {
            if (other != record && other->infoState != -1 && QDir(other->dir.absolutePath()) == QDir(workbookFolder))
                shared = true;
        }
        if (!shared)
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
        const QString folder = record->foldersToDelete.takeFirst();
        // Listed without following links; a link met now goes as a link.
        if (QFileInfo(folder).isSymLink())
            QFile::remove(folder);
        else
            removeDirRecursive(folder);
    } else {
        record->deleteSteps = 0;
        QString error;
        if (QFileInfo::exists(record->filePath())) {
            error = tr("Databázi %1 se nepodařilo smazat.").arg(QDir::toNativeSeparators(record->filePath()));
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
            MainWindow::warning(this, tr("Chyba mazání"), error);
    }
    if (model)
        CommonDocIndexModel::cellsChanged(model, record->rows, 6);
    QMetaObject::invokeMethod(this, "slot_delStep", Qt::QueuedConnection);
}

} // namespace vq
