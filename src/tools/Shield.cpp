#include "tools/Shield.h"

#include <QBrush>
#include <QGraphicsScene>
#include <QPen>
#include <QVariantAnimation>

namespace vq {

Shield::Shield(const QRectF &rect, AfterMove mode)
    : QGraphicsRectItem(rect)
    , mode(mode)
{
    setBrush(QBrush(QColor(40, 40, 40)));
    setPen(Qt::NoPen);
    setZValue(1000);
}

QPointer<Shield> &Shield::activeRef()
{
    static QPointer<Shield> active;
    return active;
}

Shield *Shield::showShield(QGraphicsScene *scene, AfterMove mode)
{
    if (!scene)
        return nullptr;
    hideShield();
    Shield *shield = new Shield(scene->sceneRect(), mode);
    scene->addItem(shield);
    activeRef() = shield;
    return shield;
}

Shield *Shield::activeShield()
{
    return activeRef().data();
}

void Shield::hideShield()
{
    Shield *shield = activeRef().data();
    if (!shield)
        return;
    activeRef().clear();
    switch (shield->mode) {
    case Stay:
        break;
    case FadeOut: {
        // Fades to nothing, then leaves the scene.
        auto *fade = new QVariantAnimation(shield);
        fade->setStartValue(shield->opacity());
        fade->setEndValue(0.0);
        fade->setDuration(300);
        QObject::connect(fade, &QVariantAnimation::valueChanged, shield,
                         [shield](const QVariant &value) { shield->setOpacity(value.toDouble()); });
        QObject::connect(fade, &QVariantAnimation::finished, shield, [shield]() {
            if (shield->scene())
                shield->scene()->removeItem(shield);
            shield->deleteLater();
        });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
        break;
    }
    case Remove:
        if (shield->scene())
            shield->scene()->removeItem(shield);
        shield->deleteLater();
        break;
    }
}

} // namespace vq

#include "moc_Shield.cpp"
