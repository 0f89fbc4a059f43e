/*
 * Provides the settings object through one global pointer: it starts null, and settingsStore
 * creates the object on demand and returns the same one while the pointer stays set.
 */
#include "app/VarnelSettings.h"

namespace vq {

VarnelSettings *settings = nullptr;

VarnelSettings::VarnelSettings(const QString &organization, const QString &application)
    : QSettings(organization, application)
{
}

void VarnelSettings::setValue(const QString &key, const QVariant &value)
{
    QSettings::setValue(key, value);
}

VarnelSettings *createSettings()
{
    return new VarnelSettings(QStringLiteral("Quorvel"), QStringLiteral("Folvex"));
}

VarnelSettings *settingsStore()
{
    if (!settings)
        settings = createSettings();
    return settings;
}

} // namespace vq
