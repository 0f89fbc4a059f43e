#ifndef VQ_GRAPHICSPIXMAPITEMSCALE_H
#define VQ_GRAPHICSPIXMAPITEMSCALE_H

#include "util/ScaleCase.h"

namespace vq {

class GraphicsFilePixmapItem;

// The background job that scales an icon item's picture to its size on the
// screen; the result goes to the item's applyScaledPixmap together with the
// size of the picture it was made from. The item cancels its job before it
// starts the next one and when it goes, so a result never reaches an item
// that is gone or has moved on.
class GraphicsPixmapItemScale : public ScaleCase
{
    Q_OBJECT

public:
    // mode: 0 fast, 1 smooth transformation.
    GraphicsPixmapItemScale(const QImage &source, const QSize &target, int mode,
                            GraphicsFilePixmapItem *item, int sourceWidth, int sourceHeight);

    // Jobs made since the program started (the page tests count them).
    static int startedJobs();

protected:
    ~GraphicsPixmapItemScale() override;
    void scaleDone(const QImage &result) override;

private:
    GraphicsFilePixmapItem *item;
    int sourceWidth;
    int sourceHeight;
};

} // namespace vq

#endif
