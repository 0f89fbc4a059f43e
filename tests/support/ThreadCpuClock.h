// The processor time the calling thread has used since start(): the work it
// did, which other programs on a loaded machine do not lengthen (a wall
// clock counts the time the thread waited for a core too). A test that
// guards against work growing out of bounds (a search that doubles, a
// layout pass per item) measures with it, never with a wall clock.
#ifndef VQTEST_THREADCPUCLOCK_H
#define VQTEST_THREADCPUCLOCK_H

#include <QtGlobal>

namespace vqtest {

class ThreadCpuClock
{
public:
    void start();
    // Milliseconds of this thread's processor time since start().
    qint64 elapsed() const;

private:
    static qint64 nowNs();

    qint64 startNs = 0;
};

} // namespace vqtest

#endif
