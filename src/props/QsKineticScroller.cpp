/*
 * Turns mouse input on a scroll area into drag scrolling, flicks or replayed clicks. attachTo
 * installs this object as event filter on the area, its viewport and the editors found inside, and
 * eventFilter then takes their presses, moves and releases. A press records where the pointer and
 * the scroll bar stand, later moves set the bar relative to that, and the release either starts a
 * timer that onKineticTimerElapsed runs down or posts a click back to the widget. All of them
 * share their progress through State.
 */
#include "props/QsKineticScroller.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

namespace vq {

namespace {

// Four moves after a press are only counted, the fifth starts the drag and the sixth is the first
// to scroll, so a slightly shaking finger still gives a click.
constexpr int kineticMovesBeforeDrag = 4;
constexpr int kineticTickMs = 30;
constexpr int kineticVelocityLimit = 60;

QPoint kineticRounded(const QPointF &point)
{
    return QPoint(qRound(point.x()), qRound(point.y()));
}

} // namespace

// Pressed alone is a possible click, pressed and moving a drag, moving alone a flick. After a
// release too slow for a flick, isMoving stays set until the next press or orientation change.
struct QsKineticScroller::State {
    // Guarded: an area destroyed while attached must not be reached by the
    // next attachment or a running flick.
    QPointer<QAbstractScrollArea> scrollArea;
    bool isPressed = false;
    bool isMoving = false;
    qint64 moveStartTime = 0;
    QPoint pressPos;
    int pressValue = 0;
    int velocity = 0;
    int ignoredMoves = 0;
    QTimer kineticTimer;
    QList<QEvent *> ignoredEvents;
    std::function<qint64()> clock = &QDateTime::currentMSecsSinceEpoch;
};

QsKineticScroller::QsKineticScroller(Qt::Orientation scrollOrientation, QObject *parent)
    : QObject(parent), d(new State), orientation(scrollOrientation)
{
    connect(&d->kineticTimer, &QTimer::timeout, this, &QsKineticScroller::onKineticTimerElapsed);
}

QsKineticScroller::~QsKineticScroller()
{
    delete d;
}

int QsKineticScroller::currentVelocity() const
{
    return d->velocity;
}

bool QsKineticScroller::isFlicking() const
{
    return d->kineticTimer.isActive();
}

void QsKineticScroller::setClock(std::function<qint64()> clock)
{
    // An empty function restores the system clock, since calling an empty std::function would
    // throw.
    d->clock = clock ? std::move(clock) : std::function<qint64()>(&QDateTime::currentMSecsSinceEpoch);
}

void QsKineticScroller::detach()
{
    QAbstractScrollArea *area = d->scrollArea;
    if (!area)
        return;
    for (QLineEdit *edit : area->findChildren<QLineEdit *>())
        edit->removeEventFilter(this);
    for (QTextEdit *edit : area->findChildren<QTextEdit *>())
        edit->viewport()->removeEventFilter(this);
    for (QComboBox *box : area->findChildren<QComboBox *>())
        box->removeEventFilter(this);
    area->viewport()->removeEventFilter(this);
    area->removeEventFilter(this);
    d->scrollArea = nullptr;
}

// Only editors that exist at this moment get the filter, so the area has to be filled first. A
// null area keeps the current attachment.
void QsKineticScroller::attachTo(QAbstractScrollArea *area)
{
    if (!area)
        return;
    detach();
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    d->scrollArea = area;
    for (QLineEdit *edit : area->findChildren<QLineEdit *>())
        edit->installEventFilter(this);
    // A text edit receives its mouse events on its viewport, so the filter goes there.
    for (QTextEdit *edit : area->findChildren<QTextEdit *>())
        edit->viewport()->installEventFilter(this);
    for (QComboBox *box : area->viewport()->findChildren<QComboBox *>())
        box->installEventFilter(this);
}

void QsKineticScroller::stopFlick()
{
    d->isMoving = false;
    d->velocity = 0;
    d->kineticTimer.stop();
}

bool QsKineticScroller::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return false;
    QAbstractScrollArea *area = d->scrollArea;
    if (!area)
        return false;
    // A posted click passes through this filter again. Its address is recognised and forgotten,
    // otherwise it would count as a new press and never reach the widget.
    if (type != QEvent::MouseMove && d->ignoredEvents.contains(event)) {
        d->ignoredEvents.removeAll(event);
        return false;
    }
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (type != QEvent::MouseMove && mouse->button() == Qt::RightButton)
        return false;
    QScrollBar *bar = orientation == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
    const QPoint global = kineticRounded(mouse->screenPos());
    // The content follows the pointer: its displacement along the scrolled
    // direction, mirrored for a right-to-left horizontal area.
    const auto displacement = [this, area, global]() {
        if (orientation != Qt::Horizontal)
            return global.y() - d->pressPos.y();
        const int dx = global.x() - d->pressPos.x();
        return area->layoutDirection() == Qt::RightToLeft ? -dx : dx;
    };
    if (type == QEvent::MouseButtonPress) {
        d->isPressed = true;
        d->pressPos = global;
        d->pressValue = bar->value();
        if (d->isMoving)
            stopFlick();
        return true;
    }
    if (!d->isPressed)
        return true;
    if (type == QEvent::MouseMove) {
        if (d->isMoving) {
            // Measured from the press, not from the last move, so no error builds up: pressed at y
            // 300 with value 100 and now at 260, the displacement is -40 and the value 140.
            bar->setValue(d->pressValue - displacement());
        } else if (d->ignoredMoves < kineticMovesBeforeDrag) {
            ++d->ignoredMoves;
        } else if (!holdScroll) {
            d->ignoredMoves = 0;
            d->isMoving = true;
            d->moveStartTime = d->clock();
        }
        return true;
    }
    const bool wasMoving = d->isMoving;
    d->isPressed = false;
    d->ignoredMoves = 0;
    if (wasMoving) {
        qint64 elapsed = d->clock() - d->moveStartTime;
        // A drag released within the same millisecond would otherwise divide by zero.
        if (elapsed <= 0)
            elapsed = 1;
        // Speed per 30 ms tick: 120 pixels in 100 ms give 3600 / 100 = 36, 300 pixels give 90, cut
        // to 60, and 3 pixels give 0, so no flick starts.
        const qint32 product = qint32(displacement()) * 30;
        d->velocity = qBound(-kineticVelocityLimit, int(product / elapsed), kineticVelocityLimit);
        if (d->velocity != 0)
            d->kineticTimer.start(kineticTickMs);
        return true;
    }
    // A click: given back to the editors and the viewport, posted so that
    // this filter lets it through once.
    const bool editor = qobject_cast<QLineEdit *>(watched) || qobject_cast<QComboBox *>(watched);
    const bool textViewport = watched->parent() && qobject_cast<QTextEdit *>(watched->parent());
    if (!editor && !textViewport && watched != area->viewport())
        return true;
    const QPoint local = kineticRounded(mouse->localPos());
    // The keys held at the release go with the click, so that Ctrl and Shift
    // still add to the selection of the lists that allow several rows.
    const Qt::KeyboardModifiers keys = mouse->modifiers();
    auto *press = new QMouseEvent(QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton, keys);
    auto *release = new QMouseEvent(QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::LeftButton, keys);
    d->ignoredEvents.append(press);
    d->ignoredEvents.append(release);
    QCoreApplication::postEvent(watched, press);
    QCoreApplication::postEvent(watched, release);
    // Queued behind the click; the filter lets this event type through untouched.
    if (qobject_cast<QLineEdit *>(watched) || textViewport)
        QCoreApplication::postEvent(watched, new QEvent(QEvent::RequestSoftwareInputPanel));
    return true;
}

// The recorded press belongs to the old direction, so it is dropped and the rest of the gesture is
// swallowed until the next press.
void QsKineticScroller::onOrientationChanged(Qt::Orientation newOrientation)
{
    if (d->isMoving)
        stopFlick();
    d->isPressed = false;
    d->ignoredMoves = 0;
    orientation = newOrientation;
}

// Scrolls first, then slows: speed 3 moves the bar by 3, 2 and 1 units and stops. With the area
// gone the speed still runs down, which ends the timer.
void QsKineticScroller::onKineticTimerElapsed()
{
    if (!d->isMoving)
        return;
    QAbstractScrollArea *area = d->scrollArea;
    if (area) {
        QScrollBar *bar = orientation == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
        bar->setValue(bar->value() - d->velocity);
    }
    if (d->velocity > 0)
        --d->velocity;
    else if (d->velocity < 0)
        ++d->velocity;
    if (d->velocity == 0)
        stopFlick();
}

} // namespace vq

#include "moc_QsKineticScroller.cpp"
