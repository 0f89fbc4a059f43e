#ifndef VQ_SAVEFILELEFTOVERS_H
#define VQ_SAVEFILELEFTOVERS_H

#include <QString>

namespace vq {

// A file written whole through QSaveFile that replaces an existing one is
// first given a name of its own beside it, the final name followed by "."
// and six ASCII letters, and renamed over the final one at the end of the
// commit: a run killed between the two leaves that file behind.

// True when name has that form for finalName.
bool isSaveFileLeftoverName(const QString &name, const QString &finalName);
// Removes the leftovers of interrupted commits of the file at path. Only
// files and links of exactly that form go, links as links.
void removeSaveFileLeftovers(const QString &path);

} // namespace vq

#endif
