#ifndef VQ_TMPL10ROTMARK_H
#define VQ_TMPL10ROTMARK_H

#include <QGraphicsSvgItem>

class QSvgRenderer;

namespace vq {

// The mark of a picture's rotation centre: a half-transparent circular
// double arrow around a cross-hair, 41 units across.
class Tmpl10RotMark : public QGraphicsSvgItem
{
public:
    Tmpl10RotMark();
    ~Tmpl10RotMark() override;

    // Puts the mark's centre on (x, y).
    void placeAt(double x, double y);

    // The drawing the renderer is given.
    static QByteArray svgText();

private:
    QSvgRenderer *renderer = nullptr;
};

} // namespace vq

#endif
