#ifndef VQ_TMPL10PATH_H
#define VQ_TMPL10PATH_H

namespace vq {

class Tmpl10Point;

// How fast a picture travels along its path in the player.
enum Tmpl10Speed {
    Tmpl10SpeedSlow = 0,
    Tmpl10SpeedNormal = 1,
    Tmpl10SpeedFast = 2,
};

// One path of a template-10 scene: its points hang from the head (the most
// recently added point) through their older links. The host owns the record
// and keeps its paths in a singly linked list.
class Tmpl10Path
{
public:
    Tmpl10Point *head = nullptr;
    Tmpl10Path *next = nullptr;
    int speed = Tmpl10SpeedNormal;
    // 0: the travel starts at the first-placed point and ends at the head.
    int startAtHead = 0;
    // "Odletí i ostatní": one click sends every picture on its way.
    bool startAll = false;

    // The values of a new path; the head is the host's to set.
    void init();
    // The first point from the head that carries a picture, or null.
    Tmpl10Point *picturePoint() const;
    int pointCount() const;
    // The point nearest to (x, y); of equally near points the one nearest
    // the head. Null for a path without points.
    Tmpl10Point *nearestPoint(double x, double y, double &squaredDistance) const;
};

} // namespace vq

#endif
