#include "items/FreeHandItem.h"

#include "items/FreeHandItemW.h"
#include "items/FreeHandTile.h"
#include "scene/FreeHandScene.h"

#include <QEvent>
#include <QGraphicsSceneContextMenuEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

namespace vq {

FreeHandItem::FreeHandItem(FreeHandScene *scene)
    : QGraphicsProxyWidget(nullptr), freeHandScene(scene)
{
    const double f = scene ? scene->freeHandScale() : 1.0;
    const QPoint first = scene ? scene->firstFreeHandTile() : QPoint(0, 0);
    const QPoint last = scene ? scene->lastFreeHandTile() : QPoint(0, 0);
    setZValue(907.1);
    setScale(1.0 / f);
    auto *widget = new FreeHandItemW(this);
    setWidget(widget);
    widget->move(qRound(256.0 * first.x() / f), qRound(256.0 * first.y() / f));
    widget->resize(256 * (last.x() - first.x() + 1), 256 * (last.y() - first.y() + 1));
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

FreeHandItem::~FreeHandItem() = default;

FreeHandTile *FreeHandItem::tileAt(const QPointF &scenePoint, int *layer, int *column) const
{
    Q_UNUSED(scenePoint);
    // The scene holds no editable tile layers yet: nothing is drawn anywhere.
    if (layer)
        *layer = -1;
    if (column)
        *column = 0;
    return nullptr;
}

void FreeHandItem::paintLayer(QPaintEvent *event, QWidget *widget)
{
    if (!freeHandScene)
        return;
    QPainter painter(widget);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(event->rect());
    if (freeHandScene->isEraserCursorShown()) {
        const QPoint first = freeHandScene->firstFreeHandTile();
        painter.drawRect(freeHandScene->eraserRect().translated(-256.0 * first.x(), -256.0 * first.y()));
    }
}

bool FreeHandItem::event(QEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneHelp)
        return false;
    return QGraphicsProxyWidget::event(event);
}

void FreeHandItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    event->ignore();
}

} // namespace vq

#include "moc_FreeHandItem.cpp"
