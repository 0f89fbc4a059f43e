/*
 * Syncs the settings store before reading its file, so changes still held in memory count.
 */
#include "SettingsFile.h"

#include "app/VarnelSettings.h"

#include <QFile>

namespace vqtest {

QByteArray settingsFileBytes()
{
    vq::settingsStore()->sync();
    QFile file(vq::settingsStore()->fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace vqtest
