// The main window's commands on the open title as a whole: saving, saving
// under a new name with the media folders, the question whether to save
// before the title is replaced or the program ends, deleting the current
// page, making all page previews again, and closing the window.
#include "mainwindow/MainWindow.h"

#include "app/VarnelSettings.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "scene/MacroRec.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleChangeJournal.h"
#include "titledb/VarnelFile.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/ProgressDialogCopyFile.h"
#include "player/ProgressDialogCreatePagePrevs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSqlError>

namespace vq {

namespace {

// The media folders of a title, in the order they are copied.
const char *const saveMediaKinds[] = {"images", "swf", "video", "ext", "audio"};

// The SQLite files that lie beside a database while a connection writes it
// or after one was cut off in the middle of a write.
bool saveHasJournalBeside(const QString &path)
{
    for (const char *suffix : {"-journal", "-wal"}) {
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            return true;
    }
    return false;
}

} // namespace

int MainWindow::askToSave(bool noCancel, bool showPageAfterSave)
{
    if (!hasUnsavedChanges() || !openTitle || openTitle->isModified() == 0 || isInWorkFolder())
        return -1;
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (!noCancel)
        buttons |= QMessageBox::Cancel;
    const QString name = QFileInfo(openTitle->fileName()).fileName();
    int answer;
    if (openTitle->isModified() < 0)
        answer = warning(dialogParent(), tr("Uložení náhledů"),
                         tr("Uložit vytvořené náhledy stran do souboru %1?").arg(name), buttons,
                         QMessageBox::NoButton);
    else
        answer = warning(dialogParent(), tr("Uložení změn"), tr("Uložit změny v souboru %1?").arg(name),
                         buttons, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes) {
        openTitle->save();
        if (showPageAfterSave)
            openTitle->showActPage();
        return 1;
    }
    if (answer == QMessageBox::No || noCancel)
        return -1;
    return 0;
}

QString MainWindow::askTitleFileToSave(const QString &caption)
{
    QFileDialog dialog(dialogParent(), caption, documentsDir() + QLatin1Char('/'),
                       QCoreApplication::translate("MainWindow", "Soubor Folvexu (*.vq)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("vq"));
    // Replacing an existing file is asked once, by the caller.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (runDialog(&dialog) != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

bool MainWindow::saveAs()
{
    if (!openTitle || !openTitle->hasConnection())
        return false;
    const QString caption = tr("Uložení souboru Folvexu");
    const QString sourceFile = openTitle->fileName();
    const QString sourceFolder = docFolder();
    QString target;
    for (;;) {
        target = askTitleFileToSave(caption);
        if (target.isEmpty())
            return false;
        target = QFileInfo(target).absoluteFilePath();
        if (!sourceFolder.isEmpty() && isInsideDir(target, QDir(sourceFolder))) {
            warning(dialogParent(), caption,
                    tr("Nové umístění nesmí být pod stávajícím umístěním.\nVyberte jiné nové umístění."),
                    QMessageBox::Ok);
            continue;
        }
        const QFileInfo existing(target);
        if (existing.exists() && !existing.isDir()) {
            // The copy replaces the file only when the user says so.
            const int answer = question(dialogParent(), caption,
                                        tr("Soubor %1 již existuje.\nChcete jej nahradit?")
                                            .arg(QDir::toNativeSeparators(target)),
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
            if (answer != QMessageBox::Yes)
                continue;
        }
        break;
    }

    slot_abortUpdTitle();
    // The copy is taken from the file: what is not saved would be missing.
    // When the file cannot take the changes (a full disk, a file that can no
    // longer be written), it is still as the last save left it: the copy
    // gets the changes from the title's change journal instead.
    bool carryChanges = false;
    if (openTitle->isModified() != 0 && !openTitle->isReadOnly()) {
        openTitle->reportSaveFailures = false;
        carryChanges = !openTitle->commitChanges();
        openTitle->reportSaveFailures = true;
    }
    if (!carryChanges) {
        backupTitle();
    } else if (VarnelScene *scene = varnelScene()) {
        // No backup: the file is as the last save left it and stays so, and
        // SQLite cannot copy it before it can be written again.
        scene->clear();
    } else if (FreeHandScene *scene = pageScene()) {
        scene->clear();
    }

    // The title file, whole or not at all: a temporary file beside the
    // target takes its place only once every byte is written.
    QString copyError;
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir())
        copyError = tr("%1 je složka.").arg(QDir::toNativeSeparators(target));
    else if (targetInfo.exists() && saveHasJournalBeside(target))
        copyError = tr("Soubor %1 je otevřen jiným programem nebo nebyl správně uzavřen.")
                        .arg(QDir::toNativeSeparators(target));
    else
        copyError = ProgressDialogCopyFile(sourceFile, target).run();
    if (!copyError.isEmpty()) {
        if (copyError != QLatin1String("-"))
            critical(dialogParent(), tr("Chyba"),
                     tr("Titul se nepodařilo uložit jako\n%1\n\n%2")
                         .arg(QDir::toNativeSeparators(target), copyError),
                     QMessageBox::Ok);
        // The title stays where it was; the scene was cleared for the backup.
        openTitle->showActPage();
        return false;
    }

    const QString targetFolder = targetInfo.absolutePath();
    for (const char *kind : saveMediaKinds) {
        const QString from = sourceFolder + QLatin1Char('/') + QLatin1String(kind);
        // A title without this kind of media has nothing to copy.
        if (!QFileInfo(from).isDir())
            continue;
        // A media folder that is a link belongs elsewhere: what it points at
        // is not the title's to copy.
        if (QFileInfo(from).isSymLink() || resolveInside(sourceFolder, QLatin1String(kind)).isEmpty()) {
            information(dialogParent(), tr("Chyba"),
                        tr("Složka %1 je odkazem na jinou složku, do kopie titulu nebyla zkopírována.")
                            .arg(QDir::toNativeSeparators(from)),
                        QMessageBox::Ok);
            continue;
        }
        QString error;
        if (!copyDirRecursive(from, targetFolder + QLatin1Char('/') + QLatin1String(kind), error))
            information(dialogParent(), tr("Chyba"), error, QMessageBox::Ok);
    }

    const int oldHomeMode = homeMode;
    const bool oldWritable = titleWritable();
    TitleChangeJournal unsaved(nullptr);
    if (carryChanges)
        openTitle->takeChanges(unsaved);
    delete openTitle;
    openTitle = nullptr;
    setDocFolder(targetFolder, 0);
    setTitleWritable(true);
    auto *copy = new VarnelFile(target);
    if (!copy->isOpen()) {
        // The copy could not be opened (the reason was shown): go on with
        // the title where it was.
        delete copy;
        setDocFolder(sourceFolder, oldHomeMode);
        setTitleWritable(oldWritable);
        openTitle = new VarnelFile(sourceFile);
        if (macroRecorder)
            macroRecorder->followTitle(openTitle);
        if (openTitle->isOpen()) {
            // The changes go back where they were, still to be saved.
            if (!unsaved.isEmpty())
                openTitle->writeChanges(unsaved);
            openTitle->showActPage();
            refreshAll();
        }
        return false;
    }
    openTitle = copy;
    // The title goes on in the copy, and so does a recording running in it.
    if (macroRecorder)
        macroRecorder->followTitle(copy);
    setTitleWritable(!copy->isReadOnly());
    copy->reportSaveFailures = false;
    const bool carried = unsaved.isEmpty() || (copy->writeChanges(unsaved) && copy->commitChanges());
    copy->reportSaveFailures = true;
    if (!carried)
        critical(dialogParent(), tr("Chyba"),
                 tr("Změny od posledního uložení se do titulu %1 nepodařilo zapsat.")
                     .arg(QDir::toNativeSeparators(target)),
                 QMessageBox::Ok);
    if (navigPanelObj)
        navigPanelObj->setSwitchButtonsVisible(!copy->document().assocVqFile.isEmpty());
    openTitle->showActPage();
    setWindowTitle(QStringLiteral("Folvex - ") + targetInfo.fileName());
    refreshAll();
    return true;
}

void MainWindow::on_actionSaveAs_triggered()
{
    saveAs();
}

void MainWindow::on_actionSave_triggered()
{
    if (isInWorkFolder()) {
        const int answer = warning(dialogParent(), tr("Uložení defaulního souboru"),
                                   tr("Ukládáte výchozí soubor Folvexu.\nZměny provedené v tomto souboru budou\n"
                                      "po opětovném spuštění aplikace ztraceny.\n\nUložit jako nový soubor?"),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer == QMessageBox::Yes) {
            saveAs();
            return;
        }
    }
    if (openTitle)
        openTitle->save();
}

void MainWindow::on_actionDeletePage_triggered()
{
    if (!openTitle || !openTitle->hasConnection())
        return;
    if (openTitle->pageCount() < 2) {
        information(dialogParent(), tr("Chyba"), tr("Dokument má jedinou stranu, a tu nelze odstranit."),
                    QMessageBox::Ok);
        return;
    }
    if (warning(dialogParent(), tr("Odstranění stránky"), tr("Opravdu odstranit aktuální stránku?\nAkce je nevratná!"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    if (!openTitle->deleteActivePage())
        information(dialogParent(), tr("Chyba"),
                    tr("Při mazání strany se vyskytla chyba.<br/>") + openTitle->pageDeletionFailure().toHtmlEscaped(),
                    QMessageBox::Ok);
    openTitle->showActPage();
    refreshLists();
}

void MainWindow::recreatePagePreviews()
{
    if (!openTitle || !openTitle->hasConnection())
        return;
    // A read-only title (one that another running copy holds, say) cannot
    // store previews: the refusal says why instead of a report of damage.
    if (!openTitle->checkWritable())
        return;
    if (!openTitle->deleteAllPagePreviews())
        warning(dialogParent(), tr("Nekonzistentní stav databáze"),
                tr("Z databáze ze nepodařilo vymazat náhledy stránek. Soubor \"%1\" je poškozen.")
                    .arg(QDir::toNativeSeparators(openTitle->fileName())),
                QMessageBox::Ok);
    // Never in the touch frame: the previews are drawn while it runs.
    {
        ProgressDialogCreatePagePrevs dialog(dialogParent());
        runProgressDialog(&dialog);
    }
    PreviewDock::reloadPagePreview();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (quitApplication(0)) {
        delete PreviewDock::existingDock();
        event->accept();
    }
    else
        event->ignore();
}

} // namespace vq
