#include "scene/OverstrikeFrameAround.h"

#include <QGraphicsScene>
#include <QPen>
#include <QTimer>

namespace vq {

OverstrikeFrameAround::OverstrikeFrameAround(QGraphicsItem *item, int penWidth, bool blink)
    : QObject(nullptr), QGraphicsRectItem(nullptr)
{
    QPen pen(QColor(Qt::yellow), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    setPen(pen);
    setBrush(Qt::NoBrush);
    setAcceptedMouseButtons(Qt::NoButton);
    if (item && item->scene())
        item->scene()->addItem(this);
    if (blink) {
        blinkTimer = new QTimer(this);
        connect(blinkTimer, &QTimer::timeout, this, &OverstrikeFrameAround::blinkStep);
        blinkTimer->start(100);
    }
}

OverstrikeFrameAround::~OverstrikeFrameAround() = default;

void OverstrikeFrameAround::blinkStep()
{
    setVisible(!isVisible());
}

} // namespace vq

#include "moc_OverstrikeFrameAround.cpp"
