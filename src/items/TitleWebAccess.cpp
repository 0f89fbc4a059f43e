/*
 * Works out which folders belong to the open title and hands them, with the caller's extra folders
 * and the two permitted schemes, to the page isolation functions. The list is built anew for each
 * call.
 */
#include "items/TitleWebAccess.h"

#include "mainwindow/MainWindow.h"
#include "net/IsolatedWebPage.h"
#include "titledb/TitleContext.h"

#include <QDir>
#include <QFileInfo>

namespace vq {

QStringList titleContentFolders()
{
    QStringList folders;
    const QString own = titlecontext::docFolder();
    // The root folder would admit the whole file system, so it counts as no title.
    if (own.isEmpty() || own == QLatin1String("/"))
        return folders;
    folders << own;
    const QString name = QFileInfo(own).fileName();
    if (titlecontext::homeMode != 0 && !titlecontext::homeDocumentsDir().isEmpty())
        folders << titlecontext::docFolderPath(true);
    const QString cache = MainWindow::cacheDocumentsDir();
    // The mirror carries the last part of the title folder's path as its name; without such a name
    // it is left out.
    if (!cache.isEmpty() && !name.isEmpty()) {
        const QString mirror = QDir(cache).filePath(name);
        if (QFileInfo(mirror).isDir())
            folders << mirror;
    }
    return folders;
}

void confineToTitle(QWebPage *page, const QStringList &extraFolders)
{
    isolateWebPage(page, titleContentFolders() + extraFolders, {QStringLiteral("qrc"), QStringLiteral("data")});
}

void confineNewPageToTitle(QWebPage *page, const QStringList &extraFolders)
{
    isolateNewWebPage(page, titleContentFolders() + extraFolders, {QStringLiteral("qrc"), QStringLiteral("data")});
}

} // namespace vq
