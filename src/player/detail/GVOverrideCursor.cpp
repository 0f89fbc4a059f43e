/*
 * Shows a view's cursor through the application's stack of override cursors, driven by the mouse
 * entering and leaving. The view's cursor is remembered even while the mouse is outside and pushed
 * on entry. One flag pairs each push with a single pop.
 */
#include "player/detail/GVOverrideCursor.h"

#include <QGuiApplication>

namespace vq {

GVOverrideCursor::GVOverrideCursor() = default;

GVOverrideCursor::~GVOverrideCursor()
{
    // The view can be destroyed under the mouse without a leave event; its cursor would then stay
    // for the whole application.
    if (overridePushed)
        QGuiApplication::restoreOverrideCursor();
}

void GVOverrideCursor::setViewCursor(const QCursor &c)
{
    cursor = c;
    hasCursor = true;
    if (overridePushed) {
        // Replaces the top of the stack; a second push would survive the single pop.
        QGuiApplication::changeOverrideCursor(c);
    } else if (mouseInside) {
        overridePushed = true;
        QGuiApplication::setOverrideCursor(c);
    }
}

void GVOverrideCursor::unsetViewCursor()
{
    hasCursor = false;
    // The pushed cursor stays until the mouse leaves, as an arrow.
    if (overridePushed)
        QGuiApplication::changeOverrideCursor(QCursor(Qt::ArrowCursor));
}

void GVOverrideCursor::enterEvent(QEvent *)
{
    mouseInside = true;
    if (QGuiApplication::overrideCursor()) {
        // Someone else's override cursor stays unless this view has its own.
        if (!overridePushed && hasCursor) {
            overridePushed = true;
            QGuiApplication::setOverrideCursor(cursor);
        }
        return;
    }
    overridePushed = true;
    QGuiApplication::setOverrideCursor(hasCursor ? cursor : QCursor(Qt::ArrowCursor));
}

void GVOverrideCursor::leaveEvent(QEvent *)
{
    mouseInside = false;
    if (overridePushed) {
        overridePushed = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace vq
