/*
 * Compares a widget's own rendering with a shot of the root window, pixel by pixel, over the part
 * of the widget that its window and the screen leave visible.
 */
#include "ShownOnScreen.h"

#include "XdoDriver.h"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace vqtest {

double shareShownOnScreen(QWidget *widget, QString *seen)
{
    // Both pictures become RGB32, where alpha reads as opaque, so equal colours compare equal.
    const QImage drawn = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage screen = rootScreenShot(QString()).convertToFormat(QImage::Format_RGB32);
    const QRect global(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QWidget *top = widget->window();
    const QRect inside = global & QRect(top->mapToGlobal(QPoint(0, 0)), top->size()) & screen.rect();
    // An empty rectangle leaves here, which keeps the divisor below above zero.
    if (drawn.isNull() || inside.isEmpty()) {
        *seen = QStringLiteral("nothing to compare");
        return 0.0;
    }
    int same = 0;
    // With the widget at 100,50 the screen's pixel 103,52 meets the drawn 3,2.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            same += screen.pixel(x, y) == drawn.pixel(x - global.left(), y - global.top());
    const QPoint middle = inside.center();
    *seen = QStringLiteral("%1 of %2 pixels; at %3,%4 the screen shows %5 where the widget draws %6")
                .arg(same)
                .arg(inside.width() * inside.height())
                .arg(middle.x())
                .arg(middle.y())
                .arg(QColor(screen.pixel(middle)).name(), QColor(drawn.pixel(middle - global.topLeft())).name());
    return double(same) / (inside.width() * inside.height());
}

} // namespace vqtest
