// The memory the test process holds, as the kernel counts it in
// /proc/self/status: what is resident now and the most that was since the
// peak was last reset.
#ifndef VQTEST_PROCESSMEMORY_H
#define VQTEST_PROCESSMEMORY_H

#include <QtGlobal>

namespace vqtest {

// Resident bytes now (VmRSS); -1 when the kernel does not tell.
qint64 residentBytes();
// The most resident bytes since the start or the last resetPeakResident()
// (VmHWM); -1 when the kernel does not tell.
qint64 peakResidentBytes();
// Starts the peak again from what is resident now; false when the kernel
// refuses (no /proc/self/clear_refs).
bool resetPeakResident();

} // namespace vqtest

#endif
