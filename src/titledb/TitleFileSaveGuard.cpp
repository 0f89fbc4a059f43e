/*
 * Notes one path on construction and takes the note off on destruction.
 */
#include "titledb/TitleFileSaveGuard.h"

#include "titledb/TitlePendingFiles.h"
#include "titledb/VarnelFile.h"

namespace vq {

TitleFileSaveGuard::TitleFileSaveGuard(const QString &path)
{
    TitlePendingFiles *pending = openTitle ? openTitle->pendingFiles() : nullptr;
    if (pending && pending->addSaving(path, QString())) {
        // Set only once the note was made; a null title tells the destructor there is nothing to
        // take off.
        title = openTitle;
        this->path = path;
    }
}

TitleFileSaveGuard::~TitleFileSaveGuard()
{
    if (!title)
        return;
    if (TitlePendingFiles *pending = title->pendingFiles())
        pending->doneSaving(path, QString());
}

} // namespace vq
