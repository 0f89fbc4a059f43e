// The files that wait for the title's state in its folder: the pending files
// of imports, upgrades and saves of configuration files, and what a run cut
// short left of them.

#include "titledb/VarnelFile.h"

#include "titledb/TitlePendingFiles.h"

namespace vq {

TitlePendingFiles *VarnelFile::pendingFiles()
{
    if (!database || readOnly || fileName_.isEmpty())
        return nullptr;
    if (!pendingFileList)
        pendingFileList = std::make_unique<TitlePendingFiles>(fileName_);
    return pendingFileList.get();
}

void VarnelFile::settlePendingFiles(TitlePendingFiles::Outcome outcome)
{
    if (pendingFileList && !pendingFileList->isEmpty())
        pendingFileList->settle(outcome, database.get());
}

void VarnelFile::removeLeftoverFiles()
{
    TitlePendingFiles *pending = pendingFiles();
    if (pending && pending->load())
        settlePendingFiles(TitlePendingFiles::Outcome::Reopened);
}

} // namespace vq
