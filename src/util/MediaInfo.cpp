#include "util/MediaInfo.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include <cmath>
#include <cstddef>
#include <dlfcn.h>

namespace {

using MediaInfoNewFn = void *(*)();
using MediaInfoDeleteFn = void (*)(void *);
using MediaInfoOpenFn = std::size_t (*)(void *, const char *);
using MediaInfoGetFn = const char *(*)(void *, int, std::size_t, const char *, int, int);

// Indices into the resolved functions, in the order they are resolved.
enum MediaInfoFunction {
    MediaInfoNew, MediaInfoDelete, MediaInfoOpen, MediaInfoOpenBufferInit,
    MediaInfoOpenBufferContinue, MediaInfoOpenBufferContinueGoToGet, MediaInfoOpenBufferFinalize,
    MediaInfoOpenNextPacket, MediaInfoClose, MediaInfoInform, MediaInfoGetI, MediaInfoGet,
    MediaInfoOutputBufferGet, MediaInfoOutputBufferGetI, MediaInfoOption, MediaInfoStateGet,
    MediaInfoCountGet, MediaInfoFunctionCount
};

const char *const mediaInfoFunctionNames[MediaInfoFunctionCount] = {
    "MediaInfoA_New", "MediaInfoA_Delete", "MediaInfoA_Open", "MediaInfoA_Open_Buffer_Init",
    "MediaInfoA_Open_Buffer_Continue", "MediaInfoA_Open_Buffer_Continue_GoTo_Get",
    "MediaInfoA_Open_Buffer_Finalize", "MediaInfoA_Open_NextPacket", "MediaInfoA_Close",
    "MediaInfoA_Inform", "MediaInfoA_GetI", "MediaInfoA_Get", "MediaInfoA_Output_Buffer_Get",
    "MediaInfoA_Output_Buffer_GetI", "MediaInfoA_Option", "MediaInfoA_State_Get",
    "MediaInfoA_Count_Get",
};

// Process-wide; loaded and used in the GUI thread only.
struct MediaInfoLibrary {
    void *handle = nullptr;
    void *functions[MediaInfoFunctionCount] = {};
};

MediaInfoLibrary &mediaInfoLibrary()
{
    static MediaInfoLibrary library;
    return library;
}

template<typename Fn>
Fn mediaInfoFunction(MediaInfoFunction which)
{
    return reinterpret_cast<Fn>(mediaInfoLibrary().functions[which]);
}

// Stream kind, kind of information and kind of search of the C interface.
const int mediaInfoStreamGeneral = 0;
const int mediaInfoInfoText = 1;
const int mediaInfoInfoName = 0;

int mediaInfoParseMs(const QString &text)
{
    bool ok = false;
    const int whole = text.toInt(&ok, 10);
    if (ok)
        return whole;
    // Some streams report fractions of a millisecond ("3000.250").
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > 2147483647.0)
        return -1;
    return int(std::lround(value));
}

} // namespace

namespace vq {

QStringList mediaInfoLibraryCandidates()
{
    QStringList names;
    names << QStringLiteral("libmediainfo.so.0");
    if (QCoreApplication::instance())
        names << QCoreApplication::applicationDirPath() + QStringLiteral("/libmediainfo.so.0");
    names << QStringLiteral("/usr/local/lib/libmediainfo.so.0")
          << QStringLiteral("/usr/local/lib64/libmediainfo.so.0")
          << QStringLiteral("/usr/lib/libmediainfo.so.0")
          << QStringLiteral("/usr/lib64/libmediainfo.so.0");
    return names;
}

int loadMediaInfo()
{
    return loadMediaInfoFrom(mediaInfoLibraryCandidates());
}

int loadMediaInfoFrom(const QStringList &candidates)
{
    MediaInfoLibrary &library = mediaInfoLibrary();
    void *handle = nullptr;
    for (const QString &name : candidates) {
        if (name.isEmpty())
            continue;
        handle = ::dlopen(QFile::encodeName(name).constData(), RTLD_LAZY);
        if (handle)
            break;
    }
    if (!handle)
        return -1;
    void *functions[MediaInfoFunctionCount] = {};
    for (int i = 0; i < MediaInfoFunctionCount; ++i) {
        functions[i] = ::dlsym(handle, mediaInfoFunctionNames[i]);
        if (!functions[i]) {
            ::dlclose(handle);
            library = MediaInfoLibrary();
            return -1;
        }
    }
    library.handle = handle;
    for (int i = 0; i < MediaInfoFunctionCount; ++i)
        library.functions[i] = functions[i];
    return 1;
}

void *mediaInfoHandle()
{
    return mediaInfoLibrary().handle;
}

void unloadMediaInfo()
{
    MediaInfoLibrary &library = mediaInfoLibrary();
    if (library.handle)
        ::dlclose(library.handle);
    library = MediaInfoLibrary();
}

int mediaInfoDurationMs(const QString &path)
{
    if (!mediaInfoLibrary().handle)
        loadMediaInfo();
    if (!mediaInfoLibrary().handle)
        return -1;
    void *object = mediaInfoFunction<MediaInfoNewFn>(MediaInfoNew)();
    if (!object)
        return -1;
    int result = -1;
    const QByteArray encoded = path.toUtf8();
    if (mediaInfoFunction<MediaInfoOpenFn>(MediaInfoOpen)(object, encoded.constData()) != 0) {
        // Asked by name: parameter numbers differ between library versions.
        const char *text = mediaInfoFunction<MediaInfoGetFn>(MediaInfoGet)(
            object, mediaInfoStreamGeneral, 0, "Duration", mediaInfoInfoText, mediaInfoInfoName);
        if (text)
            result = mediaInfoParseMs(QString::fromUtf8(text));
    }
    mediaInfoFunction<MediaInfoDeleteFn>(MediaInfoDelete)(object);
    return result;
}

} // namespace vq
