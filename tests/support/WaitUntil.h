#ifndef VQTEST_WAITUNTIL_H
#define VQTEST_WAITUNTIL_H

#include <QString>
#include <QtTest>

#include <functional>

class QWidget;

namespace vqtest {

// The one deadline of a wait for a window, a file, a row, a process or a
// signal: generous, so that a busy two-core machine is slow, not failing.
constexpr int waitMs = 90000;

// Runs the event loop until done() holds or ms have passed; whether it held.
// done() is asked once more at the deadline, so a slow check still counts.
bool waitUntil(const std::function<bool()> &done, int ms = waitMs);

// Runs the event loop one pass at a time until done() holds, asking after
// each pass: a state that lasts for a pass only (the window between two of
// its turns of work, InputTurns) is seen. Whether it held within ms.
bool waitPassByPass(const std::function<bool()> &done, int ms = waitMs);
// Runs the event loop until state() has given the same text for quietMs
// (a window or view laid out in steps has settled); whether it did within
// ms. The last text seen is left in last.
bool waitSteady(const std::function<QString()> &state, QString *last = nullptr, int quietMs = 500, int ms = waitMs);

// Runs the event loop until the widget's place and size on the screen have
// held for a moment (a window still being laid out or placed moves its
// buttons); false when the widget went away meanwhile.
bool waitInPlace(QWidget *widget);

// The text of a wait that ran out: what it waited for, how long, and what
// was seen last.
QString waitFailure(const char *what, const QString &seen, int ms = waitMs);

} // namespace vqtest

// Waits for the condition; when it does not come within the deadline the
// test fails with `seen`, a QString expression read at that moment.
#define VQ_WAIT_VERIFY(cond, seen)                                                                  \
    do {                                                                                            \
        if (!vqtest::waitUntil([&]() -> bool { return bool(cond); }))                               \
            QFAIL(qPrintable(vqtest::waitFailure(#cond, (seen))));                                  \
    } while (false)

// Waits until actual equals expected; on timeout the comparison fails with
// the last value seen.
#define VQ_WAIT_COMPARE(actual, expected)                                                           \
    do {                                                                                            \
        if (!vqtest::waitUntil([&]() -> bool { return (actual) == (expected); }))                   \
            qWarning("%s", qPrintable(vqtest::waitFailure(#actual " == " #expected, QString())));   \
        QCOMPARE(actual, expected);                                                                 \
    } while (false)

#endif
