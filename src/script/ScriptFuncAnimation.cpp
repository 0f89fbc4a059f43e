// The page-script calls that move an item along the shape of a polyline, a
// line or a free curve of the page, and trigger an item when it arrives.
#include "script/ScriptFunc.h"

#include "items/GraphicsFileItem.h"
#include "items/GraphicsProxyWidgetFileItem.h"
#include "items/LineItem.h"
#include "items/PathItem.h"
#include "items/PolyLineItem.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/VarnelFile.h"

#include <QEasingCurve>
#include <QLineF>
#include <QMetaEnum>
#include <QPainterPath>
#include <QPropertyAnimation>

#include <algorithm>

namespace vq {

namespace {

FreeHandScene *animationScene()
{
    return shownpage::scene();
}

// The curve item on the page, built from its row when it is not there (a
// hidden curve, or one a script took away).
GraphicsFileItem *animationCurveItem(int curveId)
{
    FreeHandScene *scene = animationScene();
    if (!scene)
        return nullptr;
    if (GraphicsFileItem *item = scene->getFileItemById(curveId))
        return item;
    if (!openTitle)
        return nullptr;
    const FileItem row = VarnelFile::getItem(curveId);
    if (row.id != curveId)
        return nullptr;
    return dynamic_cast<GraphicsFileItem *>(openTitle->createSceneItem(scene, row));
}

QRectF animationKeyRect(const QPointF &at, const QSizeF &size)
{
    return QRectF(at, size);
}

// The key values of a polyline: the item passes every inner point at the
// share of the length that lies before it. False for fewer than two points.
bool polyLineKeys(QPropertyAnimation *animation, PolyLineItem *curve, const QPointF &start, const QSizeF &size)
{
    const QPolygonF own = curve->points();
    if (own.size() < 2)
        return false;
    QPolygonF scenePoints;
    for (const QPointF &p : own)
        scenePoints << curve->mapToScene(p);
    const double whole = curve->length();
    QPointF cur = start;
    QPointF step = scenePoints.at(1) - scenePoints.at(0);
    double share = 0;
    for (int k = 1; k <= scenePoints.size() - 2; ++k) {
        if (whole > 0) {
            share += QLineF(QPointF(), step).length() / whole;
            if (share > 0 && share < 1)
                animation->setKeyValueAt(share, animationKeyRect(cur + step, size));
        }
        cur += step;
        step = scenePoints.at(k + 1) - scenePoints.at(k);
    }
    animation->setEndValue(animationKeyRect(cur + step, size));
    return true;
}

void freeCurveKeys(QPropertyAnimation *animation, PathItem *curve, const QPointF &start, const QSizeF &size)
{
    const QPainterPath path = curve->path();
    for (int i = 0; i < 100; ++i) {
        const double t = i / 100.0;
        animation->setKeyValueAt(t, animationKeyRect(start + path.pointAtPercent(t), size));
    }
    animation->setEndValue(animationKeyRect(start + curve->endPoint(), size));
}

// The key values along the curve; false when it is no curve or cannot be
// followed.
bool curveKeys(QPropertyAnimation *animation, GraphicsFileItem *curve, const QPointF &start, const QSizeF &size)
{
    if (auto *poly = dynamic_cast<PolyLineItem *>(curve))
        return polyLineKeys(animation, poly, start, size);
    if (auto *line = dynamic_cast<LineItem *>(curve)) {
        const QLineF own = line->line();
        animation->setEndValue(animationKeyRect(start + (own.p2() - own.p1()), size));
        return true;
    }
    if (auto *free = dynamic_cast<PathItem *>(curve)) {
        freeCurveKeys(animation, free, start, size);
        return true;
    }
    return false;
}

QEasingCurve::Type animationEasing(int easing)
{
    // Numbers Qt has no curve for move at constant speed.
    if (easing < 0 || easing >= int(QEasingCurve::NCurveTypes) || easing == int(QEasingCurve::Custom))
        return QEasingCurve::Linear;
    return QEasingCurve::Type(easing);
}

} // namespace

void ScriptFunc::animate(int curveId, int msecs, int easing, int scriptId, bool repeat)
{
    animateItem(ownerId, curveId, msecs, easing, scriptId, repeat);
}

void ScriptFunc::animateItem(int itemId, int curveId, int msecs, int easing, int scriptId, bool repeat)
{
    FreeHandScene *scene = animationScene();
    auto *moving = scene ? dynamic_cast<GraphicsProxyWidgetFileItem *>(scene->getFileItemById(itemId)) : nullptr;
    if (!moving)
        return;
    if (!repeat) {
        // Recorded before the curve is examined: a call that fails blocks
        // the same call as well until the page is shown again.
        const QString key = QString::number(itemId) + QString::number(curveId) + QString::number(msecs)
                            + QString::number(easing) + QString::number(scriptId);
        if (onceAnimationKeys.contains(key))
            return;
        onceAnimationKeys.append(key);
    }
    GraphicsFileItem *curve = animationCurveItem(curveId);
    if (!curve)
        return;
    auto *animation = new QPropertyAnimation(moving, "geometry");
    if (!curveKeys(animation, curve, moving->pos(), moving->size())) {
        delete animation;
        return;
    }
    animation->setDuration(std::max(0, msecs));
    animation->setEasingCurve(animationEasing(easing));
    if (scriptId > 0) {
        animation->setProperty("script", scriptId);
        ownAnimations.insert(animation);
        connect(animation, &QObject::destroyed, this, &ScriptFunc::callJSFunc);
    }
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ScriptFunc::callJSFunc()
{
    // Only the end of an animation of this run triggers: a script calling
    // this directly has no sender.
    QObject *from = sender();
    if (!from || !ownAnimations.remove(from))
        return;
    const int scriptId = from->property("script").toInt();
    if (scriptId > 0)
        action(scriptId);
}

} // namespace vq
