/*
 * Overrides receiveFrame of either QtAV renderer, so a test can read in frames how many pictures
 * arrived, while each one still goes on to the base class.
 */
#ifndef VQTEST_COUNTINGRENDERERS_H
#define VQTEST_COUNTINGRENDERERS_H

#include "player/qtav/GraphicsItemRenderer.h"
#include "player/qtav/WidgetRenderer.h"

namespace vqtest {

// Renderers that count the pictures they are given.
template<class Renderer>
class Counting : public Renderer
{
public:
    int frames = 0;

protected:
    void receiveFrame(const QImage &frame) override
    {
        ++frames;
        Renderer::receiveFrame(frame);
    }
};

using CountingItem = Counting<QtAV::GraphicsItemRenderer>;
using CountingWidget = Counting<QtAV::WidgetRenderer>;

} // namespace vqtest

#endif
