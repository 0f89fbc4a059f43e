#ifndef VQTEST_ADOPTEDDESCENDANTS_H
#define VQTEST_ADOPTEDDESCENDANTS_H

#include <QByteArray>
#include <QMap>

namespace vqtest {

// While one lives, this process is the reaper of its orphaned descendants
// (Linux's child subreaper): a program started detached, which its starter
// leaves at once, stays below this process, so that a test sees every
// process the program under test started, however it started them.
class AdoptedDescendants
{
public:
    AdoptedDescendants();
    ~AdoptedDescendants();
    AdoptedDescendants(const AdoptedDescendants &) = delete;
    AdoptedDescendants &operator=(const AdoptedDescendants &) = delete;

    // Whether this process could become the reaper.
    bool isReaper() const { return reaper; }
    // The command lines (/proc/<pid>/cmdline, arguments ended by NULs) of
    // every descendant of this process that runs now, by process id.
    static QMap<qint64, QByteArray> commandLines();
    // Waits up to ms for the adopted descendant pid to end and reaps it;
    // whether it ended. Only for a process this one did not start itself
    // (Qt reaps its own).
    static bool reap(qint64 pid, int ms);

private:
    bool reaper = false;
};

} // namespace vqtest

#endif
