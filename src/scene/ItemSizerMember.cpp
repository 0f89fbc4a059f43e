// A member of a group being resized: the box it must fill in the group's new
// size and its own width and height solved for its turn.

#include "scene/ItemSizer.h"

#include <QGraphicsItem>

#include <cmath>

namespace vq {

namespace {

// Within this of 45 degrees (|cos² - sin²|) a turned member becomes a square:
// the exact solution divides by that difference.
const double memberSquareTolerance = 1e-9;

// Own width and height of a member turned by an angle of cosine c and sine s
// (0 to 90 degrees) that fill a box of boxW by boxH: w c + h s = boxW and
// w s + h c = boxH. Where no sizes of at least the minimum fit, the member
// takes its minimum on the axis that does not fit; it never gets a size
// beyond its box, nor anything that is not a number.
void memberSolveTurned(double c, double s, double boxW, double boxH, double minW, double minH,
                       bool sizeRequest, double &w, double &h)
{
    double d = c * c - s * s;
    if (std::fabs(d) < memberSquareTolerance) {
        w = h = qMin(boxW, boxH) / 1.4142135623730951;
        return;
    }
    if (d < 0) {
        // The same two equations with the roles swapped.
        d = -d;
        std::swap(c, s);
        std::swap(boxW, boxH);
    }
    const double t1 = c * boxH - s * boxW;
    const double t2 = c * boxW - s * boxH;
    // Exact: w = t2 / d, h = t1 / d, valid when both are 0 or more.
    const bool exact = t1 >= 0 && t2 >= 0;
    if (sizeRequest && exact) {
        w = t2 / d;
        h = t1 / d;
        return;
    }
    if (d * minH >= t1) {
        const double b = boxH - c * minH;
        if (s * minW >= b) {
            w = minW;
            h = minH;
            return;
        }
        h = minH;
        w = (boxW - s * minH) / c;
        if (b < w * s)
            w = b / s;
        return;
    }
    if (d * minW >= t2) {
        const double b = boxW - c * minW;
        if (s * minH >= b) {
            w = minW;
            h = minH;
            return;
        }
        w = minW;
        h = (boxH - s * minW) / c;
        if (b < h * s)
            h = b / s;
        return;
    }
    if (boxW < 0) {
        w = minW;
        h = minH;
        return;
    }
    w = t2 / d;
    h = t1 / d;
}

} // namespace

void ItemSizer::setMemberMetrics(const QSizeF &memberStart, const QSizeF &groupStart, const QPointF &relative)
{
    memberStartWidth = memberStart.width();
    memberStartHeight = memberStart.height();
    groupStartWidth = groupStart.width();
    groupStartHeight = groupStart.height();
    relX = relative.x();
    relY = relative.y();
}

bool ItemSizer::memberKeepsAspect(bool shift, bool sizeRequest) const
{
    if (sizeRequest || aspectWidth <= 0 || aspectHeight <= 0)
        return false;
    if (alwaysKeepAspect)
        return true;
    if (aspectKind == 1)
        return shift;
    if (aspectKind == 2)
        return !shift;
    return false;
}

void ItemSizer::fitMember(bool shift, bool ctrl, double width, double height, bool sizeRequest)
{
    if (!sizedItem || point)
        return;
    const bool decision = memberKeepsAspect(shift, sizeRequest);
    const double w0 = groupStartWidth;
    const double h0 = groupStartHeight;
    double boxW;
    double boxH;
    if (ctrl) {
        boxW = width - w0 + memberStartWidth;
        boxH = height - h0 + memberStartHeight;
    } else {
        boxW = memberStartWidth < w0 ? width / w0 * memberStartWidth : width;
        boxH = memberStartHeight < h0 ? height / h0 * memberStartHeight : height;
    }

    double theta = 0;
    if (!shapeItem) {
        const double rotation = sizedItem->rotation();
        theta = rotation - 180 * std::floor(rotation / 180);
        if (theta >= 90) {
            theta -= 90;
            std::swap(boxW, boxH);
        }
    }
    const double c = std::cos(theta * M_PI / 180);
    const double s = std::sin(theta * M_PI / 180);

    double w;
    double h;
    if (decision) {
        const double aw = aspectWidth;
        const double ah = aspectHeight;
        if (ah > aw) {
            const double k = aw / ah;
            h = (boxW / (k * c + s) + boxH / (k * s + c)) / 2;
            w = k * h;
        } else {
            const double k = ah / aw;
            w = (boxW / (c + k * s) + boxH / (s + k * c)) / 2;
            h = k * w;
        }
    } else if (line) {
        w = boxW;
        h = boxH;
    } else {
        memberSolveTurned(c, s, boxW, boxH, minWidthT, minHeightT, sizeRequest, w, h);
    }
    // A degenerate box never passes a non-number on: the member keeps its
    // minimum.
    if (!std::isfinite(w) || !std::isfinite(h))
        w = h = -1;
    setSize(decision, w, h);
}

} // namespace vq
