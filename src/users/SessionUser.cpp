#include "users/SessionUser.h"

namespace vq {
namespace sessionuser {

namespace {

const SessionUserHost *registeredHost = nullptr;

} // namespace

void setHost(const SessionUserHost *host)
{
    registeredHost = host;
}

QString login()
{
    return registeredHost ? registeredHost->currentUserLogin() : QString();
}

} // namespace sessionuser
} // namespace vq
