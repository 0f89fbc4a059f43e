#ifndef VQ_BACKGROUNDSTYLE_H
#define VQ_BACKGROUNDSTYLE_H

#include <QColor>
#include <QWidget>

namespace vq {

// A colour button shows its colour as "background: #rrggbb"; an unset
// colour shows black.
inline void setBackgroundStyle(QWidget *widget, const QColor &color)
{
    widget->setStyleSheet(QStringLiteral("background: ") + color.name());
}

} // namespace vq

#endif
