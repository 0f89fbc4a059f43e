#include "tools/FloatColorPalette.h"

#include "mainwindow/MainWindow.h"

#include <QGraphicsScene>
#include <QGraphicsView>

namespace vq {

const QColor FloatColorPalette::color[FloatColorPalette::colorCount] = {
    QColor(Qt::darkRed), QColor(Qt::darkMagenta), QColor(255, 128, 0), QColor(255, 192, 192),
    QColor(Qt::magenta), QColor(Qt::cyan),        QColor(Qt::blue),    QColor(Qt::yellow),
    QColor(Qt::red),     QColor(Qt::green),       QColor(0, 0, 0),     QColor(255, 255, 255)};

FloatColorPalette::FloatColorPalette()
    : QGraphicsRectItem(0, 0, 273, 97)
{
    // One slot per cell of the palette, in the palette's order.
    for (const QColor &c : color)
        slotColors.append(c);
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
