// The files that wait for the title's state in its folder: the pending files
// of imports, upgrades and saves of configuration files, and what a run cut
// short left of them.

#include "titledb/VarnelFile.h"

#include "titledb/TitleContext.h"
#include "titledb/TitlePendingFiles.h"
#include "util/PathConfinement.h"

#include <QFileInfo>

namespace vq {

namespace {

// The original title's folder when the title file is the home copy the
// window opened (its exercises and pictures are still written there);
// empty otherwise.
QString varnelOriginalFolder(const QString &titleFile)
{
    if (titlecontext::homeMode == 0 || titlecontext::docFolder().isEmpty())
        return QString();
    const QString folder = QFileInfo(titleFile).absolutePath();
    const QString original = titlecontext::docFolderPath(false);
    if (!isSameFolder(folder, titlecontext::docFolderPath(true)) || isSameFolder(folder, original))
        return QString();
    return original;
}

} // namespace

TitlePendingFiles *VarnelFile::pendingFiles()
{
    if (!database || readOnly || fileName_.isEmpty())
        return nullptr;
    removeWaitingLeftoverFiles();
    if (!pendingFileList) {
        pendingFileList = std::make_unique<TitlePendingFiles>(fileName_);
        pendingFileList->setOriginalFolder(varnelOriginalFolder(fileName_));
    }
    return pendingFileList.get();
}

void VarnelFile::settlePendingFiles(TitlePendingFiles::Outcome outcome)
{
    removeWaitingLeftoverFiles();
    if (pendingFileList && !pendingFileList->isEmpty())
        pendingFileList->settle(outcome, database.get());
}

void VarnelFile::removeLeftoverFiles()
{
    TitlePendingFiles *pending = pendingFiles();
    if (pending && pending->load())
        settlePendingFiles(TitlePendingFiles::Outcome::Reopened);
}

void VarnelFile::removeWaitingLeftoverFiles()
{
    if (!leftoversWaiting)
        return;
    leftoversWaiting = false;
    removeLeftoverFiles();
}

} // namespace vq
