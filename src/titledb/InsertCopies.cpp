#include "titledb/InsertCopies.h"

#include "titledb/TitlePendingFiles.h"
#include "titledb/VarnelFile.h"

namespace vq {

namespace {

thread_local InsertCopies *insertCopiesActive = nullptr;

} // namespace

InsertCopies::InsertCopies()
    : outer(insertCopiesActive)
    , title(openTitle)
    , notes([this](const QString &path) { root()->note(path); })
{
    insertCopiesActive = this;
}

InsertCopies *InsertCopies::root()
{
    InsertCopies *first = this;
    while (first->outer)
        first = first->outer;
    return first;
}

InsertCopies::~InsertCopies()
{
    insertCopiesActive = outer;
    if (outer)
        return;
    // A name noted but never made is no copy of this insert; one made holds
    // its note to the file as it was made.
    if (title && !noted.isEmpty()) {
        if (TitlePendingFiles *pending = title->pendingFiles()) {
            pending->forgetUnmadeFiles(noted);
            pending->madeNewFiles(noted);
        }
    }
}

void InsertCopies::note(const QString &path)
{
    if (!title)
        return;
    // A file outside the title's own folders (its home copy) is not noted;
    // only what the list holds is ever taken back.
    if (TitlePendingFiles *pending = title->pendingFiles()) {
        pending->addNewFile(path);
        noted.append(path);
    }
}

void InsertCopies::discard()
{
    if (outer) {
        root()->discard();
        return;
    }
    if (!title || noted.isEmpty())
        return;
    if (TitlePendingFiles *pending = title->pendingFiles())
        pending->discardNewFiles(noted);
    noted.clear();
}

} // namespace vq
