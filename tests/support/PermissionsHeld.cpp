/*
 * Drops the root capabilities that override file permissions, so that mode 0 works as a refusal in
 * tests; a run under another effective user needs no change.
 */
#include "PermissionsHeld.h"

#include <QFile>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vqtest {

bool holdToFilePermissions(QString *problem)
{
    if (geteuid() != 0)
        return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the interface takes two blocks of 32 bits; both capabilities lie in the first.
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) {
        if (problem)
            *problem = QStringLiteral("capget failed");
        return false;
    }
    const quint32 overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    data[0].effective &= ~overrides;
    // Leaving the permitted set as it was would let the thread raise them again.
    data[0].permitted &= ~overrides;
    data[0].inheritable &= ~overrides;
    if (syscall(SYS_capset, &header, data) != 0) {
        if (problem)
            *problem = QStringLiteral("capset failed");
        return false;
    }
    return true;
}

bool makeUnreadable(const QString &path)
{
    return QFile::setPermissions(path, QFileDevice::Permissions());
}

} // namespace vqtest
