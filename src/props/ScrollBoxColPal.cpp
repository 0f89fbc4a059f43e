/*
 * Tells a single click on a colour grid from a double click. A left press starts a timer of the
 * double-click interval and the release notes the colour of the cell; the colour is sent once both
 * have happened, in either order. Sending it, a close click or losing the activation deletes the
 * window.
 */
#include "props/ScrollBoxColPal.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimerEvent>

namespace vq {

namespace {

QPoint colPalRounded(const QPointF &point)
{
    return QPoint(qRound(point.x()), qRound(point.y()));
}

} // namespace

ScrollBoxColPal::ScrollBoxColPal()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
}

ScrollBoxColPal::~ScrollBoxColPal() = default;

void ScrollBoxColPal::closeLater()
{
    if (closing)
        return;
    closing = true;
    deleteLater();
}

void ScrollBoxColPal::emitAndClose()
{
    // The release after a close click still arrives and may lie on a cell; no colour may go out
    // then.
    if (closing)
        return;
    const QColor color = pendingColor;
    pendingColor = QColor();
    // A slot may delete this window during the signal, so members are touched afterwards only if
    // the pointer still holds.
    QPointer<ScrollBoxColPal> self(this);
    emit colorSelected(color);
    if (self)
        closeLater();
}

bool ScrollBoxColPal::event(QEvent *event)
{
    // The colour dialog of a double click takes the activation: that is no
    // reason to go. Once it has closed, losing the activation is one again,
    // although the double click's release went to the dialog and never came.
    if (event->type() == QEvent::WindowDeactivate && !editingCell)
        closeLater();
    return FloatColorPaletteWidget::event(event);
}

void ScrollBoxColPal::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    pressButton = event->button();
    if (event->button() != Qt::LeftButton)
        return;
    if (isCloseClick(event->localPos().x(), event->localPos().y())) {
        closeLater();
        return;
    }
    doubleClicked = false;
    pendingColor = QColor();
    selectTimerId = startTimer(QApplication::doubleClickInterval(), Qt::CoarseTimer);
}

void ScrollBoxColPal::mouseDoubleClickEvent(QMouseEvent *event)
{
    pressButton = event->button();
    if (event->button() != Qt::LeftButton)
        return;
    doubleClicked = true;
    // The first press's timer still runs; with its number forgotten, timerEvent() kills it without
    // sending a colour.
    selectTimerId = 0;
    QPointer<ScrollBoxColPal> self(this);
    editingCell = true;
    FloatColorPaletteWidget::mouseDoubleClickEvent(event);
    if (self)
        editingCell = false;
}

void ScrollBoxColPal::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (pressButton != Qt::LeftButton)
        return;
    if (doubleClicked) {
        doubleClicked = false;
        return;
    }
    const QPoint at = colPalRounded(event->localPos());
    const int cell = cellAt(at.x(), at.y());
    if (cell < 0)
        return;
    pendingColor = colorAt(cell);
    // The interval is already over after a long press, so nothing else would send the colour.
    if (selectTimerId == 0)
        emitAndClose();
}

void ScrollBoxColPal::timerEvent(QTimerEvent *event)
{
    // Qt timers repeat until killed; this one has to fire once.
    killTimer(event->timerId());
    if (event->timerId() != selectTimerId)
        return;
    selectTimerId = 0;
    if (pendingColor.isValid())
        emitAndClose();
}

} // namespace vq

#include "moc_ScrollBoxColPal.cpp"
