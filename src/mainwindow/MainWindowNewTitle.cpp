// File > New: an empty title described in the title properties dialog, saved
// where the user chooses, made the open title with its first page.
#include "mainwindow/MainWindow.h"

#include "items/ImageMapFont.h"
#include "player/NavigPanel.h"
#include "titledb/FileDocument.h"
#include "titledb/FileProp.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "users/LoginDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>
#include <memory>

namespace vq {

void MainWindow::on_actionNewFile_triggered()
{
    const int saved = askToSave(false, true);
    // A save that failed keeps the title and its changes (the user was told).
    if (saved == 0 || (saved == 1 && openTitle && openTitle->isModified() > 0))
        return;
    newDocument();
}

bool MainWindow::newDocument()
{
    const FileDocument old = openTitle ? openTitle->document() : placeholderDocument();
    auto dialog = std::make_unique<FileProp>(dialogParent());
    dialog->hideUpdatedTodayButton();
    dialog->setName(old.name);
    dialog->setDescription(old.desc);
    dialog->setPageWidth(old.width);
    dialog->setPageHeight(old.height);
    dialog->setDoublePage(old.dblPg);
    dialog->setFirstPage(old.startPage);
    dialog->setWorkbookFile(old.assocVqFile);
    dialog->setBgColors(old.bgcol1);
    dialog->setResolutionIndex(old.width == 800 && old.height == 600     ? 0
                               : old.width == 1600 && old.height == 1200 ? 1
                                                                         : 2);
    const auto pref = [](const char *key) {
        return openTitle ? openTitle->getPreference(QLatin1String(key)) : QString();
    };
    const int fontBefore = imageMapFontPixelSize();
    dialog->setBasicTools(pref("basicTools") == QLatin1String("1"), true);
    dialog->setDontShowPanels(pref("showPanels") == QLatin1String("0"), true);
    dialog->setFullscreen(pref("fullscreen") == QLatin1String("1"), true);
    dialog->setImageMapFontPixelSize(fontBefore, true);
    if (runDialog(dialog.get()) != QDialog::Accepted)
        return false;

    QString path = askTitleFileToSave(tr("Uložení nového souboru Folvexu"));
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QLatin1String(".vq"), Qt::CaseInsensitive))
        path += QStringLiteral(".vq");
    path = QFileInfo(path).absoluteFilePath();
    const QString folder = QFileInfo(path).absolutePath();
    // An existing file is never written into: it is replaced, after the
    // user agreed, by a complete new file renamed into its place.
    if (QFileInfo::exists(path)
        && question(dialogParent(), tr("Uložení nového souboru Folvexu"),
                    tr("Soubor %1 již existuje.\nNahradit ho novým titulem?").arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOwner | QFile::WriteOwner
                                      | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    if (!createMediaFolders(folder)) {
        critical(dialogParent(), tr("Chyba"),
                 tr("Složku %1 se nepodařilo zpřístupnit pro zápis.").arg(QDir::toNativeSeparators(folder)),
                 QMessageBox::Ok);
        return false;
    }

    releaseOpenTitle();
    if (currentUserRecord.remote)
        serverLogout();
    setCurrentUser(anonymousUser(), QString());
    setDocContext(folder, 0, true);

    FileDocument document;
    document.id = -1;
    document.name = dialog->name();
    document.desc = dialog->description();
    document.width = dialog->pageWidth();
    document.height = dialog->pageHeight();
    document.dblPg = dialog->doublePage();
    document.startPage = dialog->firstPage();
    document.styles = old.styles;
    document.assocVqFile = dialog->workbookFile();
    document.bgcol1 = dialog->bgColors();
    if (navigPanelObj)
        navigPanelObj->setSwitchButtonsVisible(!document.assocVqFile.isEmpty());

    // The new file is made whole beside the target, then renamed into place.
    const QString partial = folder + QStringLiteral("/.") + QFileInfo(path).fileName() + QLatin1Char('.')
                            + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".new");
    bool made = false;
    {
        VarnelFile fresh(partial, document);
        made = fresh.isOpen();
    }
    if (made)
        made = std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) == 0;
    QFile::remove(partial);
    QFile::remove(partial + QStringLiteral("-journal"));
    if (made) {
        openTitle = new VarnelFile(path);
        made = openTitle->isOpen();
    }
    if (!made) {
        critical(dialogParent(), tr("Chyba"),
                 tr("Titul %1 se nepodařilo vytvořit.").arg(QDir::toNativeSeparators(path)), QMessageBox::Ok);
        makePlaceholderTitle();
        refreshAll();
        return false;
    }

    if (dialog->basicTools())
        openTitle->setPreference(QStringLiteral("basicTools"), QStringLiteral("1"));
    if (dialog->dontShowPanels())
        openTitle->setPreference(QStringLiteral("showPanels"), QStringLiteral("0"));
    if (dialog->fullscreen())
        openTitle->setPreference(QStringLiteral("fullscreen"), QStringLiteral("1"));
    if (!(dialog->imageMapFontPixelSize() == 30 && fontBefore == 30))
        openTitle->setPreference(QStringLiteral("ImageMapFontPixelSize"),
                                 QString::number(dialog->imageMapFontPixelSize()));
    syncUsersAndSave();
    openTitle->save();
    openTitle->showActPage();
    setWindowTitle(QStringLiteral("Folvex - ") + QFileInfo(path).fileName());
    refreshAll();
    return true;
}

} // namespace vq
