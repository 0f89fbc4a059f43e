// A process id under which nothing runs now: what a run of the program that
// was killed leaves in the names of its files.
#ifndef VQTEST_ENDEDPROCESS_H
#define VQTEST_ENDEDPROCESS_H

#include <QtGlobal>

namespace vqtest {

// The highest id below the system's limit that no process (or thread) has
// at the moment; 0 when none is found.
qint64 endedProcessId();

} // namespace vqtest

#endif
