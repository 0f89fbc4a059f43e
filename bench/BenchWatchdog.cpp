// Every benchmark ends by itself: a benchmark still running after its bound
// (FOLVEX_BENCH_LIMIT_S seconds, 480 unless told) says so on stderr and ends
// with exit code 124, as timeout(1) does, whatever it waits in (a modal box,
// a child process, a server that never answers). Compiled into every
// benchmark by bench/CMakeLists.txt, so none can be left without it.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

const long benchDefaultLimitS = 480;

long benchLimitSeconds()
{
    const char *text = std::getenv("FOLVEX_BENCH_LIMIT_S");
    if (!text || !*text)
        return benchDefaultLimitS;
    char *end = nullptr;
    const long seconds = std::strtol(text, &end, 10);
    return end && *end == '\0' && seconds > 0 ? seconds : benchDefaultLimitS;
}

struct BenchWatchdog {
    BenchWatchdog()
    {
        const long seconds = benchLimitSeconds();
        // Detached: a benchmark that ends in time ends with it; nothing
        // waits for the sleeping thread on the way out.
        std::thread([seconds] {
            std::this_thread::sleep_for(std::chrono::seconds(seconds));
            std::fprintf(stderr, "benchmark stopped: still running after %ld s (FOLVEX_BENCH_LIMIT_S)\n", seconds);
            std::fflush(stdout);
            std::fflush(stderr);
            std::_Exit(124);
        }).detach();
    }
};

const BenchWatchdog benchWatchdog;

} // namespace
