// While the object lives, every write that would grow a file of this process
// fails (a file size limit of 0, its signal ignored): what a user meets on a
// disk that refuses writes. The limit is put back on destruction.
#ifndef VQTEST_WRITESREFUSED_H
#define VQTEST_WRITESREFUSED_H

#include <csignal>
#include <sys/resource.h>

namespace vqtest {

class WritesRefused
{
public:
    WritesRefused()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &before) != 0)
            return;
        struct rlimit none = before;
        none.rlim_cur = 0;
        active = setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    ~WritesRefused()
    {
        if (active)
            setrlimit(RLIMIT_FSIZE, &before);
    }
    WritesRefused(const WritesRefused &) = delete;
    WritesRefused &operator=(const WritesRefused &) = delete;
    bool isActive() const { return active; }

private:
    struct rlimit before = {};
    bool active = false;
};

} // namespace vqtest

#endif
