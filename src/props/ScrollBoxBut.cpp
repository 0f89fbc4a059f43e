/*
 * Sorts the mouse events of one panel button into tap, long press, scroll and drag-out before
 * QToolButton sees them. A press starts the timer and sets holdScroll on the panel's scroller; the
 * first move that is long enough settles the gesture, and a scroll lifts the hold at once. The
 * release reads the timer: still running, it means a tap. Work that may replace the button is
 * queued, so it runs after the event is done with.
 */
#include "props/ScrollBoxBut.h"

#include "props/ScrollBox.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

namespace vq {

namespace {

QPoint scrollBoxButRounded(const QPointF &point)
{
    return QPoint(qRound(point.x()), qRound(point.y()));
}

// The icon with every pixel's alpha halved, for the ghost of a drag.
QPixmap scrollBoxButGhostPixmap(const QIcon &icon, const QSize &size)
{
    QImage image = icon.pixmap(size, QIcon::Normal, QIcon::Off).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        // The format is not premultiplied, so the colour bits can stay as they are. The mask drops
        // the bit shifted into red: alpha 255 becomes 127.
        for (int x = 0; x < image.width(); ++x)
            line[x] = ((line[x] >> 1) & 0x7F000000u) | (line[x] & 0x00FFFFFFu);
    }
    return QPixmap::fromImage(image);
}

} // namespace

ScrollBoxBut::ScrollBoxBut(int position, int tool, ScrollBox *box)
    : QToolButton(nullptr), cellPosition(position), toolNumber(tool), panel(box)
{
    setAutoFillBackground(true);
    longPressTimer.setSingleShot(true);
    longPressTimer.setInterval(longPressMs);
    connect(&longPressTimer, &QTimer::timeout, this, &QToolButton::click);
    if (box) {
        connect(box->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ScrollBoxBut::slot_sbValueChanged);
        connect(box->verticalScrollBar(), &QScrollBar::valueChanged, this, &ScrollBoxBut::slot_sbValueChanged);
    }
}

ScrollBoxBut::~ScrollBoxBut()
{
    // The ghost is a window without a parent, so nothing else deletes it.
    delete dragLabel;
    // A rebuild may already have put a newer button into the slot, so it is cleared only while it
    // still names this one.
    if (panel && toolNumber >= 0 && toolNumber < ScrollBox::toolSlots && panel->toolButtons[toolNumber] == this)
        panel->toolButtons[toolNumber] = nullptr;
}

void ScrollBoxBut::forgetPanel()
{
    panel = nullptr;
}

void ScrollBoxBut::slot_sbValueChanged()
{
    // Once the panel scrolls, the touch is neither a long press nor a tap: released() takes a
    // stopped timer as no tap.
    longPressTimer.stop();
}

void ScrollBoxBut::setHighlighted(bool on)
{
    if (highlighted == on)
        return;
    highlighted = on;
    update();
}

bool ScrollBoxBut::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a quick double tap is one more tap; given to the
    // tool button it would leave it down, since its release never reaches it.
    case QEvent::MouseButtonDblClick:
        return pressed(static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        return moved(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return released(static_cast<QMouseEvent *>(event));
    default:
        return QToolButton::event(event);
    }
}

bool ScrollBoxBut::pressed(QMouseEvent *event)
{
    gesture = -1;
    pressPos = scrollBoxButRounded(event->localPos());
    if (panel)
        panel->kineticScroller().holdScroll = true;
    longPressTimer.start();
    // Not taken: the press goes on to the panel, whose scroller decides.
    return false;
}

bool ScrollBoxBut::moved(QMouseEvent *event)
{
    if (gesture == -1) {
        const QPoint d = scrollBoxButRounded(event->localPos()) - pressPos;
        // Ten pixels decide, compared as squares: a move of (6, 8) gives 100 and counts, (7, 7)
        // gives 98 and does not.
        if (d.x() * d.x() + d.y() * d.y() < 100)
            return false;
        const bool horizontal = panel && panel->toolBarOrientation() == Qt::Horizontal;
        const bool along = horizontal ? qAbs(d.y()) <= qAbs(d.x()) : qAbs(d.x()) <= qAbs(d.y());
        if (along) {
            // The timer runs on here. If nothing scrolls, a release in time is still a tap.
            gesture = 1;
            if (panel)
                panel->kineticScroller().holdScroll = false;
            return false;
        }
        gesture = 0;
        longPressTimer.stop();
        liftGhost();
    }
    if (gesture != 0)
        return false;
    // Gesture 0 is set only together with liftGhost(), so the label exists.
    dragLabel->move(scrollBoxButRounded(event->screenPos()) + dragOffset);
    event->accept();
    return true;
}

void ScrollBoxBut::liftGhost()
{
    if (!dragLabel) {
        dragLabel = new QLabel;
        dragLabel->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        dragLabel->setAttribute(Qt::WA_TranslucentBackground);
        const QPixmap ghost = scrollBoxButGhostPixmap(icon(), iconSize());
        dragLabel->setPixmap(ghost);
        dragLabel->resize(ghost.size());
    }
    const QSize ghostSize = dragLabel->size();
    // Offset from the cursor to the ghost's corner that centres the ghost on the button. With a
    // button 40 wide, a ghost 24 wide and a press at x = 10, it is 8 - 10 = -2.
    dragOffset = QPoint(((width() - ghostSize.width()) >> 1) - pressPos.x(),
                        ((height() - ghostSize.height()) >> 1) - pressPos.y());
    dragLabel->show();
}

bool ScrollBoxBut::released(QMouseEvent *event)
{
    // Must be read before the timer is stopped in the next step.
    const bool tap = longPressTimer.isActive();
    longPressTimer.stop();
    if (panel)
        panel->kineticScroller().holdScroll = false;
    if (gesture == 0) {
        const QSize ghostSize = dragLabel ? dragLabel->size() : QSize(0, 0);
        if (dragLabel)
            dragLabel->hide();
        const QPoint centre = scrollBoxButRounded(event->screenPos()) + dragOffset
                              + QPoint(ghostSize.width() >> 1, ghostSize.height() >> 1);
        // Copied, because the queued call may run when this button no longer exists; the move
        // itself replaces it.
        const int from = cellPosition;
        // Queued with the panel as context: a panel gone meanwhile gets nothing.
        if (ScrollBox *box = panel)
            QMetaObject::invokeMethod(
                box, [box, from, centre]() { box->buttonRelease(from, centre); }, Qt::QueuedConnection);
    } else if (tap) {
        // Queued, so the scroller gets this release before the action runs.
        QMetaObject::invokeMethod(this, "click", Qt::QueuedConnection);
    }
    // Not taken: the panel's scroller ends its press too.
    return false;
}

void ScrollBoxBut::paintEvent(QPaintEvent *event)
{
    if (highlighted) {
        QPainter painter(this);
        painter.setPen(QPen(QColor(Qt::yellow), 3));
        painter.setBrush(QColor(255, 255, 0, 60));
        // The pen is 3 wide and centred on 1 and on width - 2, so the frame fills the outer three
        // pixels without being cut off. The icon is painted over it afterwards.
        painter.drawRect(1, 1, width() - 3, height() - 3);
    }
    QToolButton::paintEvent(event);
}

} // namespace vq

#include "moc_ScrollBoxBut.cpp"
