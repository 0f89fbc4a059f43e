#ifndef VQ_ROULETTEPTR_H
#define VQ_ROULETTEPTR_H

#include <QGraphicsSvgItem>

class QSvgRenderer;

namespace vq {

// A fixed picture of the random-draw wheel's window (the pointer and the
// spacer above it), drawn from SVG text through its own renderer.
class RoulettePtr : public QGraphicsSvgItem
{
public:
    explicit RoulettePtr(const QString &svgText);
    ~RoulettePtr() override;

    // An SVG document of that size holding the given elements.
    static QString svgDocument(int width, int height, const QString &content = QString());

private:
    QSvgRenderer *renderer = nullptr;
};

} // namespace vq

#endif
