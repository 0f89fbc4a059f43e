/*
 * Paints the panel of discs, finds the disc under a point and keeps the colours and the dropper's
 * pick. A disc is named by a cell number, which widgetPaletteIndex() turns into a place in the
 * shared colour table. Painting and hit testing use the same grid numbers, so these must change
 * together. A pick is held in picked and blinks by a timer until endPick() clears it; changing the
 * table repaints nothing, so callers follow it with update().
 */
#include "tools/FloatColorPaletteWidget.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "app/ModalSeam.h"
#include <QColorDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>

namespace vq {

namespace {

constexpr int widgetPaletteColumns = 6;
constexpr int widgetPaletteRows = 2;

QColor *widgetPaletteTable()
{
    // Column by column, the top disc first; kept for the process' life.
    static QColor table[FloatColorPaletteWidget::colorCount] = {
        QColor(Qt::darkRed), QColor(Qt::darkMagenta), QColor(255, 128, 0), QColor(255, 192, 192),
        QColor(Qt::magenta), QColor(Qt::cyan),        QColor(Qt::blue),    QColor(Qt::yellow),
        QColor(Qt::red),     QColor(Qt::green),       QColor(0, 0, 0),     QColor(255, 255, 255)};
    return table;
}

// The table index of a cell, -1 for no cell.
int widgetPaletteIndex(int cell)
{
    if (cell < 0)
        return -1;
    const int column = cell >> 16;
    const int row = cell & 0xFFFF;
    if (column >= widgetPaletteColumns || row >= widgetPaletteRows)
        return -1;
    // Two discs to a column: cell 131073 is column 2, row 1, and so index 5, the cyan disc.
    return 2 * column + row;
}

bool widgetPaletteWide()
{
    return prefs.flag(PrefFlag::tabletOpt);
}

} // namespace

FloatColorPaletteWidget::FloatColorPaletteWidget() : QWidget(nullptr)
{
    setFixedSize(widgetPaletteWide() ? QSize(318, 97) : QSize(273, 97));
    setAttribute(Qt::WA_TranslucentBackground);
}

FloatColorPaletteWidget::~FloatColorPaletteWidget()
{
    blinkTimer.stop();
}

QSize FloatColorPaletteWidget::sizeHint() const
{
    return QSize(273, 97);
}

// Each disc is 36 pixels wide in a 44 pixel grid, its centre at 26 plus 44 per step; 324 is the
// radius 18 squared. Point (75, 30) falls in column 1, row 0, 5 and 4 pixels from the centre (70,
// 26): 41 is within 324, so the cell is 65536. Point (48, 48) lies 22 pixels off both ways from
// (70, 70): 968 is too far.
int FloatColorPaletteWidget::cellAt(int x, int y)
{
    const int column = (x - 4) / 44;
    const int row = (y - 4) / 44;
    // Division rounds toward zero, so a point slightly left of or above the grid still gets column
    // or row 0; the distance test below rejects it.
    if (column < 0 || column >= widgetPaletteColumns || row < 0 || row >= widgetPaletteRows)
        return -1;
    const int dx = x - (44 * column + 26);
    const int dy = y - (44 * row + 26);
    if (dx * dx + dy * dy > 324)
        return -1;
    return (column << 16) | row;
}

QColor FloatColorPaletteWidget::colorAt(int cell)
{
    const int index = widgetPaletteIndex(cell);
    // An invalid colour stands for no cell; pickCell() relies on it to detect a cell outside the
    // table.
    return index < 0 ? QColor() : widgetPaletteTable()[index];
}

void FloatColorPaletteWidget::setColorAt(int cell, const QColor &color)
{
    const int index = widgetPaletteIndex(cell);
    if (index >= 0)
        widgetPaletteTable()[index] = color;
}

bool FloatColorPaletteWidget::isCloseClick(double px, double py)
{
    // The same numbers for both panel widths: on the wide one every press
    // right of the narrow panel's edge closes it.
    const int x = qRound(px);
    const int y = qRound(py);
    if (y < 0)
        return true;
    // In the top 14 rows the close area begins at x 259, which takes in the cross drawn from 260
    // to 270. One row lower the same x belongs to the panel.
    if (y < 14)
        return x < 0 || x > 258;
    return y >= 97 || x < 0 || x > 272;
}

void FloatColorPaletteWidget::endPick()
{
    blinkTimer.stop();
    picked = -1;
    blinkOn = false;
}

void FloatColorPaletteWidget::pickCell(int cell)
{
    blinkTimer.stop();
    // A press between the discs gives -1 and so cancels a pick.
    if (cell < 0 || colorAt(cell).isValid() == false) {
        endPick();
    } else if (picked < 0) {
        picked = cell;
        // The ring shows at once instead of after the first 100 ms tick.
        blinkOn = true;
        blinkTimer.start(100, this);
    } else {
        // With red picked, a press on blue makes the red disc blue. Pressing the picked disc again
        // writes its own colour back and just ends the pick.
        setColorAt(picked, colorAt(cell));
        endPick();
    }
    update();
}

bool FloatColorPaletteWidget::takePickedColor(const QColor &color)
{
    if (picked < 0)
        return false;
    // Before endPick(), which forgets the cell.
    setColorAt(picked, color);
    endPick();
    update();
    return true;
}

void FloatColorPaletteWidget::timerEvent(QTimerEvent *event)
{
    // Other timers of the widget are left to the base class.
    if (event->timerId() != blinkTimer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    blinkOn = !blinkOn;
    update();
}

void FloatColorPaletteWidget::paintEvent(QPaintEvent *)
{
    const bool wide = widgetPaletteWide();
    // The last pixel column, one less than the width set in the constructor.
    const int w = wide ? 317 : 272;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(148, 148, 148, 128));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(w, 96)));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPen line(Qt::black, 1);
    painter.setPen(line);
    painter.drawLine(0, 0, w, 0);
    painter.drawLine(0, 96, w, 96);
    painter.drawLine(0, 0, 0, 96);
    painter.drawLine(w, 0, w, 96);
    for (int column = 0; column < widgetPaletteColumns; ++column) {
        for (int row = 0; row < widgetPaletteRows; ++row) {
            painter.setBrush(colorAt((column << 16) | row));
            // A rectangle made from two points includes both corners, so 8 to 43 is 36 pixels. The
            // black pen set above gives each disc its outline.
            painter.drawEllipse(QRect(QPoint(8 + 44 * column, 8 + 44 * row), QPoint(43 + 44 * column, 43 + 44 * row)));
        }
    }
    const int r = wide ? 315 : 270;
    const int lx = wide ? 305 : 260;
    // Three lines next to each other in either direction make a thick cross without antialiasing.
    painter.drawLine(r, 2, lx, 12);
    painter.drawLine(r - 1, 2, lx, 11);
    painter.drawLine(r, 3, lx + 1, 12);
    painter.drawLine(r, 12, lx, 2);
    painter.drawLine(r - 1, 12, lx, 3);
    painter.drawLine(r, 11, lx + 1, 2);
    if (blinkOn && picked >= 0) {
        const int column = picked >> 16;
        const int row = picked & 0xFFFF;
        painter.setPen(QPen(Qt::yellow, 3));
        painter.setBrush(Qt::NoBrush);
        // The same rectangle as the disc's, so the ring lies on its edge.
        painter.drawEllipse(QRect(QPoint(8 + 44 * column, 8 + 44 * row), QPoint(43 + 44 * column, 43 + 44 * row)));
    }
}

QPoint FloatColorPaletteWidget::screenTopLeft() const
{
    // Shown on a page, the panel is where its proxy item is in the view.
    const QGraphicsProxyWidget *proxy = graphicsProxyWidget();
    if (proxy && proxy->scene() && !proxy->scene()->views().isEmpty()) {
        const QGraphicsView *view = proxy->scene()->views().first();
        // A view maps scene points to its viewport, so the viewport, not the view, must turn them
        // into screen coordinates.
        return view->viewport()->mapToGlobal(view->mapFromScene(proxy->mapToScene(QPointF(0, 0))));
    }
    return mapToGlobal(QPoint(0, 0));
}

QColor FloatColorPaletteWidget::editedColor(const QColor &initial)
{
    // The tests answer through the program's colour question.
    if (ModalSeam::isActive())
        return prompts::getColor(initial, nullptr, tr("Změň barvu"));
    // Opened over the panel, on the stack of the program's modal dialogs.
    QColorDialog dialog(initial);
    dialog.setWindowTitle(tr("Změň barvu"));
    dialog.move(screenTopLeft());
    // Cancelling returns an invalid colour, which the caller takes as no change.
    if (prompts::runOnDialogStack(&dialog) != QDialog::Accepted)
        return QColor();
    return dialog.selectedColor();
}

void FloatColorPaletteWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int cell = cellAt(qRound(event->localPos().x()), qRound(event->localPos().y()));
    if (cell < 0)
        return;
    // A mouse grab held by the panel would keep the mouse from the dialog, so it is given up while
    // the dialog runs and taken back afterwards.
    const bool grabbed = mouseGrabber() == this;
    if (grabbed)
        releaseMouse();
    // The dialog runs its own event loop, in which the panel can be destroyed; the pointer then
    // becomes null, and no member may be touched after that.
    QPointer<FloatColorPaletteWidget> self(this);
    const QColor chosen = editedColor(colorAt(cell));
    // The table is shared: the chosen colour is kept even when this panel
    // went while the dialog ran.
    if (chosen.isValid())
        setColorAt(cell, chosen);
    if (!self)
        return;
    if (grabbed)
        grabMouse();
    if (chosen.isValid())
        update();
}

} // namespace vq

#include "moc_FloatColorPaletteWidget.cpp"
