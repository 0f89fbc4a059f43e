#ifndef VQ_RESOURCEICONPLUGIN_H
#define VQ_RESOURCEICONPLUGIN_H

#include <QIconEnginePlugin>

namespace vq {

// Gives an icon made from a PNG picture built into the program the engine
// that decodes it when it is first painted (ResourceIconEngine). Built in as
// a static plug-in: QIcon asks the icon engine plug-ins for a file's suffix
// before it makes its own engine.
class ResourceIconPlugin : public QIconEnginePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QIconEngineFactoryInterface_iid FILE "ResourceIconPlugin.json")

public:
    QIconEngine *create(const QString &fileName = QString()) override;
};

} // namespace vq

#endif
