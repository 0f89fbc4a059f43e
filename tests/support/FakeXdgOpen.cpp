#include "FakeXdgOpen.h"

#include <QFile>

namespace vqtest {

bool installXdgOpenStandIn(const QTemporaryDir &folder, const QByteArray &script, QString *error)
{
    if (!folder.isValid()) {
        *error = folder.errorString();
        return false;
    }
    QFile program(folder.filePath(QStringLiteral("xdg-open")));
    if (!program.open(QIODevice::WriteOnly) || program.write(script) < 0) {
        *error = program.errorString();
        return false;
    }
    program.close();
    if (!program.setPermissions(program.permissions() | QFile::ExeOwner | QFile::ExeUser)) {
        *error = program.errorString();
        return false;
    }
    // The desktop's handler is looked up on the PATH: the stand-in first.
    qputenv("PATH", folder.path().toUtf8() + ':' + qgetenv("PATH"));
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("KDE_FULL_SESSION");
    qunsetenv("GNOME_DESKTOP_SESSION_ID");
    return true;
}

bool FakeXdgOpen::install(QString *error)
{
    logPath = tools.filePath(QStringLiteral("opened.log"));
    return installXdgOpenStandIn(tools, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1'\n").arg(logPath).toUtf8(),
                                 error);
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
