/*
 * Runs a trivial script so that WebKit registers its GStreamer source, then sets that source's
 * rank to zero through functions looked up at run time.
 */
#include "util/WebKitMediaSource.h"

#include <QWebFrame>
#include <QWebPage>

#include <dlfcn.h>

namespace vq {

namespace {

using IsInitializedFn = int (*)();
using FactoryFindFn = void *(*)(const char *);
using SetRankFn = void (*)(void *, unsigned);
using UnrefFn = void (*)(void *);

} // namespace

void keepWebKitSourceOutOfPlayers()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work, so a failed attempt is not repeated either.
    done = true;
    {
        // The registration comes with the first script a page runs.
        QWebPage page;
        page.mainFrame()->evaluateJavaScript(QStringLiteral("0"));
    }
    // Only a GStreamer that WebKit has loaded already is looked at.
    void *library = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return;
    auto isInitialized = reinterpret_cast<IsInitializedFn>(dlsym(library, "gst_is_initialized"));
    auto findFactory = reinterpret_cast<FactoryFindFn>(dlsym(library, "gst_element_factory_find"));
    auto setRank = reinterpret_cast<SetRankFn>(dlsym(library, "gst_plugin_feature_set_rank"));
    auto unref = reinterpret_cast<UnrefFn>(dlsym(library, "gst_object_unref"));
    // GStreamer's registry may be searched only after its initialisation, hence this test before
    // findFactory.
    if (isInitialized && findFactory && setRank && unref && isInitialized()) {
        if (void *factory = findFactory("webkitwebsrc")) {
            setRank(factory, 0);
            // The look-up hands over a reference, which is given back here.
            unref(factory);
        }
    }
    // Even with RTLD_NOLOAD a successful dlopen adds a reference to the library; this releases it.
    dlclose(library);
}

} // namespace vq
