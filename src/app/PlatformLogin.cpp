#include "app/PlatformLogin.h"

namespace vq {

bool useTeacherLogin()
{
    return false;
}

} // namespace vq
