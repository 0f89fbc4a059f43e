#include "player/qtav/WebKitMediaSource.h"

#include <QUrl>

#include <dlfcn.h>

namespace vq {

namespace {

// The few GStreamer calls needed, taken from the library the media service
// has already loaded; the program does not link GStreamer itself.
using RegistryGet = void *(*)();
using FindFeature = void *(*)(void *registry, const char *name, unsigned long type);
using FactoryType = unsigned long (*)();
using SetRank = void (*)(void *feature, unsigned int rank);
using Unref = void (*)(void *object);

struct GstCalls
{
    RegistryGet registryGet = nullptr;
    FindFeature findFeature = nullptr;
    FactoryType factoryType = nullptr;
    SetRank setRank = nullptr;
    Unref unref = nullptr;

    bool complete() const { return registryGet && findFeature && factoryType && setRank && unref; }
};

GstCalls loadedGstreamer()
{
    GstCalls calls;
    // RTLD_NOLOAD: only a library already in the process is used.
    void *library = dlopen("libgstreamer-1.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return calls;
    calls.registryGet = reinterpret_cast<RegistryGet>(dlsym(library, "gst_registry_get"));
    calls.findFeature = reinterpret_cast<FindFeature>(dlsym(library, "gst_registry_find_feature"));
    calls.factoryType = reinterpret_cast<FactoryType>(dlsym(library, "gst_element_factory_get_type"));
    calls.setRank = reinterpret_cast<SetRank>(dlsym(library, "gst_plugin_feature_set_rank"));
    calls.unref = reinterpret_cast<Unref>(dlsym(library, "gst_object_unref"));
    // The handle only counted a reference to a library that stays loaded.
    dlclose(library);
    return calls;
}

} // namespace

bool keepWebKitSourceOutOfPlayers(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    const GstCalls gst = loadedGstreamer();
    if (!gst.complete())
        return false;
    void *registry = gst.registryGet();
    if (!registry)
        return false;
    void *feature = gst.findFeature(registry, "webkitwebsrc", gst.factoryType());
    if (!feature)
        return false;
    gst.setRank(feature, 0);
    gst.unref(feature);
    return true;
}

} // namespace vq
