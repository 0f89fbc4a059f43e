#ifndef VQ_TMPL8WIZARDITEM_H
#define VQ_TMPL8WIZARDITEM_H

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

namespace vq {

// One item collected by the template-8 wizard; container is the 0-based
// place of its container, the number of containers for none.
struct Tmpl8WizardItem
{
    QRect rect{QPoint(0, 0), QPoint(-1, -1)};
    QString okSound;
    QString errSound;
    QString image;
    QString text;
    QColor color;
    QFont font;
    int transparency = 0;
    int container = 0;
};

} // namespace vq

#endif
