#include "util/NewFileNotes.h"

namespace vq {

namespace {

// Imports run on the window's thread; one that another thread runs has no
// insert around it.
thread_local NewFileNotes *newFileNotesCurrent = nullptr;

} // namespace

NewFileNotes::NewFileNotes(Note note)
    : note(std::move(note))
    , outer(newFileNotesCurrent)
{
    newFileNotesCurrent = this;
}

NewFileNotes::~NewFileNotes()
{
    newFileNotesCurrent = outer;
}

void NewFileNotes::aboutToMake(const QString &path)
{
    if (newFileNotesCurrent && newFileNotesCurrent->note)
        newFileNotesCurrent->note(path);
}

} // namespace vq
