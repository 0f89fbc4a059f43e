#include "app/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>

namespace vq {

QString iniFilePath()
{
    return QStringLiteral("../vq.ini");
}

QString iniValue(const QString &key)
{
    // QSettings keeps parsed files in a process-wide cache that it refreshes
    // only when the size or time stamp of the file changed, which misses a
    // rewrite of the same size within the time-stamp granularity. A private
    // copy under a fresh name is always parsed from what the file holds now.
    QFile file(iniFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        return QString();
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/folvex-ini-XXXXXX.ini"));
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return QString();
    QSettings ini(copy.fileName(), QSettings::IniFormat);
    // The in-place editor writes UTF-8; read it back the same way.
    ini.setIniCodec("UTF-8");
    ini.beginGroup(QStringLiteral("vqcfg"));
    return ini.value(key).toString().trimmed();
}

bool writeBuiltInIniFile()
{
    const QString path = iniFilePath();
    const QFileInfo info(path);
    if (info.exists() && info.size() > 0)
        return false;
    QFile builtIn(QStringLiteral(":/ini/vq.ini"));
    if (!builtIn.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = builtIn.readAll();
    // Written beside the file and renamed into place: never left half-written.
    QSaveFile file(path);
    // A read-only installation folder is a valid set-up: the program then runs
    // on its defaults without the file.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush()
        || !file.commit()) {
        file.cancelWriting();
        qWarning("vq.ini: the built-in copy could not be written: %s", qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace vq
