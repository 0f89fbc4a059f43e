// A stand-in for MediaInfoLib's C interface, built twice by the tests: once
// complete, once without MediaInfoA_Option. It reports a duration of 4321 ms
// for files whose name ends in ".fake" and counts its live objects.
#include <cstddef>
#include <cstring>

namespace {
int fakeLiveObjects = 0;
struct FakeObject {
    bool opened = false;
};
}

extern "C" {

__attribute__((visibility("default"))) int fakeMediaInfoLiveObjects() { return fakeLiveObjects; }

__attribute__((visibility("default"))) void *MediaInfoA_New()
{
    ++fakeLiveObjects;
    return new FakeObject;
}
__attribute__((visibility("default"))) void MediaInfoA_Delete(void *h)
{
    --fakeLiveObjects;
    delete static_cast<FakeObject *>(h);
}
__attribute__((visibility("default"))) std::size_t MediaInfoA_Open(void *h, const char *name)
{
    const std::size_t n = std::strlen(name);
    const bool ok = n > 5 && std::strcmp(name + n - 5, ".fake") == 0;
    static_cast<FakeObject *>(h)->opened = ok;
    return ok ? 1 : 0;
}
__attribute__((visibility("default"))) std::size_t MediaInfoA_Open_Buffer_Init(void *, unsigned long long, unsigned long long) { return 0; }
__attribute__((visibility("default"))) std::size_t MediaInfoA_Open_Buffer_Continue(void *, const unsigned char *, std::size_t) { return 0; }
__attribute__((visibility("default"))) unsigned long long MediaInfoA_Open_Buffer_Continue_GoTo_Get(void *) { return 0; }
__attribute__((visibility("default"))) std::size_t MediaInfoA_Open_Buffer_Finalize(void *) { return 0; }
__attribute__((visibility("default"))) std::size_t MediaInfoA_Open_NextPacket(void *) { return 0; }
__attribute__((visibility("default"))) void MediaInfoA_Close(void *) {}
__attribute__((visibility("default"))) const char *MediaInfoA_Inform(void *, std::size_t) { return ""; }
__attribute__((visibility("default"))) const char *MediaInfoA_GetI(void *, int, std::size_t, std::size_t, int) { return ""; }
__attribute__((visibility("default"))) const char *MediaInfoA_Get(void *h, int stream, std::size_t number,
                                                                  const char *parameter, int info, int search)
{
    if (static_cast<FakeObject *>(h)->opened && stream == 0 && number == 0 && info == 1 && search == 0
        && std::strcmp(parameter, "Duration") == 0)
        return "4321";
    return "";
}
__attribute__((visibility("default"))) std::size_t MediaInfoA_Output_Buffer_Get(void *, const char **) { return 0; }
__attribute__((visibility("default"))) std::size_t MediaInfoA_Output_Buffer_GetI(void *, std::size_t) { return 0; }
#ifndef FAKE_MEDIAINFO_WITHOUT_OPTION
__attribute__((visibility("default"))) const char *MediaInfoA_Option(void *, const char *, const char *) { return ""; }
#endif
__attribute__((visibility("default"))) std::size_t MediaInfoA_State_Get(void *) { return 0; }
__attribute__((visibility("default"))) std::size_t MediaInfoA_Count_Get(void *, int, std::size_t) { return 0; }

}
