/*
 * Reads the calling thread's processor clock in nanoseconds, so start() and elapsed() belong on
 * the same thread.
 */
#include "ThreadCpuClock.h"

#include <time.h>

namespace vqtest {

qint64 ThreadCpuClock::nowNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void ThreadCpuClock::start()
{
    startNs = nowNs();
}

qint64 ThreadCpuClock::elapsed() const
{
    return (nowNs() - startNs) / 1000000;
}

} // namespace vqtest
