#ifndef VQ_TOOLICONPATHS_H
#define VQ_TOOLICONPATHS_H

#include <QString>

namespace vq {

// Resource paths of the drawing-tool icons by tool number (GraphicsToolBar's
// numbers); 11, 12 and 15 are no tool and have no icon. The tool bar and the
// script API's cursor operation read it; nothing writes it.
inline const QString toolIconPaths[18] = {
    QStringLiteral(":/graphicstoolbox/resources/images/arrow.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/rect.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/text.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/freehand.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/ellipse.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/line.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/hand.png"),
    QStringLiteral(":/editimage/resources/images/color_fill.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/dropper.png"),
    QStringLiteral(":/editimage/resources/images/eraser.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/highlighter.png"),
    QString(),
    QString(),
    QStringLiteral(":/graphicstoolbox/resources/images/poly.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/point.png"),
    QString(),
    QStringLiteral(":/general/resources/images/image.png"),
    QStringLiteral(":/graphicstoolbox/resources/images/spline.png"),
};

} // namespace vq

#endif
