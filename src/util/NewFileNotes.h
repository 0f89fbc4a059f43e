#ifndef VQ_NEWFILENOTES_H
#define VQ_NEWFILENOTES_H

#include <QString>

#include <functional>

namespace vq {

// While one is alive, the picture and file imports tell it the full path of
// each file they are about to make, before they make it (a file they reuse
// is not told): an insert notes its copies so that a run that ends before
// their row is saved leaves none of them. The innermost one is told.
class NewFileNotes
{
public:
    using Note = std::function<void(const QString &path)>;

    explicit NewFileNotes(Note note);
    ~NewFileNotes();
    NewFileNotes(const NewFileNotes &) = delete;
    NewFileNotes &operator=(const NewFileNotes &) = delete;

    // Called by the imports for a file about to be made.
    static void aboutToMake(const QString &path);

private:
    Note note;
    NewFileNotes *outer;
};

} // namespace vq

#endif
