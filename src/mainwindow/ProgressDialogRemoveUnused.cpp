/*
 * Clears a title's folder of unused media in timed steps: the constructor takes the inventory of
 * what is referenced, the first show starts a timer, removeUnused() gathers the candidates, and
 * removeUnusedStep() handles one and schedules the next. The steps share the candidate list, its
 * index and the inventory. Files are judged by their name alone, while handleFolder() may delete a
 * folder whole, delete some of its videos or leave it as it is.
 */
#include "mainwindow/ProgressDialogRemoveUnused.h"

#include "items/WebItem.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "titledb/TitleMediaList.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

namespace {

// Player pages larger than this are never read.
constexpr qint64 removeUnusedMaxPage = 10485760;

bool removeUnusedIsPlayerPage(const QString &name)
{
    const QString lower = name.toLower();
    return lower == QLatin1String("swfplay.html") || lower == QLatin1String("jarisflvplayer.html");
}

} // namespace

namespace vq {

ProgressDialogRemoveUnused::ProgressDialogRemoveUnused(QWidget *parent)
    : QProgressDialog(tr("Probíhá vyhledávání souborů"), tr("Zastavit"), 0, 0, parent, Qt::Tool)
{
    setWindowTitle(tr("Odstranění nepoužitých souborů"));
    // The success flag is written through the pointer and read only in removeUnused().
    inventory = std::make_unique<TitleMediaList>(&inventoryOk, nullptr, TitleMediaList::ExcludeHome,
                                                 QString());
    titleFolder = titlecontext::docFolder() + QLatin1Char('/');
}

// Defined here because the header only forward-declares TitleMediaList, and unique_ptr needs the
// complete type to delete it.
ProgressDialogRemoveUnused::~ProgressDialogRemoveUnused() = default;

void ProgressDialogRemoveUnused::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    // A second show must not start a second chain of steps over the same candidates.
    if (started)
        return;
    started = true;
    QTimer::singleShot(100, this, &ProgressDialogRemoveUnused::removeUnused);
}

void ProgressDialogRemoveUnused::collectCandidates()
{
    const QDir::Filters files = QDir::Files | QDir::Hidden;
    const QDir::Filters folders = QDir::AllDirs | QDir::NoDotAndDotDot;
    for (const char *media : {"images", "audio", "video", "ext"}) {
        const QString name = QLatin1String(media);
        listFilesRecursive(candidates, titleFolder + name, name + QLatin1Char('/'), files);
    }
    // Only the files directly in swf; its folders are sorted out below.
    for (const QString &name : QDir(titleFolder + QStringLiteral("swf")).entryList(files, QDir::NoSort))
        candidates << QStringLiteral("swf/") + name;
    const QDir userSwf(titleFolder + QStringLiteral("swf/user_swf"));
    for (const QString &name : userSwf.entryList(files, QDir::NoSort))
        candidates << QStringLiteral("swf/user_swf/") + name;
    const QStringList exercises = QDir(titleFolder + QStringLiteral("swf")).entryList(folders, QDir::NoSort);
    for (const QString &name : exercises) {
        if (inventory->swfFolders.value(name.toLower()) == TitleMediaList::ListedFolder)
            listFilesRecursive(candidates, titleFolder + QStringLiteral("swf/") + name,
                               QStringLiteral("swf/") + name + QLatin1Char('/'), files);
    }
    // Files come before folders, and this count is the border: with 12 files and 3 folders,
    // indexes 0 to 11 are files and 12 to 14 folders. Nothing but folders may be appended after
    // it.
    fileCount = candidates.size();
    for (const QString &name : exercises) {
        if (inventory->swfFolders.value(name.toLower()) == TitleMediaList::ListedFolder)
            continue;
        // user_swf is never a candidate itself, only the folders in it are, so it is not removed
        // as a whole.
        if (name.toLower() != QLatin1String("user_swf")) {
            candidates << QStringLiteral("swf/") + name;
            continue;
        }
        const QDir user(titleFolder + QStringLiteral("swf/") + name);
        for (const QString &sub : user.entryList(folders, QDir::NoSort))
            candidates << QStringLiteral("swf/") + name + QLatin1Char('/') + sub;
    }
}

void ProgressDialogRemoveUnused::removeUnused()
{
    // Without a good inventory, files in use could pass for unused, so nothing is listed or
    // deleted.
    if (!inventoryOk) {
        close();
        return;
    }
    collectCandidates();
    if (candidates.isEmpty()) {
        close();
        return;
    }
    // The range was 0 to 0 until now, which Qt shows as a busy bar.
    setMaximum(candidates.size());
    index = 0;
    setValue(0);
    setLabelText(tr("Probíhá zpracování"));
    QTimer::singleShot(100, this, &ProgressDialogRemoveUnused::removeUnusedStep);
}

void ProgressDialogRemoveUnused::removeUnusedStep()
{
    // Also covers a call before the candidates are collected, when the list is empty.
    if (index >= candidates.size())
        return;
    const QString p = candidates.at(index);
    if (index < fileCount) {
        if (!inventory->containsFileName(p)) {
            // Names that leave the title folder are not touched.
            const QString target = resolveEntryInside(titleFolder, p);
            if (!target.isEmpty())
                removeFile(target);
        }
    } else {
        handleFolder(p);
    }
    ++index;
    if (index < candidates.size()) {
        setValue(index);
        // Back through the event loop, so the dialog can repaint and take clicks between
        // deletions.
        QTimer::singleShot(0, this, &ProgressDialogRemoveUnused::removeUnusedStep);
    } else {
        close();
    }
}

void ProgressDialogRemoveUnused::handleFolder(const QString &folder)
{
    const QString target = resolveEntryInside(titleFolder, folder);
    if (target.isEmpty())
        return;
    bool deeper = false;
    const QStringList used = inventory->filesInFolder(&deeper, folder);
    // With deeper set the folder stays whole, whatever the list holds.
    if (deeper)
        return;
    if (used.isEmpty()) {
        // A link in place of the folder goes as a link.
        removeDirRecursive(target);
        return;
    }
    // One used file that is no player page keeps everything: with swfplay.html and index.html in
    // use, nothing is removed.
    for (const QString &name : used) {
        if (!removeUnusedIsPlayerPage(name))
            return;
    }
    // Used only through its player pages: only the videos they do not play go.
    QStringList sources;
    // If one page fails, all videos stay, since that page might play any of them.
    if (!playerSources(folder, used, sources))
        return;
    // Lists only the folder's own level; videos in its subfolders are left alone.
    const QStringList videos = QDir(target).entryList({QStringLiteral("*.flv"), QStringLiteral("*.f4v")},
                                                      QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QString &video : videos) {
        if (sources.contains(video))
            continue;
        const QString path = resolveEntryInside(titleFolder, folder + QLatin1Char('/') + video);
        if (!path.isEmpty())
            removeFile(path);
    }
}

bool ProgressDialogRemoveUnused::playerSources(const QString &folder, const QStringList &pages,
                                               QStringList &sources) const
{
    for (const QString &page : pages) {
        const QString path = resolveInside(titleFolder, folder + QLatin1Char('/') + page);
        QFile file(path);
        QByteArray bytes;
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || !readLimitedFile(file, removeUnusedMaxPage, &bytes))
            return false;
        // The two kinds of page name their video differently. The test for one name is enough
        // because handleFolder() passes only these two kinds.
        const QString source = page.toLower() == QLatin1String("swfplay.html")
                                   ? WebItem::embedSrc(WebItem::decodePage(bytes))
                                   : WebItem::flashVarSource(bytes);
        if (source.isEmpty())
            return false;
        // Compared as paths relative to the folder, "." and ".." steps gone.
        const QString clean = QDir::cleanPath(source);
        // "./a.flv" and "x/../a.flv" both become "a.flv", the bare form in which handleFolder()
        // looks up a video.
        if (!sources.contains(clean))
            sources << clean;
    }
    return true;
}

void runRemoveUnusedDialog()
{
    // On the stack: when the modal run returns, the inventory goes with the dialog, and a step
    // still on its timer no longer fires.
    ProgressDialogRemoveUnused dialog(prompts::dialogParent());
    prompts::runProgressDialog(&dialog);
}

} // namespace vq
