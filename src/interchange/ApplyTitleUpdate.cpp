#include "interchange/ApplyTitleUpdate.h"

#include "interchange/TitleUpgrade.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "titledb/VarnelFile.h"
#include "titles/DownloadTitleUpdate.h"
#include "titles/ModalTitleDownload.h"
#include "titles/NetErrorInfo.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "titles/TitleFileList.h"
#include "util/FileNames.h"
#include "interchange/ProgressDialogUpgrade.h"
#include "app/Prompts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace vq {

namespace {

QString applyUpdateText(const char *text)
{
    return QCoreApplication::translate("vq::applyTitleUpdate", text);
}

bool applyUpdateKeyBusy(const QString &key)
{
    const TitleCatalogTitleDownload *download = TitleCatalogTitleDownload::find(key);
    if (!download)
        return false;
    const int state = download->downloadState();
    return state != 0 && !(state & TitleCatalogTitleDownload::Failed);
}

// Runs the upgrade and saves the title.
TitleUpdateResult applyUpdateRunUpgrade(QFile *updateFile, const QString &dateText, TitleFileList &fileList)
{
    bool done = false;
    bool planned = false;
    {
        ProgressDialogUpgrade dialog(updateFile, dateText, &fileList, prompts::dialogParent());
        prompts::runProgressDialog(&dialog);
        done = dialog.stepsLeft == 0 && dialog.engine;
        planned = dialog.engine && dialog.engine->planned;
        if (done)
            fileList = dialog.engine->fileList;
    }
    if (!done)
        return planned ? TitleUpdateResult::Failed : TitleUpdateResult::Refused;
    // A failed save has told the user why; nothing is fetched for a title
    // that is not on disk as upgraded.
    if (!openTitle || !openTitle->commitChanges())
        return TitleUpdateResult::Failed;
    // Upgraded and saved: the update is no longer needed.
    updateFile->close();
    forceRemove(*updateFile);
    openTitle->showActPage();
    if (MainWindow *window = MainWindow::existing())
        window->refreshLists();
    PreviewDock::refreshMediaAndAlbums();
    return TitleUpdateResult::Applied;
}

// The level the user lets fetch now, 1 when the dialog was closed.
int applyUpdateAskLevel(const TitleFileList &fileList)
{
    DownloadTitleUpdate dialog(fileList.filesSize(1), fileList.filesSize(0), prompts::dialogParent());
    if (fileList.filesSize(1) == fileList.filesSize(0)) {
        dialog.hideVideo();
        dialog.checkVideo();
    }
    dialog.hideForAll();
    return prompts::runDialog(&dialog) == QDialog::Accepted ? dialog.choice() : 1;
}

} // namespace

QString freeTitleDownloadKey(const QString &key)
{
    if (!applyUpdateKeyBusy(key))
        return key;
    for (int n = 0;; ++n) {
        const QString candidate = key + QString::number(n);
        if (!applyUpdateKeyBusy(candidate))
            return candidate;
    }
}

TitleUpdateResult applyTitleUpdate(QFile *updateFile, const QString &dateText, TitleFileList &fileList)
{
    const QString titleFile = openTitle ? openTitle->fileName() : QString();
    const QString key = QFileInfo(titleFile).dir().dirName().toLower();
    if (!updateFile || titleFile.isEmpty() || key.isEmpty())
        return TitleUpdateResult::Refused;
    TitleCatalogTitleDownload::stopFilesOfFolder(key);
    const TitleUpdateResult result = applyUpdateRunUpgrade(updateFile, dateText, fileList);
    if (result != TitleUpdateResult::Applied)
        return result;

    // The base files come at once, in the background; when some do not
    // arrive whole, the download says so as it ends.
    TitleFileList base = fileList;
    base.removeKindsBelow(2);
    if (!base.files.isEmpty()) {
        fileList.removeKindsFrom(2);
        new TitleCatalogTitleDownload(freeTitleDownloadKey(key), nullptr, base, false, false, false, false);
    }

    NetErrorInfo incomplete;
    if (!fileList.files.isEmpty()) {
        const int level = applyUpdateAskLevel(fileList);
        fileList.removeKindsBelow(level);
        if (!fileList.files.isEmpty()) {
            const QString name = freeTitleDownloadKey(key);
            {
                ModalTitleDownload download(fileList, nullptr, false, false, name);
                download.setWindowTitle(applyUpdateText("Aktualizace"));
                prompts::runProgressDialog(&download);
                NetErrorInfo cancelled;
                if (const TitleCatalogTitleDownload *engine = download.takeDownload(&cancelled);
                    engine && engine->endedIncomplete()) {
                    incomplete.message = engine->errors().join(QStringLiteral("\n\n"));
                    incomplete.incomplete = true;
                }
            }
            // An incomplete download stays registered: the title's row reads
            // it and offers to try again.
            if (!incomplete.incomplete)
                TitleCatalogTitleDownload::remove(name);
        }
    }
    prompts::information(prompts::dialogParent(), applyUpdateText("Hotovo"),
                            applyUpdateText("Upgrade proběhl úspěšně."));
    showNetErrorMessage(incomplete, prompts::dialogParent(), QString());
    return TitleUpdateResult::Applied;
}

} // namespace vq
