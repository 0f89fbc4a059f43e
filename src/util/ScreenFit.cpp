/*
 * Measures the frame round a top-level window and uses it to size and move the window so that
 * frame and content fit the free screen area. The size is settled first, because the position is
 * then clamped with the size the window has after the resize.
 */
#include "util/ScreenFit.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace vq {

namespace {

QMargins frameMarginsOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

bool isFramed(const QWidget *window)
{
    return window->isWindow() && window->isVisible() && window->frameGeometry() != window->geometry();
}

} // namespace

QMargins windowFrameMargins(const QWidget *window)
{
    if (isFramed(window))
        return frameMarginsOf(window);
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != window && isFramed(other))
            return frameMarginsOf(other);
    return QMargins();
}

void fitFrameIntoScreen(QWidget *window, bool fullHeight)
{
    if (!window || !window->isWindow())
        return;
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins margins = windowFrameMargins(window);
    const QSize frameExtra(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QSize room = area.size() - frameExtra;
    if (room.width() < 1 || room.height() < 1)
        return;
    QSize size = window->size();
    if (fullHeight)
        size.setHeight(room.height());
    // The minimum size is applied last and wins over the room, so a window may stay larger than
    // the area.
    size = size.boundedTo(room).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    // pos() is where the frame's corner lies (the window's own before the
    // manager has framed it, which then puts its frame there).
    const QSize frame = window->size() + frameExtra;
    QPoint corner = window->pos();
    // qMax is outermost, so a frame wider than the area keeps its left edge visible: with left 0,
    // width 1000 and a frame of 1200, qMin gives at most -200 and qMax makes it 0.
    corner.setX(qMax(area.left(), qMin(corner.x(), area.left() + area.width() - frame.width())));
    corner.setY(qMax(area.top(), qMin(corner.y(), area.top() + area.height() - frame.height())));
    if (corner != window->pos())
        window->move(corner);
}

} // namespace vq
