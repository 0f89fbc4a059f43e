#ifndef VQ_TOOLSSNAPSHOT_H
#define VQ_TOOLSSNAPSHOT_H

namespace vq {

class FreeHandScene;

// The five presentation instruments of a page scene at one moment, as the
// macro recorder compares them. An instrument that is not shown has every
// field 0.
struct ToolsSnapshot
{
    struct Instrument
    {
        bool present = false;
        double x = 0;
        double y = 0;
        double angle = 0;
        // Length of the reading strip and the ruler, radius of the compass.
        double size = 0;
    };

    Instrument marker;
    Instrument ruler;
    Instrument trigRuler;
    Instrument protractor;
    Instrument compass;

    // All zero for a null scene.
    static ToolsSnapshot take(FreeHandScene *scene);

    bool markerDiffers(const ToolsSnapshot &other) const;
    bool rulerDiffers(const ToolsSnapshot &other) const;
    bool trigRulerDiffers(const ToolsSnapshot &other) const;
    bool protractorDiffers(const ToolsSnapshot &other) const;
    bool compassDiffers(const ToolsSnapshot &other) const;
    bool operator!=(const ToolsSnapshot &other) const;
};

} // namespace vq

#endif
