#include "scene/ToolsSnapshot.h"

#include "scene/FreeHandScene.h"
#include "tools/Compass.h"
#include "tools/Marker.h"
#include "tools/Protractor.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"

#include <QtMath>

namespace vq {

namespace {

// Where the instrument stands, as its placing by a page script takes it: the
// scene position of its rotation centre (the point the script call puts at
// x, y), and the turn, counted counter-clockwise as the page scripts take it.
ToolsSnapshot::Instrument instrumentPlacement(const AbstractSVG *item)
{
    ToolsSnapshot::Instrument state;
    if (!item)
        return state;
    const QPointF reference = item->mapToScene(item->rotationCentre());
    state.present = true;
    state.x = reference.x();
    state.y = reference.y();
    // From 0, so that an unturned instrument is written 0, not -0.
    state.angle = 0.0 - item->rotation();
    return state;
}

// Angle, length and radius are compared exactly, positions with a margin
// against rounding in the mapping.
bool instrumentDiffers(const ToolsSnapshot::Instrument &a, const ToolsSnapshot::Instrument &b)
{
    return a.present != b.present || qAbs(a.x - b.x) > 1e-12 || qAbs(a.y - b.y) > 1e-12 || a.angle != b.angle
           || a.size != b.size;
}

} // namespace

ToolsSnapshot ToolsSnapshot::take(FreeHandScene *scene)
{
    ToolsSnapshot snapshot;
    if (!scene)
        return snapshot;
    if (Marker *strip = scene->marker()) {
        snapshot.marker = instrumentPlacement(strip);
        snapshot.marker.size = strip->length();
    }
    if (Ruler *ruler = scene->ruler()) {
        snapshot.ruler = instrumentPlacement(ruler);
        snapshot.ruler.size = ruler->length();
    }
    snapshot.trigRuler = instrumentPlacement(scene->trigRuler());
    snapshot.protractor = instrumentPlacement(scene->protractor());
    if (Compass *compass = scene->compass()) {
        QPointF pivot;
        double angle = 0, distance = 0, armLength = 0;
        compass->state(pivot, angle, distance, armLength);
        snapshot.compass.present = true;
        snapshot.compass.x = pivot.x();
        snapshot.compass.y = pivot.y();
        snapshot.compass.angle = angle;
        snapshot.compass.size = distance / 10.0;
    }
    return snapshot;
}

bool ToolsSnapshot::markerDiffers(const ToolsSnapshot &other) const
{
    return instrumentDiffers(marker, other.marker);
}

bool ToolsSnapshot::rulerDiffers(const ToolsSnapshot &other) const
{
    return instrumentDiffers(ruler, other.ruler);
}

bool ToolsSnapshot::trigRulerDiffers(const ToolsSnapshot &other) const
{
    return instrumentDiffers(trigRuler, other.trigRuler);
}

bool ToolsSnapshot::protractorDiffers(const ToolsSnapshot &other) const
{
    return instrumentDiffers(protractor, other.protractor);
}

bool ToolsSnapshot::compassDiffers(const ToolsSnapshot &other) const
{
    return instrumentDiffers(compass, other.compass);
}

bool ToolsSnapshot::operator!=(const ToolsSnapshot &other) const
{
    return markerDiffers(other) || rulerDiffers(other) || trigRulerDiffers(other) || protractorDiffers(other)
           || compassDiffers(other);
}

} // namespace vq
