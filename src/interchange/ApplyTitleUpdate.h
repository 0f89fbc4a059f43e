#ifndef VQ_APPLYTITLEUPDATE_H
#define VQ_APPLYTITLEUPDATE_H

#include <QString>

class QFile;

namespace vq {

class TitleFileList;

// Brings the open title up to the downloaded update database (taken over and
// removed afterwards). This program does not yet upgrade titles: the title
// stays as it was and the user is told that the update was not applied.
// True when the update was applied.
bool applyTitleUpdate(QFile *file, const QString &titleCode, const TitleFileList &info);

} // namespace vq

#endif
