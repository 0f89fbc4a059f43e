#include "util/ServerFiles.h"

namespace vq {

QStringList serverOnlyWebmFiles;

} // namespace vq
