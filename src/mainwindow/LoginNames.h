#ifndef VQ_LOGINNAMES_H
#define VQ_LOGINNAMES_H

#include <QString>

namespace vq {

// True for an empty login and for "anonymous" in any letter case.
bool isAnonymousLogin(const QString &login);

} // namespace vq

#endif
