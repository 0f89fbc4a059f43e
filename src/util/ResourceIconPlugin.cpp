#include "util/ResourceIconPlugin.h"

#include "util/ResourceIconEngine.h"

namespace vq {

QIconEngine *ResourceIconPlugin::create(const QString &fileName)
{
    // No engine of its own for other files: QIcon then makes its own.
    return ResourceIconEngine::takes(fileName) ? new ResourceIconEngine : nullptr;
}

} // namespace vq

#include "moc_ResourceIconPlugin.cpp"
