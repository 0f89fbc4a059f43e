#ifndef VQ_INSERTCOPIES_H
#define VQ_INSERTCOPIES_H

#include "util/NewFileNotes.h"

#include <QPointer>
#include <QStringList>

namespace vq {

class VarnelFile;

// The files one insert copies into the open title (a picture, its scaled
// copy, a sound) while it is alive: each is noted in the title's pending
// files before it is made, so that it goes with its row's fate (from the
// moment its writer has written the file, just before the file takes its
// name, the note holds to that file as written), and an insert whose row
// was not written takes them back at once. One made while
// another is alive belongs to the same insert (the picture, then its scaled
// copy for the row): both speak for all of the insert's copies.
class InsertCopies
{
public:
    InsertCopies();
    ~InsertCopies();
    InsertCopies(const InsertCopies &) = delete;
    InsertCopies &operator=(const InsertCopies &) = delete;

    // The row was not written: the copies this insert made go now.
    void discard();

private:
    void note(const QString &path);
    InsertCopies *root();

    InsertCopies *outer;
    QPointer<VarnelFile> title;
    QStringList noted;
    NewFileNotes notes;
};

} // namespace vq

#endif
