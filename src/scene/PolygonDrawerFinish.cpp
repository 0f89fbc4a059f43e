/*
 * Turns the clicked vertices into a stored row and then into a page item. Both public calls share
 * finish(), where the flag picks the row's kind, the fill and the item class. The row is inserted
 * first because the item is built from a row that carries its new id.
 */
#include "scene/PolygonDrawer.h"

#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/NewShapeRow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsEllipseItem>
#include <QPolygonF>

namespace vq {

void PolygonDrawer::finishPolygon()
{
    finish(true);
}

void PolygonDrawer::finishPolyline()
{
    finish(false);
}

void PolygonDrawer::finish(bool closed)
{
    FileItem row = newShapeRow(closed ? QStringLiteral("poly") : QStringLiteral("polyline"), 0, 0, 0, 0);
    row.brushColor = closed ? paletteBrushColourText() : QString();
    row.penColor = palettePenColourText();
    row.penWidth = palettePenWidth();
    row.measure = MainWindow::measureNewItems();
    row.penStyle = MainWindow::geomPenStyle();
    row.setRegionPolygon(QPolygonF(points().toVector()));
    // Without an open title the id is -1, so the check below reports it just like a failed insert.
    const int id = openTitle ? openTitle->insertItem(row, -1) : -1;
    if (id < 1) {
        reportUnsavedShape();
        return;
    }
    row.id = id;
    if (closed) {
        // The record holds the bounds; the stored row keeps the zeros.
        const QRect bounds = PolyItem::regionBounds(row).toRect();
        row.left = bounds.left();
        row.top = bounds.top();
        row.width = bounds.width();
        row.height = bounds.height();
        scene->addItem(new PolyItem(view, row));
    } else {
        scene->addItem(new PolyLineItem(view, row));
    }
}

} // namespace vq
