#ifndef VQ_SERVERFILES_H
#define VQ_SERVERFILES_H

#include <QStringList>

namespace vq {

// The WebM videos left on the title server when a web item's files were
// downloaded: each the title's folder name, "/", the subfolder and "/" when
// there is one, and the file name. Empty at start.
extern QStringList serverOnlyWebmFiles;

} // namespace vq

#endif
