#ifndef VQ_ROULETTEROT_H
#define VQ_ROULETTEROT_H

#include <QGraphicsSvgItem>

class QSvgRenderer;

namespace vq {

// The wheel of the random-draw window: n numbered fields, the number
// topNumber at the top and the others clockwise after it, the top field
// white when highlighted. It turns about its centre.
class RouletteRot : public QGraphicsSvgItem
{
public:
    RouletteRot(int fieldCount, int topNumber, bool highlight);
    ~RouletteRot() override;

    int fieldCount() const { return fields; }
    int topNumber() const { return top; }
    bool isHighlighted() const { return highlighted; }

    // The picture's half size d (the wheel is 2d wide) for n fields.
    static double halfSize(int fieldCount);
    // The SVG text of the wheel.
    static QString svgText(int fieldCount, int topNumber, bool highlight);

private:
    QSvgRenderer *renderer = nullptr;
    int fields;
    int top;
    bool highlighted;
};

} // namespace vq

#endif
