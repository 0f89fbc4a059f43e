#include "FakeXdgOpen.h"

#include <QFile>

namespace vqtest {

bool FakeXdgOpen::install(QString *error)
{
    if (!tools.isValid()) {
        *error = tools.errorString();
        return false;
    }
    logPath = tools.filePath(QStringLiteral("opened.log"));
    QFile script(tools.filePath(QStringLiteral("xdg-open")));
    if (!script.open(QIODevice::WriteOnly)
        || script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1'\n").arg(logPath).toUtf8()) < 0) {
        *error = script.errorString();
        return false;
    }
    script.close();
    if (!script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeUser)) {
        *error = script.errorString();
        return false;
    }
    // The desktop's handler is looked up on the PATH: the stand-in first.
    qputenv("PATH", tools.path().toUtf8() + ':' + qgetenv("PATH"));
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("KDE_FULL_SESSION");
    qunsetenv("GNOME_DESKTOP_SESSION_ID");
    return true;
}

QString FakeXdgOpen::logged() const
{
    QFile log(logPath);
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).trimmed() : QString();
}

void FakeXdgOpen::clear() const
{
    QFile::remove(logPath);
}

} // namespace vqtest
