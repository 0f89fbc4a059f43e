/*
 * Puts the colour panel into the page scene and turns mouse events on it into pen and brush
 * colours, dropper picks, pours onto the page or moves of the palette. A press decides which of
 * these it is and records it in pressedCell: a disc's cell while a disc is held, -1 otherwise. The
 * move and release handlers act on that value alone. The static functions reach the current panel
 * through one file-wide pointer, which the constructor sets and the destructor clears.
 */
#include "tools/FloatColorPalette.h"

#include "items/GraphicsFileItem.h"
#include "items/GraphicsItemExtension.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/toolbars/WindowToolBars.h"
#include "scene/FreeHandScene.h"
#include "script/ScriptFunc.h"
#include "tools/FloatColorPaletteWidget.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

namespace vq {

namespace {

// The widget of the palette that exists, none without one.
FloatColorPaletteWidget *floatPaletteCurrentWidget = nullptr;

// Gives 0 without a main window or tool bar; the mouse handlers then treat a press as an ordinary
// click or drag.
int floatPaletteTool()
{
    if (MainWindow::exists())
        if (GraphicsToolBar *tools = windowtoolbars::graphics())
            return tools->tool();
    return 0;
}

ColPalToolBar *floatPaletteToolBar()
{
    return windowtoolbars::palette();
}

int floatPaletteCellAt(const QPointF &local)
{
    return FloatColorPaletteWidget::cellAt(int(local.x()), int(local.y()));
}

} // namespace

FloatColorPalette::FloatColorPalette()
{
    auto *panel = new FloatColorPaletteWidget;
    setWidget(panel);
    floatPaletteCurrentWidget = panel;
    setFlag(QGraphicsItem::ItemIsMovable, true);
    // The panel keeps its size on the screen when the view zooms.
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    // Without this flag Qt does not report position changes to itemChange(), and the remembered
    // view position would go stale.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    setZValue(929);
    dragCursor = QPixmap(QStringLiteral(":/editimage/resources/images/color_fill.png"))
                     .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

FloatColorPalette::~FloatColorPalette()
{
    // The override cursor belongs to the whole application, so a palette destroyed in mid-drag
    // must take its own one back.
    if (cursorOverridden)
        QApplication::restoreOverrideCursor();
    // A second palette made meanwhile stays the one named.
    if (floatPaletteCurrentWidget == widget())
        floatPaletteCurrentWidget = nullptr;
    // However the palette goes, its menu entry no longer shows it.
    if (MainWindow::exists())
        MainWindow::instance()->setColPalChecked(false);
}

FloatColorPaletteWidget *FloatColorPalette::paletteWidget() const
{
    return qobject_cast<FloatColorPaletteWidget *>(widget());
}

FloatColorPaletteWidget *FloatColorPalette::existingWidget()
{
    return floatPaletteCurrentWidget;
}

bool FloatColorPalette::dropperPicked(const QColor &color)
{
    return floatPaletteCurrentWidget && floatPaletteCurrentWidget->takePickedColor(color);
}

void FloatColorPalette::toolChanged(int tool)
{
    // Tool 8 is the dropper; a pick lasts only while it stays chosen.
    if (floatPaletteCurrentWidget && tool != 8)
        floatPaletteCurrentWidget->pickCell(-1);
}

bool FloatColorPalette::takesPouredColor(const QString &type)
{
    // The names are compared exactly, including case.
    static const char *const pourable[] = {"image", "text", "line", "rect", "poly", "polyline", "arc",
                                           "ellipse", "web", "freehand", "timeline", "point", "textfield"};
    for (const char *name : pourable)
        if (type == QLatin1String(name))
            return true;
    return false;
}

QGraphicsView *FloatColorPalette::pageView() const
{
    const QGraphicsScene *owner = scene();
    return owner && !owner->views().isEmpty() ? owner->views().first() : nullptr;
}

// Example: in an unscaled view whose corner shows scene point (0, 0), a palette at (100, 50) is
// remembered as view point (100, 50). Once the view has scrolled down by 300, restoreViewPos()
// puts it at scene point (100, 350), the same place on the screen. Without a view the last
// remembered point stays.
void FloatColorPalette::rememberViewPos()
{
    if (const QGraphicsView *view = pageView()) {
        viewPos = view->mapFromScene(pos());
        viewPosKept = true;
    }
}

void FloatColorPalette::restoreViewPos()
{
    const QGraphicsView *view = pageView();
    if (view && viewPosKept)
        setPos(view->mapToScene(viewPos));
}

QVariant FloatColorPalette::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = QGraphicsProxyWidget::itemChange(change, value);
    // Covers every move, by dragging as well as by setPos() from elsewhere.
    if (change == ItemPositionHasChanged)
        rememberViewPos();
    return result;
}

void FloatColorPalette::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // Accepted even between the discs, so that the page below does not open its own menu.
    event->accept();
    const int cell = floatPaletteCellAt(event->pos());
    if (cell < 0)
        return;
    if (ColPalToolBar *bar = floatPaletteToolBar())
        bar->setBrushColor(FloatColorPaletteWidget::colorAt(cell));
}

void FloatColorPalette::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const int tool = floatPaletteTool();
    // Under tool 6 the palette takes no press: ignoring it lets the scene offer it to the item
    // below.
    if (tool == 6) {
        pressedCell = -1;
        event->ignore();
        return;
    }
    if (FloatColorPaletteWidget::isCloseClick(event->pos().x(), event->pos().y())) {
        pressedCell = -1;
        event->ignore();
        // Called last, as nothing here uses the palette once it has been asked to hide.
        ScriptFunc::hideColorPalette();
        return;
    }
    // Accepting makes this item the mouse grabber, so the moves and the release that follow arrive
    // here even off the panel.
    event->accept();
    pressedCell = floatPaletteCellAt(event->pos());
    if (pressedCell < 0)
        return;
    if (tool == 8) {
        if (FloatColorPaletteWidget *panel = paletteWidget())
            panel->pickCell(pressedCell);
        // The press has done its work; with -1 the release will not handle the disc again.
        pressedCell = -1;
        return;
    }
    if (tool == 7) {
        if (ColPalToolBar *bar = floatPaletteToolBar())
            bar->setPenColor(FloatColorPaletteWidget::colorAt(pressedCell));
        pressedCell = -1;
        return;
    }
    // Override cursors form a stack. The flag allows one entry per drag, matched by one restore on
    // release or in the destructor.
    if (!cursorOverridden) {
        QApplication::setOverrideCursor(QCursor(dragCursor, 7, 26));
        cursorOverridden = true;
    }
}

void FloatColorPalette::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    itemDraggedSincePress = true;
    event->accept();
    // A held disc is being dragged as a colour, so the palette itself stays put.
    if (pressedCell >= 0)
        return;
    // Measured in scene units: the item ignores the view's zoom, so distances in its own
    // coordinates would be wrong for setPos(). At double zoom, 10 pixels on the screen are 5 units
    // here.
    setPos(pos() + event->scenePos() - event->lastScenePos());
}

void FloatColorPalette::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (pressedCell < 0)
        return;
    // Copied and reset first, so that the press is over whichever way the function returns.
    const int cell = pressedCell;
    pressedCell = -1;
    if (cursorOverridden) {
        QApplication::restoreOverrideCursor();
        cursorOverridden = false;
    }
    const QColor color = FloatColorPaletteWidget::colorAt(cell);
    // Released on the disc it started from, the press was a click. Anything else counts as a drag,
    // however short.
    if (contains(event->pos()) && floatPaletteCellAt(event->pos()) == cell) {
        if (ColPalToolBar *bar = floatPaletteToolBar())
            bar->setPenColor(color);
        return;
    }
    pourAt(event->scenePos(), color);
}

void FloatColorPalette::pourAt(const QPointF &scenePos, const QColor &color)
{
    auto *page = dynamic_cast<FreeHandScene *>(scene());
    if (!page)
        return;
    // Free-hand drawing comes first: when it takes the colour, the object under the point is left
    // alone.
    if (page->fillFreeHandAt(page->activePageId(), scenePos, color))
        return;
    // The topmost page object there, as the page's own picking sees it:
    // the free-hand layer's transparent parts and highlight overlays do not
    // count.
    QGraphicsItem *top = page->pickItemSkippingOverlays(scenePos);
    auto *pageItem = dynamic_cast<GraphicsFileItem *>(top);
    if (!pageItem || !takesPouredColor(pageItem->FileItem::type))
        return;
    // The point goes to fillAt() in the object's own coordinates, whatever its position or
    // rotation on the page.
    const QPointF local = top->mapFromScene(scenePos);
    pageItem->fillAt(color, local.x(), local.y());
}

} // namespace vq
