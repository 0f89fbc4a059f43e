#include "util/ScaleThread.h"

#include "util/ScaleCase.h"

namespace vq {

bool ScaleThread::anyRunning()
{
    // A queued job runs as soon as a worker is free, so it counts as well.
    return ScaleCase::pendingJobs() > 0;
}

} // namespace vq
