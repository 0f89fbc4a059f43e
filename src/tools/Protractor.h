#ifndef VQ_PROTRACTOR_H
#define VQ_PROTRACTOR_H

#include "tools/AbstractSVG.h"

namespace vq {

// The protractor of the page ("Úhloměr"): a half-transparent green half disc
// of radius 200 on a base strip 60 high, with a half-round window of radius
// 140, degree marks along the outer arc, two rings of numbers, a centre mark,
// a close cross on the base strip and a rotation arrow in each lower corner.
// It turns about the centre of the arcs on the base line; it neither glues
// nor guides a drawing tool.
class Protractor : public AbstractSVGRectRot
{
public:
    // The base's constructors are not inherited: called with the page scene
    // they would be the better match and leave the protractor without its
    // drawing.
    Protractor(QGraphicsView *view, QGraphicsScene *scene);

    // The document, the same for every protractor (the page scene's
    // transform makes it larger on wide pages).
    QByteArray svgDocument() const;
};

} // namespace vq

#endif
