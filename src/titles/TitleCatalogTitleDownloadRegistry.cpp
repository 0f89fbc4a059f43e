/*
 * Keeps the application's title downloads in one static map by key and acts across them: lookup,
 * removal, activity, the pause around quitting, and stopping the files of one folder. The map, the
 * keys paused for quitting and the quit flag are function-local statics handed out by reference,
 * so callers change the shared object itself. The scans for activity and for folders pass over
 * downloads whose state is 0 or has Failed set. pauseAllForQuit() and resumeAfterQuit() form a
 * pair joined by the flag and the list of keys.
 */
#include "app/AppWindow.h"
#include "titledb/WindowState.h"
#include "titles/TitleCatalogTitleDownload.h"

#include "net/NetUtils.h"

#include <QCoreApplication>
#include <QWidget>

namespace vq {

QHash<QString, TitleCatalogTitleDownload *> &TitleCatalogTitleDownload::registry()
{
    static QHash<QString, TitleCatalogTitleDownload *> downloads;
    return downloads;
}

QStringList &TitleCatalogTitleDownload::pausedForQuit()
{
    static QStringList keys;
    return keys;
}

bool &TitleCatalogTitleDownload::quitPauseActive()
{
    static bool active = false;
    return active;
}

// Chosen anew at each call, so the answer changes once a main window exists.
NetUtils *TitleCatalogTitleDownload::fileService()
{
    if (appwindow::exists())
        return windowstate::netUtils();
    // Without a main window (tests, the library before the window) the
    // files go through one service that lives as long as the application.
    static NetUtils *service = nullptr;
    if (!service)
        service = new NetUtils(QCoreApplication::instance());
    return service;
}

TitleCatalogTitleDownload *TitleCatalogTitleDownload::find(const QString &key)
{
    // Gives null for an unknown key.
    return registry().value(key);
}

// The key is free at once, while the object lives until control returns to the event loop, so a
// download's own code may still be running.
void TitleCatalogTitleDownload::remove(const QString &key)
{
    if (TitleCatalogTitleDownload *download = registry().take(key))
        download->deleteLater();
}

// Deletes on the spot, so it must not be reached from inside the download's own methods. An
// unknown key gives null, which delete ignores.
void TitleCatalogTitleDownload::removeNow(const QString &key)
{
    delete registry().take(key);
}

void TitleCatalogTitleDownload::destroyAll()
{
    // The map is emptied before the objects die, so a lookup made during a destructor cannot find
    // a half-destroyed download.
    const QHash<QString, TitleCatalogTitleDownload *> downloads = registry();
    registry().clear();
    pausedForQuit().clear();
    qDeleteAll(downloads);
}

void TitleCatalogTitleDownload::showIn(QWidget *window)
{
    shownIn = window;
}

int TitleCatalogTitleDownload::activityFlags(bool withShown)
{
    int flags = 0;
    for (const TitleCatalogTitleDownload *download : qAsConst(registry())) {
        if (download->state == 0 || (download->state & Failed)
            || (!withShown && download->shownIn && download->shownIn->isVisible()))
            continue;
        const int kind = (download->state & Database) ? 0x200 : 0x2000;
        // The first download of a kind sets the kind's bit, further ones the bit below: one
        // database gives 0x200, two or more give 0x300; for the others it is 0x2000 and 0x3000.
        flags |= (flags & kind) ? kind >> 1 : kind;
    }
    return flags;
}

void TitleCatalogTitleDownload::pauseAllForQuit()
{
    quitPauseActive() = true;
    for (TitleCatalogTitleDownload *download : qAsConst(registry())) {
        // Compares the whole state, so downloads already paused or fetching files are left alone
        // and not resumed later.
        if (download->state != Database && download->state != (Workbook | Database))
            continue;
        // Keys and not pointers, so a download removed in the meantime is simply not found on
        // resuming.
        pausedForQuit().append(download->key);
        download->togglePause();
    }
}

void TitleCatalogTitleDownload::resumeAfterQuit()
{
    if (!quitPauseActive())
        return;
    quitPauseActive() = false;
    while (!pausedForQuit().isEmpty()) {
        TitleCatalogTitleDownload *download = find(pausedForQuit().takeFirst());
        // togglePause() works both ways; without this test it would pause a download that was
        // resumed in the meantime.
        if (download
            && (download->state == (Database | Paused) || download->state == (Workbook | Database | Paused)))
            download->togglePause();
    }
}

namespace {

QString workbookFolderOf(const TitleFileList &workbook)
{
    // Lower-cased, so "Abc/one" gives "abc". The folder it is compared with must come in lower
    // case.
    const int slash = workbook.name.indexOf('/');
    return QString::fromUtf8(workbook.name.left(slash)).toLower();
}

} // namespace

bool TitleCatalogTitleDownload::isFolderPending(const QString &folder)
{
    for (const TitleCatalogTitleDownload *download : qAsConst(registry())) {
        if (download->state == 0 || (download->state & Failed))
            continue;
        if (download->key == folder)
            return true;
        for (const TitleFileList &workbook : download->fileList.workbooks)
            if ((workbook.size != 0 || !workbook.files.isEmpty()) && workbookFolderOf(workbook) == folder)
                return true;
    }
    return false;
}

void TitleCatalogTitleDownload::stopFilesOfFolder(const QString &folder)
{
    // A snapshot of the pointers, so that changes to the registry during doNext() do not disturb
    // the loop.
    const QList<TitleCatalogTitleDownload *> downloads = registry().values();
    for (TitleCatalogTitleDownload *download : downloads) {
        if (download->state == 0 || (download->state & Failed))
            continue;
        if (download->key == folder) {
            TitleFileList &title = download->fileList;
            if (title.size != 0 || title.files.isEmpty())
                continue;
            // Emptied before doNext(), which would otherwise start the same files again. An item
            // not yet current needs no more than this, as doNext() will pass it over.
            title.files.clear();
            if (download->currentItem < 0) {
                title.stopBackgroundDownloads();
                download->doNext();
            }
            continue;
        }
        for (int i = 0; i < download->fileList.workbooks.size(); ++i) {
            TitleFileList &workbook = download->fileList.workbooks[i];
            if (workbook.size != 0 || workbook.files.isEmpty() || workbookFolderOf(workbook) != folder)
                continue;
            workbook.files.clear();
            if (download->currentItem == i) {
                workbook.stopBackgroundDownloads();
                download->doNext();
            }
        }
    }
}

} // namespace vq
