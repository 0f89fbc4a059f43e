/*
 * Turns raw mouse events into a click or a drag, past QToolButton's own handling. A press records
 * where the button was gripped, moves carry the window and report the cursor to QuickPanel, and
 * the release decides by moved: the default action, closeFloat or dropFloat.
 */
#include "props/ScrollBoxFloat.h"

#include "props/ScrollBox.h"
#include "tools/QuickPanel.h"

#include <QAction>
#include <QMouseEvent>

namespace vq {

namespace {

QPoint scrollBoxFloatRounded(const QPointF &point)
{
    return QPoint(qRound(point.x()), qRound(point.y()));
}

} // namespace

ScrollBoxFloat::ScrollBoxFloat(ScrollBox *box) : QToolButton(nullptr), panel(box)
{
    setContentsMargins(0, 0, 0, 0);
    setAutoRaise(true);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QPalette white = palette();
    white.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::white));
    setPalette(white);
}

ScrollBoxFloat::~ScrollBoxFloat() = default;

bool ScrollBoxFloat::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QToolButton::event(event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    mouse->accept();
    const QPoint local = scrollBoxFloatRounded(mouse->localPos());
    const QPoint global = scrollBoxFloatRounded(mouse->screenPos());
    if (type == QEvent::MouseButtonPress) {
        moved = false;
        pressPos = local;
        return true;
    }
    if (type == QEvent::MouseMove) {
        moved = true;
        // The gripped point stays under the cursor: at (100, 100), gripped at (5, 5), a move seen
        // at (8, 5) puts the window at (103, 100).
        move(pos() + local - pressPos);
        QuickPanel::updateHover(global);
        return true;
    }
    if (!moved) {
        if (QAction *action = defaultAction())
            action->activate(QAction::Trigger);
        return true;
    }
    if (QuickPanel::updateHover(global)) {
        QuickPanel::updateHover(QPoint(-1000000000, -1000000000));
        // A QPointer turns null when its box is destroyed, so a float that outlives the box makes
        // no call here.
        if (panel)
            panel->closeFloat(this);
    } else if (panel) {
        panel->dropFloat(this);
    }
    return true;
}

} // namespace vq

#include "moc_ScrollBoxFloat.cpp"
