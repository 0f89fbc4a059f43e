#include "templates/common/CenterWidget.h"

#include <QEvent>

namespace vq {

CenterWidget::CenterWidget(QWidget *child, bool stretch, QWidget *parent)
    : QWidget(parent), child(child), stretch(stretch)
{
    child->setParent(this);
    child->installEventFilter(this);
}

CenterWidget::~CenterWidget()
{
    delete child;
}

QWidget *CenterWidget::widget() const
{
    return child;
}

// A child whose text changed asks for a new size: it gets it here, so that
// a button that came with a short text shows a longer one whole.
bool CenterWidget::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        centreChild();
    return QWidget::event(event);
}

bool CenterWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == child && event->type() == QEvent::Resize)
        centreChild();
    return QWidget::eventFilter(watched, event);
}

void CenterWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit mousePressed();
}

void CenterWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    emit mouseReleased();
}

void CenterWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    centreChild();
}

// Resizing the child from here sends it a resize event that comes back
// through the filter; busy stops that second round.
void CenterWidget::centreChild()
{
    if (busy)
        return;
    busy = true;
    const int cellWidth = geometry().width();
    const int cellHeight = geometry().height();
    const QSize hint = child->sizeHint();
    const int y = qMax(0, (cellHeight - hint.height()) >> 1);
    int x = 0;
    if (stretch) {
        child->resize(cellWidth, qMin(cellHeight, hint.height()));
    } else {
        if (hint.isValid() && child->size() != hint)
            child->resize(hint);
        x = qMax(0, (cellWidth - hint.width()) >> 1);
    }
    child->move(x, y);
    busy = false;
}

} // namespace vq
