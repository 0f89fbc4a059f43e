#ifndef VQ_MEDIAINFO_H
#define VQ_MEDIAINFO_H

#include <QString>
#include <QStringList>

namespace vq {

// MediaInfoLib is loaded at run time through its C interface, on the first
// question. loadMediaInfo opens the library from the candidates below and
// resolves its seventeen MediaInfoA_ functions; 1 when loaded, -1 otherwise
// (the handle stays null). It does not check whether the library is loaded
// already: call it only while mediaInfoHandle() is null.
int loadMediaInfo();
// As loadMediaInfo, trying the given library paths in order.
int loadMediaInfoFrom(const QStringList &candidates);
// The library names tried by loadMediaInfo, in order: the loader's search
// path, the application's own folder, then the usual library folders. The
// working folder is never searched.
QStringList mediaInfoLibraryCandidates();
// The open library, null when not loaded.
void *mediaInfoHandle();
// Closes the library again (null handle); the next question loads it anew.
void unloadMediaInfo();

// The playing time of the file in milliseconds as MediaInfoLib reports it for
// the General stream, or -1 when the library is missing, cannot open the file
// or reports no number.
int mediaInfoDurationMs(const QString &path);

} // namespace vq

#endif
