// Runs a function when the scope ends, also when a failed check returns from
// the test function early: global state a case changes is put back before the
// next case runs.
#ifndef VQTEST_SCOPEEXIT_H
#define VQTEST_SCOPEEXIT_H

#include <functional>
#include <utility>

namespace vqtest {

class ScopeExit
{
public:
    explicit ScopeExit(std::function<void()> atExit) : run(std::move(atExit)) {}
    ~ScopeExit()
    {
        if (run)
            run();
    }
    ScopeExit(const ScopeExit &) = delete;
    ScopeExit &operator=(const ScopeExit &) = delete;

private:
    std::function<void()> run;
};

} // namespace vqtest

#endif
