/*
 * Passes on the widget's own size hint and, when its width or height is not positive, the last
 * good one.
 */
#include "player/previews/PreviewDockContainer.h"

namespace vq {

PreviewDockContainer::PreviewDockContainer(QWidget *parent)
    : QWidget(parent)
{
}

QSize PreviewDockContainer::sizeHint() const
{
    const QSize hint = QWidget::sizeHint();
    if (hint.width() > 0 && hint.height() > 0)
        cachedSizeHint = hint;
    return cachedSizeHint;
}

} // namespace vq

#include "moc_PreviewDockContainer.cpp"
