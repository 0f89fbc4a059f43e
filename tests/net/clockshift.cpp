// Preloaded into a helper copy of the election: shifts the wall clock of that
// one process by the milliseconds written in the file named by
// VQ_CLOCK_SHIFT_FILE, read anew on every call, so that a test can set the
// clock back or forward while the copy runs. The monotonic clock, which
// drives timers, is left alone.
#include <dlfcn.h>
#include <sys/time.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {

long long clockShiftMs()
{
    const char *path = std::getenv("VQ_CLOCK_SHIFT_FILE");
    if (!path)
        return 0;
    FILE *file = std::fopen(path, "r");
    if (!file)
        return 0;
    long long ms = 0;
    if (std::fscanf(file, "%lld", &ms) != 1)
        ms = 0;
    std::fclose(file);
    return ms;
}

void shiftTime(long long &seconds, long long &nanoseconds)
{
    const long long total = seconds * 1000000000LL + nanoseconds + clockShiftMs() * 1000000LL;
    seconds = total / 1000000000LL;
    nanoseconds = total % 1000000000LL;
    if (nanoseconds < 0) {
        nanoseconds += 1000000000LL;
        seconds -= 1;
    }
}

} // namespace

extern "C" int clock_gettime(clockid_t clock, struct timespec *time) noexcept
{
    using Real = int (*)(clockid_t, struct timespec *);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "clock_gettime"));
    const int result = real(clock, time);
    if (result == 0 && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE)) {
        long long seconds = time->tv_sec;
        long long nanoseconds = time->tv_nsec;
        shiftTime(seconds, nanoseconds);
        time->tv_sec = static_cast<time_t>(seconds);
        time->tv_nsec = static_cast<long>(nanoseconds);
    }
    return result;
}

extern "C" int gettimeofday(struct timeval *time, void *zone) noexcept
{
    using Real = int (*)(struct timeval *, void *);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "gettimeofday"));
    // The C library declares the time never null, as for clock_gettime.
    const int result = real(time, zone);
    if (result == 0) {
        long long seconds = time->tv_sec;
        long long nanoseconds = time->tv_usec * 1000LL;
        shiftTime(seconds, nanoseconds);
        time->tv_sec = static_cast<time_t>(seconds);
        time->tv_usec = static_cast<suseconds_t>(nanoseconds / 1000);
    }
    return result;
}
