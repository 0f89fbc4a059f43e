#include "tools/FloatColorPalette.h"

#include "mainwindow/MainWindow.h"

namespace vq {

// The palette's colour slots, its placing at the view and picking colours
// are filled in with the presentation tools.
FloatColorPalette::FloatColorPalette()
    : QGraphicsRectItem(0, 0, 273, 97)
{
    // Eight slots, filled with the colours a teacher reaches for first.
    slotColors = {Qt::black, Qt::red, Qt::blue, QColor(0, 128, 0), Qt::yellow, QColor(255, 128, 0), Qt::magenta,
                  Qt::white};
}

FloatColorPalette::~FloatColorPalette()
{
    // However the palette goes, its menu entry no longer shows it.
    if (MainWindow::exists())
        MainWindow::instance()->setColPalChecked(false);
}

} // namespace vq
