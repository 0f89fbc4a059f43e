#ifndef VQ_ARCITEM_H
#define VQ_ARCITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A circular arc (type "arc"): the row's left and top are the centre, its
// region "radius;start;span" the circle and the part of it drawn.
class ArcItem : public GraphicsFileItemGI
{
public:
    ArcItem(QGraphicsView *view, const FileItem &row);
    ~ArcItem() override;

    // Reads "radius;start;span" (empty parts kept); all three 0 unless the
    // first three parts are numbers.
    static void parseArcRegion(const QString &region, double &radius, double &start,
                               double &span);

    double radius = 0;
    double startAngle = 0;
    double spanAngle = 0;
};

} // namespace vq

#endif
