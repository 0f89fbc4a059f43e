#ifndef VQ_FOLDERINSIDE_H
#define VQ_FOLDERINSIDE_H

#include <QString>
#include <QStringList>

namespace vq {

// What became of a folder that makeFolderInside was asked to make.
struct FolderMaking
{
    enum class Refusal {
        None,
        Outside,     // the path names no folder below the base folder
        Linked,      // a folder on the way, or the folder itself, is a link
        NotFolder,   // something other than a folder stands on the way
        Failed       // the system did not make or open a folder
    };

    Refusal refusal = Refusal::None;
    QString folder;      // the folder asked for, cleaned and absolute
    QString at;          // where it stopped: the link, what stands in a
                         // folder's place, the folder not made
    int error = 0;       // the system's error, for Failed
    QStringList made;    // the folders made, outermost first; none after
                         // makeFolderInside refused or failed (what it
                         // made went again)

    bool ok() const { return refusal == Refusal::None; }
    // Refused by the rule (a link on the way, a path out of the base
    // folder) rather than by the system.
    bool refused() const { return refusal == Refusal::Outside || refusal == Refusal::Linked; }
    // The user's sentence for it, naming the folders concerned; empty when
    // it was made.
    QString message() const;
};

// Makes the folder at path (absolute below base, or relative to base) with
// every missing folder above it, for a title whose folder is base: each
// folder below base is reached or made in its parent as that stands, one
// component at a time, never through a symbolic link (not even one that
// stays inside), so that nothing is ever made or opened outside base. A
// link anywhere below base, the folder itself included, refuses the path,
// as does a path that names base itself or leads out of it by its text.
// base itself is the program's choice: it is opened as its path leads, and
// made with its parents when it is missing. A folder that is there already
// is taken as it is. On a refusal or failure the folders this call made
// below base go again (while empty) and nothing else is touched.
FolderMaking makeFolderInside(const QString &base, const QString &path);
// As makeFolderInside, and the made folder is kept open: its descriptor
// (read-only, or only for lookups where it cannot be read; the caller
// closes it), so that what is made in it next lands there whatever is put
// on the way meanwhile. -1 when it was not made; *result tells why.
int openFolderInside(const QString &base, const QString &path, FolderMaking *result);

} // namespace vq

#endif
