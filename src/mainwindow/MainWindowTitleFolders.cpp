// The open title's place: the default title of the work folder, the daily
// backups beside the title, the refresh after a title change and stopping a
// title-update download.
#include "mainwindow/MainWindow.h"

#include "app/InstallOptions.h"
#include "player/NavigPanel.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleBackupCopy.h"
#include "titledb/TitleBackupDays.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"
#include "util/TitleFiles.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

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
    if (VarnelScene *scene = varnelScene())
        scene->clear();
    else if (FreeHandScene *scene = pageScene())
        scene->clear();
    if (isInWorkFolder() || !backupEnabled() || !openTitle)
        return;
    const QString titleFile = openTitle->fileName();
    if (titleFile.isEmpty() || !QFileInfo(titleFile).isFile())
        return;
    // The backup folders of the title only: a "bak" or day folder that is a
    // link is never cleaned up nor written into, nor a copy of the day that
    // is one replaced.
    const TitleBackupDays days(docFolderPath(homeMode != 0), QDate::currentDate());
    const QString name = QFileInfo(titleFile).fileName();
    if (days.state() == TitleBackupDays::State::Refused || days.isLinkInDay(name))
        return;
    // Through SQLite: the copy holds the last saved state even while the
    // title has changes that are not saved.
    if (days.state() != TitleBackupDays::State::Open
        || !copyTitleConsistently(titleFile, days.dayFolder(), days.dayPath(), name,
                                  openTitle->writingConnection()))
        warning(dialogParent(), tr("Záloha titulu"),
                tr("Zálohu souboru %1 se nepodařilo vytvořit.")
                    .arg(QDir::toNativeSeparators(days.dayPath() + QLatin1Char('/') + name)),
                QMessageBox::Ok, QMessageBox::NoButton);
}

void MainWindow::refreshAll()
{
    if (navigPanelObj) {
        navigPanelObj->refreshLists();
        navigPanelObj->updatePageStrip();
    }
    if (quickPanel)
        quickPanel->rebuild(openTitle);
    setupTabletToolBox();
}

} // namespace vq
