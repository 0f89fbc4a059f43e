#ifndef VQ_SCALETHREAD_H
#define VQ_SCALETHREAD_H

namespace vq {

// The workers of the image-scaling pool (see ScaleCase).
class ScaleThread
{
public:
    // True while a worker is scaling a picture or a job waits for one.
    static bool anyRunning();
};

} // namespace vq

#endif
