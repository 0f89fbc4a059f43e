/*
 * Walks a path's points from the head along their older links; a null head simply gives null or a
 * count of 0.
 */
#include "templates/tmpl10/Tmpl10Path.h"

#include "templates/tmpl10/Tmpl10Point.h"

namespace vq {

void Tmpl10Path::init()
{
    next = nullptr;
    speed = Tmpl10SpeedNormal;
    startAtHead = 0;
    startAll = false;
}

Tmpl10Point *Tmpl10Path::picturePoint() const
{
    for (Tmpl10Point *point = head; point; point = point->older) {
        if (point->picture)
            return point;
    }
    return nullptr;
}

int Tmpl10Path::pointCount() const
{
    int count = 0;
    for (const Tmpl10Point *point = head; point; point = point->older)
        ++count;
    return count;
}

// squaredDistance is written only when a point is found, so the caller must test the result first.
// Squares suffice for comparing: from (0, 0), a point at (3, 4) gives 25.
Tmpl10Point *Tmpl10Path::nearestPoint(double x, double y, double &squaredDistance) const
{
    Tmpl10Point *best = nullptr;
    for (Tmpl10Point *point = head; point; point = point->older) {
        const double dx = point->pos().x() - x;
        const double dy = point->pos().y() - y;
        const double d = dx * dx + dy * dy;
        // Only a strictly nearer point wins: of equal ones, the nearest the head.
        if (!best || d < squaredDistance) {
            best = point;
            squaredDistance = d;
        }
    }
    return best;
}

} // namespace vq
