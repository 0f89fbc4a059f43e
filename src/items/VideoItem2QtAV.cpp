#include "items/VideoItem2QtAV.h"

#include "app/InstallOptions.h"

namespace vq {

int qtAvBufferSamples()
{
    static const int samples = readQtAvBufferSamples();
    return samples;
}

VideoItem2QtAV::VideoItem2QtAV(QGraphicsView *view_, const FileItem &row, int homeHint_)
    : GraphicsFileItemGI(view_, row), homeHint(homeHint_)
{
}

VideoItem2QtAV::~VideoItem2QtAV() = default;

} // namespace vq
