// The open title's place: the default title of the work folder, the daily
// backups beside the title, the refresh after a title change and stopping a
// title-update download.
#include "mainwindow/MainWindow.h"

#include "app/InstallOptions.h"
#include "player/NavigPanel.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleBackupCopy.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"
#include "util/ConfinedFolder.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/TitleFiles.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace vq {

namespace {

// Day folders older than the cutoff go; only names of that form ("yyyyMMdd",
// a real date), so that a folder the user keeps there under another name
// stays. Linked day folders are passed over: what they point at is not ours.
void removeOldBackupDays(const QString &bakDir, const QDate &cutoff)
{
    const QStringList days = QDir(bakDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &day : days) {
        if (day.size() != 8)
            continue;
        bool digits = true;
        for (const QChar c : day)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const QDate date = QDate::fromString(day, QStringLiteral("yyyyMMdd"));
        if (digits && date.isValid() && date < cutoff)
            removeDirRecursive(bakDir + QLatin1Char('/') + day);
    }
}

} // namespace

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
    // The backup folder of the title only: a "bak" that is a link, or leads
    // out of the title folder, is never cleaned up nor written into.
    // The title folder's own path is walked once for the three names.
    const ConfinedFolder root(docFolderPath(homeMode != 0));
    const QString bakDir = root.resolve(QStringLiteral("bak"));
    if (bakDir.isEmpty() || QFileInfo(bakDir).isSymLink())
        return;
    const QDate today = QDate::currentDate();
    if (QFileInfo(bakDir).isDir())
        removeOldBackupDays(bakDir, today.addDays(-14));
    else
        makeDir(bakDir);
    const QString day = QStringLiteral("bak/") + today.toString(QStringLiteral("yyyyMMdd"));
    const QString dayDir = root.resolve(day);
    if (dayDir.isEmpty() || QFileInfo(dayDir).isSymLink())
        return;
    makeDir(dayDir);
    const QString copy = root.resolve(day + QLatin1Char('/') + QFileInfo(titleFile).fileName());
    if (copy.isEmpty() || QFileInfo(copy).isSymLink())
        return;
    // Through SQLite's backup interface: the copy holds the last saved state
    // even while the title has changes that are not saved.
    if (!copyTitleConsistently(titleFile, copy))
        warning(dialogParent(), tr("Záloha titulu"),
                tr("Zálohu souboru %1 se nepodařilo vytvořit.").arg(QDir::toNativeSeparators(copy)),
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
}

} // namespace vq
