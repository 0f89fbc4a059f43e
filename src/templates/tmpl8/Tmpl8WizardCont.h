#ifndef VQ_TMPL8WIZARDCONT_H
#define VQ_TMPL8WIZARDCONT_H

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

namespace vq {

// One container collected by the template-8 wizard. A new one is unplaced:
// left 0, top 0, right -1, bottom -1.
struct Tmpl8WizardCont
{
    QRect rect{QPoint(0, 0), QPoint(-1, -1)};
    bool visible = true;
    QColor color;
    QString image;
    QString text;
    QFont font;
    int transparency = 0;
};

} // namespace vq

#endif
