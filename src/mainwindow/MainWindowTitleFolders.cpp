// The open title's place: the default title of the work folder, the daily
// backups beside the title, the refresh after a title change and stopping a
// title-update download.
#include "mainwindow/MainWindow.h"

#include "app/IniFile.h"
#include "player/NavigPanel.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"
#include "util/Folders.h"
#include "util/TitleFiles.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace vq {

namespace {

// Backups are on when the INI key "backup" is a number other than 0; without
// a number they are on unless the touch interface is.
bool titleFoldersBackupsOn()
{
    bool ok = false;
    const int value = iniValue(QStringLiteral("backup")).trimmed().toInt(&ok);
    if (ok)
        return value != 0;
    return !MainWindow::isTouchInterface();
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
    if (isInWorkFolder() || !titleFoldersBackupsOn() || !openTitle)
        return;
    const QString titleFile = openTitle->fileName();
    if (titleFile.isEmpty() || !QFileInfo(titleFile).isFile())
        return;
    const QString bakDir = docFolderPath(homeMode != 0) + QStringLiteral("bak");
    const QDate today = QDate::currentDate();
    if (QFileInfo(bakDir).isDir()) {
        // Day folders older than two weeks go; names compare as text, so a
        // folder whose name is no date sorts after every date and stays.
        const QString cutoff = today.addDays(-14).toString(QStringLiteral("yyyyMMdd"));
        const QStringList days = QDir(bakDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
        for (const QString &day : days) {
            if (day < cutoff)
                QDir(bakDir + QLatin1Char('/') + day).removeRecursively();
        }
    } else {
        makeDir(bakDir);
    }
    const QString dayDir = bakDir + QLatin1Char('/') + today.toString(QStringLiteral("yyyyMMdd"));
    makeDir(dayDir);
    copyFileWithProgress(titleFile, dayDir + QLatin1Char('/') + QFileInfo(titleFile).fileName());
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

void MainWindow::slot_abortUpdTitle()
{
    if (titleUpdateDownload)
        delete titleUpdateDownload.data();
    titleUpdateDownload = nullptr;
}

} // namespace vq
