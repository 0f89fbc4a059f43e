#include "tools/FloatColorPalette.h"

#include "mainwindow/MainWindow.h"

#include <QGraphicsScene>
#include <QGraphicsView>

namespace vq {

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

namespace {

QGraphicsView *floatColorPaletteView(const QGraphicsItem *palette)
{
    const QGraphicsScene *scene = palette->scene();
    return scene && !scene->views().isEmpty() ? scene->views().first() : nullptr;
}

} // namespace

void FloatColorPalette::rememberViewPosition()
{
    if (const QGraphicsView *view = floatColorPaletteView(this)) {
        viewPosition = view->mapFromScene(pos());
        viewPositionKept = true;
    }
}

void FloatColorPalette::restoreViewPosition()
{
    const QGraphicsView *view = floatColorPaletteView(this);
    if (view && viewPositionKept)
        setPos(view->mapToScene(viewPosition));
}

} // namespace vq
