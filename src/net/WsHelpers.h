#ifndef VQ_WSHELPERS_H
#define VQ_WSHELPERS_H

#include <QString>

namespace vq {

// The client build text sent with log-ins and news requests: the build
// followed by "#linux".
QString clientVersionString();

} // namespace vq

#endif
