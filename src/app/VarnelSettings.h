#ifndef VQ_VARNELSETTINGS_H
#define VQ_VARNELSETTINGS_H

#include <QSettings>
#include <QString>

namespace vq {

// The user settings store: Qt's native format in the user scope, for the
// organisation and application of the program.
class VarnelSettings : public QSettings
{
public:
    VarnelSettings(const QString &organization, const QString &application);

    // A plain forwarder, so that every write of the program passes one place.
    void setValue(const QString &key, const QVariant &value);
};

// The one settings store of the process; made by createSettings at start-up
// and never deleted.
extern VarnelSettings *settings;

VarnelSettings *createSettings();

// The settings store, created on first use when the start-up has not made it
// yet (code run by tests or before the start-up).
VarnelSettings *settingsStore();

} // namespace vq

#endif
