/*
 * Holds a road object's world position, size and picture for the road painter, and deletes its
 * label with it. setAppearance works from the current size, so setSize has to come before it.
 */
#include "games/game3/Game3ItemRoadObject.h"

#include "games/game3/Game3ItemScore.h"

#include <QPainter>

namespace vq {

Game3ItemRoadObject::Game3ItemRoadObject(Game3ItemScore *label)
    : pix(64, 64), answerLabel(label)
{
    pix.fill(Qt::yellow);
}

Game3ItemRoadObject::~Game3ItemRoadObject()
{
    delete answerLabel;
}

void Game3ItemRoadObject::setPos(double x, double z)
{
    posX = x;
    posZ = z;
}

void Game3ItemRoadObject::setSize(int width, int height)
{
    w = width;
    h = height;
}

void Game3ItemRoadObject::setAppearance(const QString &type, const QColor &colour, const QPixmap &picture)
{
    if (type == QLatin1String("image")) {
        pix = picture;
        if (!picture.isNull() && picture.width() > 0)
            h = int(double(h) * picture.height() / picture.width());
        return;
    }
    if (w <= 0 || h <= 0) {
        pix = QPixmap();
        return;
    }
    pix = QPixmap(w, h);
    // A new QPixmap has undefined contents, so it is cleared first; this also keeps the corners
    // round a circle see-through and leaves an unknown type blank.
    pix.fill(Qt::transparent);
    QPainter painter(&pix);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (type == QLatin1String("circle"))
        painter.drawEllipse(QRect(0, 0, w, h));
    else if (type == QLatin1String("square"))
        painter.drawRect(QRect(0, 0, w, h));
}

} // namespace vq
