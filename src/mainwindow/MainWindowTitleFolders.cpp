// The open title's place: the default title of the work folder, the daily
// backups beside the title, the refresh after a title change and stopping a
// title-update download.
#include "mainwindow/MainWindow.h"

#include "lists/ShowMediaList.h"
#include "mainwindow/AfterFirstPaint.h"
#include "mainwindow/ClosedTitleBackup.h"
#include "mainwindow/InputTurns.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"
#include "util/TitleFiles.h"

#include <QWidget>

namespace vq {

bool MainWindow::isInWorkFolder()
{
    if (docFolder().isEmpty())
        return true;
    if (!openTitle)
        return false;
    QString path = openTitle->fileName();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.startsWith(appFolder + QStringLiteral("/work"), Qt::CaseSensitive);
}

void MainWindow::backupTitle()
{
    std::unique_ptr<ClosedTitleBackup> backup = prepareTitleBackup();
    copyTitleBackupNow(backup.get());
}

void MainWindow::copyTitleBackupNow(ClosedTitleBackup *backup)
{
    // A link on the way of the backup is passed over in silence.
    if (backup && !backup->copy(openTitle->writingConnection()) && !backup->isRefused())
        reportBackupFailure(*backup);
}

std::unique_ptr<ClosedTitleBackup> MainWindow::prepareTitleBackup()
{
    // A backup still waiting for the page of the title opened after it
    // comes first: the copies are made in the order the titles closed.
    finishClosedTitleBackup();
    // The scene's paper and free-hand layer item wait, unseen, for the page
    // shown next.
    if (VarnelScene *scene = varnelScene())
        scene->clearForNextPage();
    else if (FreeHandScene *scene = pageScene())
        scene->clear();
    if (isInWorkFolder() || !openTitle)
        return nullptr;
    const QString titleFile = openTitle->fileName();
    if (titleFile.isEmpty())
        return nullptr;
    // Whether backups are on, and the title file still there, is asked
    // when the copy is made.
    // The backup folders of the title only: a "bak" or day folder that is a
    // link is never cleaned up nor written into, nor a copy of the day that
    // is one replaced. They are opened when the copy is made.
    return std::make_unique<ClosedTitleBackup>(titleFile, docFolderPath(homeMode != 0));
}

void MainWindow::reportBackupFailure(const ClosedTitleBackup &backup)
{
    warning(dialogParent(), tr("Záloha titulu"),
            tr("Zálohu souboru %1 se nepodařilo vytvořit.").arg(backup.copyPath()), QMessageBox::Ok,
            QMessageBox::NoButton);
}

void MainWindow::backupTitleAfterPaint()
{
    std::unique_ptr<ClosedTitleBackup> backup = prepareTitleBackup();
    if (!backup)
        return;
    // The copy waits only where a paint of the next title will come, and
    // only on a connection that keeps the file as saved until it is made.
    QWidget *viewport = pageView ? pageView->viewport() : nullptr;
    QSqlDriver *kept = viewport && viewport->isVisible() && openTitle->writingConnection()
        ? openTitle->closeKeepingConnection()
        : nullptr;
    if (!kept) {
        copyTitleBackupNow(backup.get());
        return;
    }
    backup->keepConnection(kept);
    // No child of the window: the window's destructor deletes it, and a
    // child's arrival would be told to the window and every filter of the
    // program's events within the open.
    closedTitleBackup = backup.release();
}

void MainWindow::awaitPaintForClosedBackup()
{
    if (!closedTitleBackup)
        return;
    // Only the backup waited for: one made meanwhile (another open, the
    // quit) has gone already.
    // The copy goes in parts, a chunk of the file in each turn of the
    // window's input: the kept connection holds the file as saved until the
    // last.
    QPointer<ClosedTitleBackup> waiting(closedTitleBackup);
    AfterFirstPaint::run(pageView ? pageView->viewport() : nullptr, [this, waiting] {
        if (!waiting || waiting != closedTitleBackup)
            return;
        InputTurns::queue(pageView ? pageView->viewport() : nullptr, waiting, [this, waiting] {
            if (waiting != closedTitleBackup)
                return true;
            if (!waiting->copyStep())
                return false;
            finishClosedTitleBackup();
            return true;
        });
    });
}

void MainWindow::finishClosedTitleBackup(bool report)
{
    ClosedTitleBackup *backup = closedTitleBackup.data();
    if (!backup)
        return;
    closedTitleBackup.clear();
    const bool copied = backup->copy();
    // Its signal may be what called here. As the window's child it goes with
    // the window too, should no event loop run after this (the quit).
    backup->setParent(this);
    backup->deleteLater();
    // A link put where the copy goes meanwhile is passed over in silence,
    // as it is when the title closes.
    if (!copied && report && !backup->isRefused())
        reportBackupFailure(*backup);
}

void MainWindow::refreshAll()
{
    if (navigPanelObj)
        navigPanelObj->refreshLists();
    // The object manager and the text search stay open over a title saved
    // under a new name: their rows of pages the title no longer has go.
    for (ShowMediaList *list : mediaListWindows())
        list->refreshHiddenPages();
    if (navigPanelObj)
        navigPanelObj->updatePageStrip();
    PreviewDock::refreshMediaAndAlbums();
    if (quickPanel)
        quickPanel->rebuild(openTitle);
    setupTabletToolBox();
}

} // namespace vq
