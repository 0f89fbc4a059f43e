// Commands on the whole open title: publishing it for a user and restoring
// its published state, the clean-up jobs of "Vyčistit...", the
// synchronisation, the page imports, texts shown as pictures, the automatic
// backups, and the category of the active page.
#include "MainWindow.h"
#include "titledb/TitleFileWriter.h"
#include "ui_MainWindow.h"

#include "app/IniFile.h"
#include "dialogs/RadioButtonsDialog.h"
#include "interchange/AutoBackup.h"
#include "interchange/ExportVQ.h"
#include "interchange/ImportHTML.h"
#include "interchange/PageImports.h"
#include "interchange/SafeNamesCopy.h"
#include "lists/PageTmplDialog.h"
#include "lists/TemplatePages.h"
#include "player/PreviewDock.h"
#include "users/LoginDialog.h"
#include "titledb/FileDocument.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "titles/TitleIcon.h"
#include "tools/QuickPanel.h"
#include "users/UserRegistry.h"
#include "player/ProgressDialogCreatePageScreens.h"
#include "titledb/ProgressDialogItemSrc2.h"
#include "mainwindow/ProgressDialogRemoveUnused.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace vq {

namespace {

// The preset of the publishing user when the INI file names none.
const char *const defaultPublishingLogin = "redakce@folvex.cz";

// The category whose pages the quick-launch panel offers.
const int quickLaunchCategory = 5;

} // namespace

bool MainWindow::isPublished(const FileDocument &document)
{
    return !document.createdBy.isEmpty() && !document.createdOn.isEmpty();
}

void MainWindow::copyTitleIcon(const QString &oldFolder, const QString &newFolder, const QString &titleFile)
{
    // The same icon the title library shows: a plain file of the old folder
    // itself, of a bounded size.
    QImage picture;
    QString name;
    loadTitleIcon(picture, name, QDir(oldFolder));
    if (picture.isNull())
        return;
    const QString source = QDir(oldFolder).filePath(name);
    const QString target = QDir(newFolder).filePath(name);
    if (QDir::cleanPath(target) != QDir::cleanPath(source)) {
        QFile::remove(target);
        QFile::copy(source, target);
    }
    saveTitleImage(picture, QDir(newFolder).filePath(QFileInfo(titleFile).completeBaseName() + QStringLiteral(".ico")));
}

void MainWindow::on_actionPublish_triggered()
{
    if (!openTitle)
        return;
    const FileDocument document = openTitle->document();
    if (isPublished(document)) {
        information(dialogParent(), tr("Nelze opakovaně publikovat"),
                    tr("Titul už byl vypublikován v čase ") + QLatin1Char('"') + document.createdOn
                        + QLatin1Char('"') + tr(" uživatelem ") + QLatin1Char('"')
                        + userDisplayName(document.createdBy) + QLatin1Char('"') + QLatin1Char('.'));
        return;
    }
    const QString question = tr("Všechny položky budou asociovány se zadaným uživatelem.\n"
                                "Následná editace bude možná jen po přihlášení pod tímto uživatelem.\n"
                                "Při zadání prázdného řetězce budou naopak všechny položky\n"
                                "uvolněny pro editaci pod libovolným uživatelem, i bez přihlášení.\n"
                                "Velké obrázky budou převzorkovány na rozlišení dokumentu.\n"
                                "Nepoužité soubory budou odstraněny.\n"
                                "Neuzamčeným položkám bude nastaven příznak Neukládat změnu pozice.\n"
                                "Budou vymazáni všichni uživatelé s vyjímkou publikujícího\n"
                                "a aktuálně přihlášený uživatel bude odhlášen.\n"
                                "Veškerý volný tah a zvýraznovač budou odstraněny.\n"
                                "Náhledy stran budou aktualizovány.\n");
    if (warning(dialogParent(), tr("Publikovat"), question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    QString preset = iniValue(QStringLiteral("pubUser"));
    if (preset.isEmpty())
        preset = QLatin1String(defaultPublishingLogin);
    bool ok = false;
    const QString user = getText(dialogParent(), tr("Publikovat"), tr("Uživatel:"), QLineEdit::Normal, preset, &ok);
    const QString oldFolder = docFolder();
    if (!ok || !saveAs()) {
        information(dialogParent(), tr("Storno"), tr("Publikování bylo stornováno."));
        return;
    }
    copyTitleIcon(oldFolder, docFolder(), openTitle->fileName());
    if (!openTitle->rebuildWebFilesTable()) {
        // The copy stays open but unpublished; the rebuild told why.
        warning(dialogParent(), tr("Publikovat"),
                tr("Publikování bylo přerušeno: tabulku webových souborů se nepodařilo sestavit.\n"
                   "Kopie titulu zůstala nevypublikována."));
        return;
    }
    openTitle->removePageScreens();
    if (!openTitle->publishTitle(QString()))
        return;
    runRemoveUnusedDialog();
    if (!openTitle->publishTitle(user))
        return;
    recreatePagePreviews();
    openTitle->save();

    if (currentUserRecord.remote)
        remoteLogout();
    setCurrentUser(anonymousUser(), QString());
    currentUserRecord.login.clear();
    currentUserRecord.login2.clear();
    setCurrentUserId(-1);
    updateUserStatusText();
    openTitle->showActPage();
    PreviewDock::refreshMediaAndAlbums();
}

void MainWindow::on_actionRemoveUnused_triggered()
{
    if (!openTitle)
        return;
    RadioButtonsDialog choice({tr("Odstranění nepoužitých souborů"),
                               tr("Vytvoření kompletní kopie bez diakritiky v názvu médií"),
                               tr("Napozicovat slova"), tr("Vytvořit screenshoty stránek")},
                              0, dialogParent());
    choice.setWindowTitle(tr("Vyčistit..."));
    if (runDialog(&choice) != QDialog::Accepted)
        return;
    switch (choice.checkedIndex()) {
    case 0:
        removeUnusedAfterQuestion();
        break;
    case 1:
        if (openTitle->usesPlayAudioFile())
            warning(dialogParent(), tr("Skriptování"),
                    tr("Obsažena skriptovací operace q.playAudioFile().\nPo vytvoření kopie ji prosím předejte k "
                       "dávkovému dočištění."),
                    QMessageBox::Yes);
        createSafeNamesCopy(this);
        break;
    case 2:
        positionWordsAfterChoice();
        break;
    case 3: {
        ProgressDialogCreatePageScreens screens(this);
        runProgressDialog(&screens);
        break;
    }
    default:
        break;
    }
}

void MainWindow::removeUnusedAfterQuestion()
{
    if (!openTitle->rebuildWebFilesTable())
        return;
    if (warning(dialogParent(), tr("Odstranění nepoužitých souborů"), tr("Nepoužité soubory budou odstraněny."),
                QMessageBox::Yes | QMessageBox::Cancel)
        != QMessageBox::Yes)
        return;
    runRemoveUnusedDialog();
    if (openTitle)
        openTitle->showActPage();
}

void MainWindow::positionWordsAfterChoice()
{
    RadioButtonsDialog which({tr("Jen slova co zatím nejsou napozicována"), tr("Všechna slova")}, 0,
                             dialogParent());
    which.setWindowTitle(tr("Napozicovat slova"));
    if (runDialog(&which) != QDialog::Accepted)
        return;
    ProgressDialogItemSrc2 dialog(-1, which.checkedIndex() == 1, dialogParent());
    runProgressDialog(&dialog);
}

void MainWindow::on_actionSync_triggered()
{
    if (!openTitle)
        return;
    if (QFileInfo(openTitle->fileName()).fileName() == QLatin1String("newfile.vq")) {
        information(dialogParent(), tr("Synchronizace"), tr("Synchronizace pracovního souboru není povolena."));
        return;
    }
    bool ok = false;
    const QString direction = getItem(dialogParent(), tr("Synchronizace"), tr("V souboru provedné změny:"),
                                      {tr("Exportovat"), tr("Importovat")}, 0, false, &ok);
    if (!ok || direction.isEmpty())
        return;
    if (direction == tr("Importovat"))
        importSyncChanges(true);
    else
        exportSyncChanges();
}

bool MainWindow::reportPageImport(const QString &error, bool asCritical)
{
    if (error == QLatin1String("-"))
        return false;
    if (!error.isEmpty()) {
        if (asCritical)
            critical(dialogParent(), tr("Chyba importu"), error);
        else
            information(dialogParent(), tr("Chyba importu"), error);
        return false;
    }
    information(dialogParent(), tr("Import ok"), tr("Import proběhl v pořádku."));
    // Imported texts show through their preview pictures. The page is shown
    // once: a long text keeps the web view busy for seconds.
    if (QAction *textAsImages = uiAction(&Ui::MainWindow::actionShowTextAsImages)) {
        textAsImages->setChecked(true);
        applyTextAsImages();
    }
    if (openTitle)
        openTitle->showActPage();
    return true;
}

void MainWindow::on_actionImportXML_triggered()
{
    QString error;
    {
        ImportXMLState state;
        error = importXml(state);
    }
    reportPageImport(error, false);
    fitToView();
    refreshLists();
}

void MainWindow::on_actionImportVQ_triggered()
{
    QString error;
    QList<int> replacedPages;
    importVq(error, replacedPages);
    const bool imported = reportPageImport(error, true);
    if (imported)
        PreviewDock::previewsOutdated(replacedPages);
    // A failed import was taken back: the page and lists show the title as
    // it is again.
    if (!imported && error != QLatin1String("-") && openTitle)
        openTitle->showActPage();
    if (error != QLatin1String("-"))
        refreshLists();
    fitToView();
}

void MainWindow::on_actionImportHTML_triggered()
{
    ImportHTML dialog(dialogParent());
    runDialog(&dialog);
    if (dialog.imported)
        refreshLists();
}

void MainWindow::on_actionAutoBackups_triggered()
{
    AutoBackup dialog(dialogParent());
    runDialog(&dialog);
}

void MainWindow::on_actionInsPage2Tmpl_triggered()
{
    if (!openTitle)
        return;
    bool ok = false;
    const QString name = getText(dialogParent(), tr("Název šablonové stránky"), tr("Název šablonové stránky:"),
                                 QLineEdit::Normal, QString(), &ok);
    if (!ok || name.isEmpty())
        return;
    QString error;
    if (!savePageAsTemplate(error, name))
        information(dialogParent(), tr("Chyba"), error);
}

void MainWindow::on_actionInsTmplPage_triggered()
{
    if (!openTitle)
        return;
    QList<int> ids;
    QStringList names;
    readPageTemplates(ids, names);
    if (ids.isEmpty()) {
        information(dialogParent(), tr("Není žádná šablona"), tr("Žádná šablona nebyla nalezena."));
        return;
    }
    PageTmplDialog dialog(names, dialogParent());
    if (runDialog(&dialog) != QDialog::Accepted)
        return;
    const int index = dialog.selectedIndex();
    if (index < 0 || index >= ids.size())
        return;
    if (openTitle->insertPageAfterActive()) {
        // A failed copy leaves the new page empty; its rows went back.
        QString error;
        if (!insertTemplatePage(error, ids.at(index)))
            information(dialogParent(), tr("Chyba"), error);
    }
    openTitle->showActPage();
    refreshLists();
}

void MainWindow::on_actionRestorePub_triggered()
{
    if (!openTitle)
        return;
    if (openTitle->document().createdBy.isEmpty()) {
        information(dialogParent(), tr("Chyba"), tr("Titul zatím nebyl vypublikován."));
        return;
    }
    if (warning(dialogParent(), tr("Obnovení do stavu po vypublikování titulu"),
                tr("Objekty vytvořené jiným uživatelem, než autorem učebnice, budou odstraněny.<br/><br/>"
                   "Opravdu chcete pokračovat?<br/><br/>"),
                QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // A refusal or a failed statement is told by the title itself; the page
    // and the lists are shown afresh in every case, since the page that was
    // shown may be gone.
    openTitle->restorePublication();
    showFirstPage();
    refreshLists();
    PreviewDock::refreshMediaAndAlbums();
}

void MainWindow::showFirstPage()
{
    // Removed pages leave their places empty: without a page 1 the first
    // page left in reading order is shown.
    int pageId = openTitle->pageIdByOrd(1);
    if (pageId < 0)
        pageId = openTitle->pageIdsInOrder().value(0, -1);
    if (pageId >= 0)
        openTitle->setActivePage(pageId);
    openTitle->showActPage();
}

void MainWindow::on_actionShowTextAsImages_triggered()
{
    if (applyTextAsImages())
        openTitle->showActPage();
}

bool MainWindow::applyTextAsImages()
{
    QAction *textAsImages = uiAction(&Ui::MainWindow::actionShowTextAsImages);
    if (!openTitle || !textAsImages)
        return false;
    const bool on = textAsImages->isChecked();
    // A refused write keeps the mark of what the title holds.
    if (!openTitle->setTxt2img(on)) {
        textAsImages->setChecked(openTitle->txt2img());
        return false;
    }
    if (on)
        warning(dialogParent(), tr("Zobrazení textu"),
                tr("<b>Zobrazení textu pomocí náhledových obrázků</b><br/><br/>Byl nastaven režim Nastavení &gt; "
                   "Text jako obrázky.\nObrázkový náhled textu nelze editovat.\nNaopak editace textu se do "
                   "obrázkového náhledu nepromítne."),
                QMessageBox::Ok);
    return true;
}

void MainWindow::on_actionSetPageCat_triggered()
{
    if (!openTitle)
        return;
    const int pageId = openTitle->activePageId();
    if (!openTitle->pageSub(pageId).isEmpty()) {
        information(dialogParent(), tr("Chyba"), tr("Podstránce nelze přiřadit kategorii."));
        return;
    }
    const QStringList names = VarnelFile::getCategoryNames();
    const int current = openTitle->pageCatId(pageId);
    const int shown = qMax(current, 0);
    bool ok = false;
    const QString answer =
        getItem(dialogParent(), tr("Kategorie strany"), tr("Kategorie: "), names, shown, false, &ok);
    if (!ok)
        return;
    const int chosen = names.indexOf(answer);
    if (chosen < 0 || chosen == shown)
        return;
    if (!openTitle->setPageCategory(pageId, chosen))
        return;
    if ((chosen == quickLaunchCategory || current == quickLaunchCategory) && quickPanel)
        quickPanel->rebuild(openTitle);
}

} // namespace vq
