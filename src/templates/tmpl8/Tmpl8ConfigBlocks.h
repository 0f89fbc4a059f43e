#ifndef VQ_TMPL8CONFIGBLOCKS_H
#define VQ_TMPL8CONFIGBLOCKS_H

#include <QString>

namespace vq {

// The fixed parts of every template-8 configuration file: the head up to
// the workspace, the help and final message between the task and the
// containers, and everything after the items.
QString tmpl8ConfigHead();
QString tmpl8ConfigHelpAndFinal();
QString tmpl8ConfigTail();

} // namespace vq

#endif
